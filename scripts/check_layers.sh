#!/usr/bin/env bash
# Checks that the plug-in's folders depend on each other one way only: no
# folder includes app/ (the entry and the loop sit on top), and the graph of
# "folder A includes a header of folder B" has no cycle. Prints the folders
# from the bottom up.
#
# usage: check_layers.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

folders=(host platform log text files catalogue input config statefile menu plugin tracking app)
is_folder() { [[ " ${folders[*]} " == *" $1 "* ]]; }

status=0
edges=$(for folder in "${folders[@]}"; do
    grep -ho '#include "[a-z_]*/' "$folder"/*.h "$folder"/*.cpp 2>/dev/null |
        sed 's/#include "\(.*\)\//\1/' | sort -u | while read -r used; do
            if is_folder "$used" && [ "$used" != "$folder" ]; then
                echo "$used $folder"
            fi
        done
done)

if grep -q '^app ' <<<"$edges"; then
    echo "FAIL: app/ is included by $(grep '^app ' <<<"$edges" | cut -d' ' -f2 | tr '\n' ' ')"
    status=1
fi
# tsort names the folders of a loop on stderr; each folder also stands alone, so all are listed.
loops=$(mktemp)
trap 'rm -f "$loops"' EXIT
order=$( { echo "$edges"; for folder in "${folders[@]}"; do echo "$folder $folder"; done; } | tsort 2>"$loops") || true
if [ -s "$loops" ]; then
    echo "FAIL: folders include each other, in a loop of: $(grep -v 'contains a loop' "$loops" | sed 's/^tsort: //' | tr '\n' ' ')"
    status=1
else
    echo "folders, bottom up: $(tr '\n' ' ' <<<"$order")"
fi
exit $status
