#!/usr/bin/env bash
# Packs the release zip, build/default/windows/Brushwatch-<version>.zip: the
# plug-in, and the shipped Brushwatch folder with the checker, README.txt and
# CHANGELOG.txt in it. It packs the Windows build that the default build
# cross-compiles and tests, so the zip holds exactly the Brushwatch.asi that
# passed the tests under Wine; that build is brought up to date first. Run
# scripts/setup.sh first.
set -euo pipefail
cd "$(dirname "$0")/.."
windows_build=build/default/windows
if [ ! -f build/default/CMakeCache.txt ]; then
    cmake --preset default
fi
cmake --build --preset default --target brushwatch_windows
cpack --config "$windows_build/CPackConfig.cmake" -B "$windows_build"
