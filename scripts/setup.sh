#!/usr/bin/env bash
# Installs every Debian package that building, testing and packaging Brushwatch
# needs. Quick when they are all there already; safe to run again.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    libspdlog-dev libfmt-dev libsimpleini-dev libicu-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    libcairo2-dev nlohmann-json3-dev
    # Glyphs for Chinese, Japanese and Korean names in brushwatch-sim's screenshots.
    fonts-wqy-zenhei
    # The Windows build and its tests: GoogleTest's sources above for the cross
    # compiler, and the wine command (package wine; wine64 alone has none).
    g++-mingw-w64-x86-64 mingw-w64-tools wine wine64 zip
    clang libclang-rt-14-dev
    # bench/run_benchmarks.sh counts the tracker's own instructions with callgrind.
    valgrind
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
