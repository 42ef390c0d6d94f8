#!/usr/bin/env bash
# Fails when a CTest run skipped or disabled a test, or ran none: in CI a
# skipped test is a test that did not run. Reads the JUnit file that the test
# presets write.
#
# usage: check_test_results.sh BUILD_DIR...
set -euo pipefail

status=0
for build in "$@"; do
    results="$build/ctest-results.xml"
    if [ ! -f "$results" ]; then
        echo "FAIL: $results is missing: the tests of $build did not run"
        status=1
        continue
    fi
    # The counts stand as attributes of the <testsuite> element.
    count() { grep -m1 -o "^[[:space:]]*$1=\"[0-9]*\"" "$results" | grep -o '[0-9]*'; }
    tests=$(count tests) skipped=$(count skipped) disabled=$(count disabled) failures=$(count failures)
    echo "$build: $tests tests, $failures failed, $skipped skipped, $disabled disabled"
    if [ "$tests" -eq 0 ] || [ "$skipped" -ne 0 ] || [ "$disabled" -ne 0 ] || [ "$failures" -ne 0 ]; then
        grep -B1 -A3 -E 'status="(notrun|disabled|fail)"' "$results" | grep -E '<testcase|message=' || true
        status=1
    fi
done
exit $status
