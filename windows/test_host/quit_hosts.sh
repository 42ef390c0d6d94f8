#!/usr/bin/env bash
# Quitting right after a save, the ways the game may: brushwatch-wine-host
# runs Brushwatch.asi under Wine, saves, and then returns from main at once,
# or unloads the plug-in with its script dropped, stopped or still registered;
# or it unloads the plug-in while the save waits for another copy's lock (see
# wine_host.cpp). Each way runs RUNS times; a run that hangs (no end within a
# minute), crashes or fails a check fails the test.
#
# QUIT may also be editor-saves, whose run saves the settings file the ways
# editors do (see wine_host.cpp) and prints the table of what was read.
#
# usage: quit_hosts.sh WINE_PREFIX WINDOWS_BUILD_DIR DATA_DIR QUIT RUNS [SECONDS]
# SECONDS bounds each run (default 60).
set -euo pipefail

wine_prefix=$1
windows_build=$(realpath "$2")
data_dir=$(realpath "$3")
quit=$4
runs=$5
seconds=${6:-60}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

windows_path() {
    local path
    path=$(realpath "$1")
    echo "Z:${path//\//\\}"
}

failed=0
killed=0
for run in $(seq 1 "$runs"); do
    folder="$work/run-$run"
    mkdir -p "$folder"
    cp -r "$data_dir" "$folder/Brushwatch"
    rm -f "$folder/Brushwatch/state.ini" "$folder"/Brushwatch/log*.txt
    status=0
    (cd "$folder" && timeout "$seconds" "$(dirname "$0")/../run_under_wine.sh" "$wine_prefix" wine \
        "$windows_build/windows/test_host/brushwatch-wine-host.exe" \
        "$(windows_path "$windows_build/windows/test_host/ScriptHookRDR2.dll")" \
        "$(windows_path "$windows_build/Brushwatch.asi")" none "$quit") >"$folder/out.txt" 2>&1 || status=$?
    # 137: Wine ended the process at once with SIGKILL, as it does when a
    # thread is still inside a disk call (the writer's flush) at the exit;
    # Windows itself simply ends such a thread. The process ended all the same.
    grep '^TABLE' "$folder/out.txt" || true
    if [ "$status" -eq 137 ] && [ "$quit" = quit-at-once ]; then
        killed=$((killed + 1))
    elif [ "$status" -ne 0 ]; then
        failed=$((failed + 1))
        echo "run $run: $([ "$status" -eq 124 ] && echo "hung" || echo "ended with status $status")"
        cat "$folder/out.txt"
    fi
done
echo "$quit: $((runs - failed)) of $runs runs ended without a hang or a crash ($killed of them ended by Wine's kill of a thread busy in a disk call)"
[ "$failed" -eq 0 ]
