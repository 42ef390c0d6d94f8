#!/usr/bin/env bash
# Cross-compiles Brushwatch.asi for 64-bit Windows (preset "windows") and packs
# the release zip build/windows/Brushwatch-<version>.zip: the plug-in, the
# shipped Brushwatch folder and README.txt. Run scripts/setup.sh first.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset windows
cmake --build --preset windows
cpack --preset windows
