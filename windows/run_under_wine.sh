#!/usr/bin/env bash
# Runs a command of Wine's (wine, wineboot, wineserver) headless in the given
# prefix, as the Windows tests of the Linux build do.
#
# usage: run_under_wine.sh PREFIX COMMAND [ARGUMENTS...]
set -euo pipefail
export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
shift
exec "$@"
