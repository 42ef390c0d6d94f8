#!/usr/bin/env bash
# The release zip as a player gets it: packed from the Windows build into a
# folder of its own, unpacked, its text files checked for CR LF line ends,
# README.txt, the CHANGELOG and the version resources for the version, and the
# packed brushwatch-check.exe run under Wine on the packed files (clean: exit
# 0, no error or warning) and on a copy with a mistake (exit 1, the mistake on
# its line).
#
# usage: check_release_zip.sh WINE_PREFIX WINDOWS_BUILD_DIR VERSION
set -euo pipefail

wine_prefix=$1
windows_build=$(realpath "$2")
version=$3
here=$(dirname "$(realpath "$0")")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

cpack --config "$windows_build/CPackConfig.cmake" -B "$work/pack" > "$work/cpack.log" || {
    cat "$work/cpack.log"
    fail "cpack could not pack the zip"
}
zip="$work/pack/Brushwatch-$version.zip"
[ -f "$zip" ] || fail "no $zip"
mkdir "$work/game"
(cd "$work/game" && cmake -E tar xf "$zip")
cd "$work/game"
echo "The zip holds:"
find . -type f | sort

for file in Brushwatch.asi Brushwatch/brushwatch-check.exe Brushwatch/Brushwatch.ini Brushwatch/Langs/en.ini \
    Brushwatch/README.txt Brushwatch/CHANGELOG.txt; do
    [ -f "$file" ] || fail "the zip has no $file"
done
[ -e Brushwatch/state.ini ] && fail "the zip holds a state file"
[ -e README.txt ] && fail "the zip puts a README.txt into the game folder, where other mods put theirs"
while IFS= read -r -d '' file; do
    # A line whose last character is not CR ended in a bare LF.
    if grep -q -E $'(^|[^\r])$' "$file"; then
        fail "$file has lines that end in LF alone"
    fi
done < <(find . \( -name '*.ini' -o -name '*.txt' \) -print0)
grep -q "Brushwatch $version" Brushwatch/README.txt || fail "README.txt does not name version $version"
grep -q "^$version " Brushwatch/CHANGELOG.txt || fail "CHANGELOG.txt has no entry for version $version"
# The version resources' strings are UTF-16.
for file in Brushwatch.asi Brushwatch/brushwatch-check.exe; do
    strings -e l "$file" | grep -q -x "$version" || fail "$file has no version resource naming $version"
    strings -e l "$file" | grep -q -x "${file##*/}" || fail "$file's version resource does not name the file"
done

check() {
    "$here/run_under_wine.sh" "$wine_prefix" wine Brushwatch/brushwatch-check.exe "$@"
}

status=0
check Brushwatch/Brushwatch.ini Brushwatch/Langs/*.ini > "$work/clean.txt" || status=$?
cat "$work/clean.txt"
[ "$status" -eq 0 ] || fail "the packed checker exits $status on the packed files"
grep -q -E ': (error|warning): ' "$work/clean.txt" && fail "the packed checker finds problems in the packed files"

cp Brushwatch/Brushwatch.ini "$work/shipped.ini"
# A second CONTROLS header adds to the section, whichever section ends the file.
printf '[CONTROLS]\r\nMENU=0x0D\r\n' >> Brushwatch/Brushwatch.ini
status=0
check Brushwatch/Brushwatch.ini > "$work/broken.txt" || status=$?
cat "$work/broken.txt"
[ "$status" -eq 1 ] || fail "the packed checker exits $status on a file with a mistake"
line=$(($(wc -l < "$work/shipped.ini") + 2))
grep -q -F "Brushwatch/Brushwatch.ini:$line: error: Enter (0x0D) gives both" "$work/broken.txt" ||
    fail "the packed checker does not name the mistake on line $line"
echo "The release zip is complete, in CR LF, with its versions, and its checker works under Wine."
