#!/usr/bin/env bash
# The release zip as a player gets it, packed from the Windows build into a
# folder of its own and unpacked into a game folder, and its
# brushwatch-check.exe run under Wine the ways players run it. One part at a
# time:
#   contents      the zip's files, their CR LF line ends, the version in
#                 README.txt and in the version resources; the packed checker
#                 on the packed files (clean: exit 0, no error or warning) and
#                 on a copy with a mistake (exit 1, the mistake on its line)
#   mistakes      every mistake of MISTAKES_TABLE (tests/checker/mistakes.txt)
#                 made in the packed files: the checker prints its line
#   non-ascii     the game folder in a folder with a Cyrillic name, the files
#                 named by their full paths
#   double-click  no argument, from another folder: the files beside the
#                 checker are checked, and it does not wait for a key with no
#                 console of its own
#
# usage: check_release_zip.sh WINE_PREFIX WINDOWS_BUILD_DIR VERSION MISTAKES_TABLE PART
set -euo pipefail

wine_prefix=$1
windows_build=$(realpath "$2")
version=$3
mistakes_table=$(realpath "$4")
part=$5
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

# The packed checker, run in the current folder with these arguments.
check() {
    "$here/run_under_wine.sh" "$wine_prefix" wine "$work/game/Brushwatch/brushwatch-check.exe" "$@"
}

# Wine's drive Z: is the root of the Linux file system.
windows_path() {
    local path
    path=$(realpath "$1")
    echo "Z:${path//\//\\}"
}

check_contents() {
    echo "The zip holds:"
    find . -type f | sort
    for file in Brushwatch.asi Brushwatch/brushwatch-check.exe Brushwatch/Brushwatch.ini Brushwatch/Langs/en.ini \
        Brushwatch/README.txt Brushwatch/CHANGELOG.txt; do
        [ -f "$file" ] || fail "the zip has no $file"
    done
    # Every language file that ships, Traditional Chinese's zh-Hant.ini among them.
    local shipped
    for shipped in "$here"/../data/Brushwatch/Langs/*.ini; do
        [ -f "Brushwatch/Langs/${shipped##*/}" ] || fail "the zip has no Brushwatch/Langs/${shipped##*/}"
    done
    [ -f Brushwatch/Langs/zh-Hant.ini ] || fail "the zip has no Traditional Chinese language file"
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

    local status=0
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
    local line=$(($(wc -l < "$work/shipped.ini") + 2))
    grep -q -F "Brushwatch/Brushwatch.ini:$line: error: Enter (0x0D) gives both" "$work/broken.txt" ||
        fail "the packed checker does not name the mistake on line $line"
    echo "The release zip is complete, in CR LF, with its versions, and its checker works under Wine."
}

# One edit of a mistake, in the game folder $1: with `to` set, `file` (a file
# or folder) is moved there, or copied when `copy` is set; otherwise in `file`
# the first `replace` becomes `with` (in both, \n a line end of the file's
# own), or without a `replace` the file's whole text is `with` (CR LF line
# ends), then the file is saved as `save_as`. Sets edit_line to the line where
# `with` starts.
make_edit() {
    local path="$1/$file" text line_end=$'\n'
    if [ -n "$to" ]; then
        mkdir -p "$1/moved aside"
        if [ -n "$copy" ]; then cp -r "$path" "$1/moved aside/it"; else mv "$path" "$1/moved aside/it"; fi
        mkdir -p "$(dirname "$1/$to")"
        mv "$1/moved aside/it" "$1/$to"
        rmdir "$1/moved aside"
        edit_line=0
        return
    fi
    if [ -z "$replace" ] && [ -n "$with" ]; then
        text=${with//\\n/$'\r\n'}
        edit_line=1
    else
        text=$(cat "$path"; printf x)
        text=${text%x}
    fi
    [[ $text == *$'\r\n'* ]] && line_end=$'\r\n'
    if [ -n "$replace" ]; then
        replace=${replace//\\n/$line_end}
        [[ $text == *"$replace"* ]] || fail "$file has no $replace"
        local before=${text%%"$replace"*}
        edit_line=$(($(printf %s "$before" | wc -l) + 1))
        text="$before${with//\\n/$line_end}${text#*"$replace"}"
    fi
    case "$save_as" in
        "") printf %s "$text" > "$path" ;;
        utf-16le) { printf '\xFF\xFE'; printf %s "$text" | iconv -f UTF-8 -t UTF-16LE; } > "$path" ;;
        utf-16be) { printf '\xFE\xFF'; printf %s "$text" | iconv -f UTF-8 -t UTF-16BE; } > "$path" ;;
        latin-1) printf %s "$text" | iconv -f UTF-8 -t LATIN1//TRANSLIT > "$path" ;;
        *) fail "unknown encoding $save_as" ;;
    esac
}

# Makes the mistake read so far in a fresh copy of the game folder and runs the
# packed checker on it.
run_mistake() {
    local folder="$work/mistake-$((++mistakes))"
    cp -r "$work/game" "$folder"
    edit_line=0
    local i
    for i in "${!files[@]}"; do
        file=${files[$i]//\{version\}/$version} replace=${replaces[$i]} with=${withs[$i]} save_as=${saves[$i]}
        to=${tos[$i]//\{version\}/$version} copy=${copies[$i]}
        make_edit "$folder"
    done
    [ "$expected" = none ] && return
    local args
    read -r -a args <<< "${check_args:-${files[-1]}}"
    args=("${args[@]//\{version\}/$version}")
    expected=${expected//\{line\}/$edit_line}
    expected=${expected//\{version\}/$version}
    (cd "$folder" && check "${args[@]}") > "$work/printed.txt" 2>&1 || true
    tr '\\' '/' < "$work/printed.txt" | tr -d '\r' > "$work/printed-slashes.txt"
    if ! grep -q -x -F -- "$expected" "$work/printed-slashes.txt"; then
        cat "$work/printed.txt"
        fail "$name: the packed checker does not print: $expected"
    fi
    echo "$name: $expected"
}

check_mistakes() {
    mistakes=0
    local field value
    name=""
    while IFS= read -r line || [ -n "$line" ]; do
        line=${line%$'\r'}
        if [ -z "$line" ]; then
            [ -n "$name" ] && run_mistake
            name=""
            continue
        fi
        [[ $line == \#* ]] && continue
        field=${line%%: *}
        value=${line#*: }
        case "$field" in
            mistake) name=$value files=() replaces=() withs=() saves=() tos=() copies=() check_args="" expected="" ;;
            file) files+=("$value") replaces+=("") withs+=("") saves+=("") tos+=("") copies+=("") ;;
            move | copy)
                files+=("$value") replaces+=("") withs+=("") saves+=("") tos+=("")
                if [ "$field" = copy ]; then copies+=(yes); else copies+=(""); fi
                ;;
            to) tos[-1]=$value ;;
            replace) replaces[-1]=$value ;;
            with) withs[-1]=$value ;;
            "save as") saves[-1]=$value ;;
            check) check_args=$value ;;
            checker) expected=$value ;;
            log) ;;
            *) fail "unknown field in $mistakes_table: $line" ;;
        esac
    done < "$mistakes_table"
    [ -n "$name" ] && run_mistake
    [ "$mistakes" -gt 0 ] || fail "no mistakes in $mistakes_table"
    echo "The packed checker prints the line of each of the $mistakes mistakes."
}

check_non_ascii_folder() {
    local game="$work/Игры/RDR2"
    mkdir -p "$work/Игры"
    cp -r "$work/game" "$game"
    local settings
    settings=$(windows_path "$game/Brushwatch/Brushwatch.ini")
    local status=0
    (cd "$work" && check "$settings" "$(windows_path "$game/Brushwatch/Langs")\\fr.ini") > "$work/printed.txt" 2>&1 ||
        status=$?
    cat "$work/printed.txt"
    [ "$status" -eq 0 ] || fail "the packed checker exits $status on the files in $game"
    grep -q -F "$settings: " "$work/printed.txt" || fail "the packed checker did not check $settings"
    grep -q -F "RDR2\\Brushwatch\\Langs\\fr.ini: " "$work/printed.txt" || fail "the packed checker did not check fr.ini"
    echo "The packed checker reads the files of a game folder with a Cyrillic name."
}

check_double_click() {
    local status=0
    # Started from elsewhere, with no console to keep open.
    (cd "$work" && check < /dev/null) > "$work/printed.txt" 2>&1 || status=$?
    cat "$work/printed.txt"
    [ "$status" -eq 0 ] || fail "the packed checker exits $status with no argument"
    local folder
    folder=$(windows_path "$work/game/Brushwatch")
    grep -q -F "Checking the files beside brushwatch-check.exe in $folder" "$work/printed.txt" ||
        fail "the packed checker does not say which files it checks"
    local file
    for file in Brushwatch/Brushwatch.ini Brushwatch/Langs/*.ini; do
        file=${file#Brushwatch/}
        grep -q -F "$folder\\${file//\//\\}: " "$work/printed.txt" || fail "the packed checker did not check $file"
    done
    grep -q "Press any key" "$work/printed.txt" && fail "the packed checker waits for a key without a console"
    echo "The packed checker started with no argument checks the files beside it."
}

case "$part" in
    contents) check_contents ;;
    mistakes) check_mistakes ;;
    non-ascii) check_non_ascii_folder ;;
    double-click) check_double_click ;;
    *) fail "unknown part $part" ;;
esac
