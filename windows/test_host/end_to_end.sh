#!/usr/bin/env bash
# The end-to-end test of Brushwatch.asi: brushwatch-wine-host runs it under
# Wine (headless, in the build's prefix) in a game folder seeded with the
# shipped files, and compares its fresh state file with the one the Linux
# plug-in writes from the same files.
#
# usage: end_to_end.sh WINE_PREFIX WINDOWS_BUILD_DIR LINUX_REFERENCE DATA_DIR
set -euo pipefail

wine_prefix=$1
windows_build=$(realpath "$2")
linux_reference=$(realpath "$3")
data_dir=$(realpath "$4")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A game folder with the shipped files only: no state file, no log.
seed_game_folder() {
    mkdir -p "$1"
    cp -r "$data_dir" "$1/Brushwatch"
    rm -f "$1/Brushwatch/state.ini" "$1"/Brushwatch/log*.txt
}

# Wine's drive Z: is the root of the Linux file system.
windows_path() {
    local path
    path=$(realpath "$1")
    echo "Z:${path//\//\\}"
}

seed_game_folder "$work/linux"
(cd "$work/linux" && "$linux_reference")

seed_game_folder "$work/windows"
cd "$work/windows"
"$(dirname "$0")/../run_under_wine.sh" "$wine_prefix" wine \
    "$windows_build/windows/test_host/brushwatch-wine-host.exe" \
    "$(windows_path "$windows_build/windows/test_host/ScriptHookRDR2.dll")" \
    "$(windows_path "$windows_build/Brushwatch.asi")" \
    "$(windows_path "$work/linux/Brushwatch/state.ini")"
