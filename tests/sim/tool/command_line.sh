#!/usr/bin/env bash
# brushwatch-sim's command line as a modder meets it: the fresh game folder
# goes when the run ends (kept on request), --at past the last frame is an
# error, keys and buttons typed within one frame each take a frame of their
# own, and --calls records every native call.
#
# usage: command_line.sh BRUSHWATCH_SIM
set -euo pipefail

sim=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# The simulator makes its game folders here, so that they can be counted.
export TMPDIR="$work/tmp"
mkdir "$TMPDIR"

fail() {
    echo "FAIL: $*"
    exit 1
}
folders() { find "$TMPDIR" -mindepth 1 -maxdepth 1 -name 'brushwatch-sim-*' | wc -l; }

"$sim" --frames 5 --no-screenshot > run.txt
[ "$(folders)" -eq 0 ] || fail "a run left its game folder behind"

status=0
"$sim" --frames 5 --at 5 --no-screenshot > at.txt 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "--at past the last frame exits $status"
grep -q -- "--at 5 is past the last frame, 4" at.txt || fail "--at past the last frame is not named: $(cat at.txt)"
[ "$(folders)" -eq 0 ] || fail "a failed run left its game folder behind"

"$sim" --frames 5 --no-screenshot --keep-game-dir > kept.txt
[ "$(folders)" -eq 1 ] || fail "--keep-game-dir did not keep the game folder"
rm -rf "${TMPDIR:?}"/*

# Menu, then three Downs and a Right all in one read: the root menu's fourth
# row (Mammals, in English) opens only if each Down took a frame of its own.
printf 'm\033[B\033[B\033[B\033[Cq' | "$sim" --interactive --no-screenshot > interactive.txt
grep -q "BRUSHWATCH > Mammals" interactive.txt || fail "three Downs typed at once did not move three rows"

# The same on the controller: the chord, three D-pad downs and right.
printf 'gkkklq' | "$sim" --interactive --no-screenshot > pad.txt
grep -q "BRUSHWATCH > Mammals" pad.txt || fail "the controller keys did not walk the menu"

# The call record names each native and shows texts as texts, so that two runs compare line by line.
"$sim" --frames 3 --no-screenshot --calls calls.txt > /dev/null
grep -q '^frame 0: getHashKey "blip_animal"$' calls.txt || fail "the call record lacks the blip sprite's name"
grep -q '^frame 2: ' calls.txt || fail "the call record stops before the last frame"
echo "brushwatch-sim cleans up, refuses --at past the end, plays every key and button typed and records the calls."
