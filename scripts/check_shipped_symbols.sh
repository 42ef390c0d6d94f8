#!/usr/bin/env bash
# Fails when the built plug-in holds a function that only the tests or the
# tools use: `nm -C` lists the module's symbols, and a symbol that holds a
# name of the deny list fails the check.
#
#   check_shipped_symbols.sh <Brushwatch.so> <deny list: one name a line, # comments>
set -euo pipefail

module=$1
deny_list=$2

symbols=$(nm -C "$module")
if [ -z "$symbols" ]; then
    echo "FAIL: nm lists no symbol in $module: a stripped module cannot be checked"
    exit 1
fi

names=0
failed=0
while IFS= read -r name; do
    name=${name%%#*}
    name=${name//[[:space:]]/}
    [ -n "$name" ] || continue
    names=$((names + 1))
    if found=$(grep -F -- "$name" <<<"$symbols"); then
        echo "FAIL: $module ships $name, which only tests or tools use:"
        head -n 5 <<<"$found"
        failed=1
    fi
done <"$deny_list"

if [ "$failed" -eq 0 ]; then
    echo "$module ships none of the $names names in $deny_list"
fi
exit "$failed"
