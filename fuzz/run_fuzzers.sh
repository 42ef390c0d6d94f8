#!/usr/bin/env bash
# Builds the fuzz targets with the fuzz preset and runs each one for a while.
#
#   FUZZ_SECONDS   seconds per target (default 60)
#   FUZZ_TARGETS   which targets, by short name (default: settings language state scanner)
#   BUILD_DIR      build directory (default: build/fuzz, the preset's)
#
# New inputs go to a working corpus in the build directory, seeded from
# fuzz/corpus/<target>/; crashes are written to BUILD_DIR/fuzz-artifacts/.
# Exits non-zero when any target found a failure.
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${FUZZ_SECONDS:-60}
targets=(${FUZZ_TARGETS:-settings language state scanner})
build_dir=${BUILD_DIR:-$source_dir/build/fuzz}

# The targets' game folders go to memory when it can hold them: every input saves
# the state file, and a save waits for the disk.
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi

cmake --preset fuzz -S "$source_dir" -B "$build_dir" >/dev/null
cmake --build "$build_dir" -j2 --target "${targets[@]/#/brushwatch_fuzz_}"

summary=()
failed=0
for target in "${targets[@]}"; do
    corpus="$build_dir/fuzz-corpus/$target"
    artifacts="$build_dir/fuzz-artifacts/$target/"
    log="$build_dir/fuzz-$target.log"
    mkdir -p "$corpus" "$artifacts"
    echo "== $target: ${seconds}s"
    status=0
    "$build_dir/fuzz/brushwatch_fuzz_$target" "$corpus" "$source_dir/fuzz/corpus/$target" \
        -dict="$source_dir/fuzz/ini.dict" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$artifacts" -print_final_stats=1 >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -n 1)
    if [ "$status" -ne 0 ]; then
        failed=1
        tail -n 40 "$log"
        summary+=("$target: FAILED (exit $status) after ${runs:-?} executions; see $log and $artifacts")
    else
        summary+=("$target: ${runs:-?} executions in ${took:-$seconds} s, no failure")
    fi
done

echo
printf '%s\n' "${summary[@]}"
exit "$failed"
