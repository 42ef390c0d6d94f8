#!/usr/bin/env bash
# Runs the benchmarks and prints one table: each benchmark with its figures,
# its goal and whether it is met. Exits non-zero when a goal is missed.
#
# The tracker is judged by its own instructions per ped, counted by callgrind
# against the null host (bench/own_cost): exact and the same on every machine.
# The host functions' inclusive instructions are subtracted, so what remains is
# the plug-in's alone. Time per ped against the null host is shown for
# reference.
# Saving and start-up are judged by wall time, since a player waits for the
# disk too. Times are medians of 5 repetitions, run interleaved in random order
# because the machine may be shared.
# The tracker and menu against the simulated host, next to a replay of the same
# natives, are shown for reference only: most of their time is the simulated
# host's.
# Usage: bench/run_benchmarks.sh [path/to/brushwatch_bench] [extra benchmark flags...]
# brushwatch_own_cost is expected next to brushwatch_bench; valgrind must be installed.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
binary="${1:-$here/../build/default/bench/brushwatch_bench}"
shift || true
own_cost="$(dirname "$binary")/brushwatch_own_cost"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The JSON goes to files of its own so that nothing else the binary prints can spoil it.
# The start-up heap runs alone: only the first start of a process fills its caches.
"$binary" --benchmark_filter='^BM_StartUpHeap' --benchmark_out="$work/heap.json" \
    --benchmark_out_format=json "$@" >&2
"$binary" --benchmark_filter='-^BM_StartUpHeap' --benchmark_out="$work/time.json" \
    --benchmark_out_format=json --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true "$@" >&2
"$own_cost" --benchmark_out="$work/own_time.json" --benchmark_out_format=json --benchmark_repetitions=5 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true "$@" >&2

# Own instructions: callgrind collects only inside the measured ticks.
mixes=(humans unknown-type bench-mix bench-mix-100 all-tracked create-300 remove-300)
for mix in "${mixes[@]}"; do
    valgrind --tool=callgrind --callgrind-out-file="$work/$mix.callgrind" --toggle-collect='*measuredTick*' \
        "$own_cost" --measure "$mix" >"$work/$mix.mix.json" 2>"$work/$mix.valgrind.log" ||
        { cat "$work/$mix.valgrind.log" >&2; exit 1; }
    python3 "$here/own_cost/callgrind_own.py" "$work/$mix.callgrind" >"$work/$mix.own.json"
done

python3 - "$work" "${mixes[@]}" <<'PY'
import json
import sys

work, mixes = sys.argv[1], sys.argv[2:]
runs = {}
for name in ("heap", "time", "own_time"):
    with open(f"{work}/{name}.json") as f:
        results = json.load(f)["benchmarks"]
    medians = [b for b in results if b.get("aggregate_name") == "median"]
    for b in medians or results:
        runs[b.get("run_name", b["name"])] = b

SCALE = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}  # to microseconds


def micros(b, kind):
    return b[kind] * SCALE[b["time_unit"]]


def shown(us):
    return f"{us / 1000:.2f} ms" if us >= 1000 else f"{us:.1f} us"


def n(value):
    return f"{value:.0f}"


rows = []


def row(label, figures, goal, met):
    rows.append((label, figures, goal, "yes" if met is True else ("NO" if met is False else met)))


def missing(label, goal):
    row(label, "missing", goal, False)


# The run of benchmark `base`, whatever Google Benchmark appends to its name
# (/iterations:N, /real_time).
def named(base):
    return next((b for name, b in runs.items() if name.split("/")[0] == base), None)


# The tracker's own instructions per ped against budgets.
own = {}
for mix in mixes:
    with open(f"{work}/{mix}.mix.json") as f:
        measured = json.load(f)
    with open(f"{work}/{mix}.own.json") as f:
        counts = json.load(f)
    ticks, peds = measured["ticks"], measured["peds"]
    own[mix] = {
        "per ped": counts["own"] / ticks / peds,
        "per tick": counts["own"] / ticks,
        "host per tick": counts["host"] / ticks,
        "natives": measured["natives/tick"],
        "peds": peds,
    }

OWN_GOALS = [
    # mix, label, budget in own instructions per ped
    ("humans", "tracker, 1024 humans", 14),
    ("unknown-type", "tracker, 1024 animals of a type no info has", 36),
    ("bench-mix", "tracker, bench mix of 1024 peds, 306 tracked", 60),
    ("all-tracked", "tracker, 1024 tracked animals, steady", 150),
    # No goal was set for these two; the budgets hold today's cost (314 and 266) against regressions.
    ("create-300", "tracker, 300 blips created", 340),
    ("remove-300", "tracker, 300 blips removed", 290),
]
for mix, label, budget in OWN_GOALS:
    o = own[mix]
    b = runs.get(f"BM_OwnCost/{mix}")
    ns = f", {micros(b, 'cpu_time') * 1000 / o['peds']:.1f} ns/ped" if b else ""
    row(label,
        f"{o['per ped']:.1f} own instr/ped ({n(o['per tick'])}/tick, {n(o['natives'])} natives/tick, "
        f"host {n(o['host per tick'])} instr/tick){ns}",
        f"<= {budget} instr/ped", o["per ped"] <= budget)

small, large = own["bench-mix-100"]["per ped"], own["bench-mix"]["per ped"]
growth = large / small - 1
row("tracker, bench mix 100 -> 1024 peds", f"{small:.1f} -> {large:.1f} own instr/ped ({growth:+.1%})",
    "linear (+-5 %)", abs(growth) <= 0.05)

b = named("BM_StartUp")
if b is None:
    missing("start-up (PluginState)", "< 20 ms wall")
else:
    row("start-up (PluginState)",
        f"{shown(micros(b, 'real_time'))} wall, {shown(micros(b, 'cpu_time'))} CPU, {b['writes/start']:.0f} write, "
        f"{n(b['bytes written/start'])} B written, {n(b['bytes to read'])} B to read, {n(b['allocs/start'])} allocs",
        "< 20 ms wall", micros(b, "real_time") < 20000)

b, unlocked = named("BM_StartUpWhileLocked"), named("BM_StartUp")
if b is None or unlocked is None:
    missing("start-up while another copy holds the lock", "within 50 ms of start-up")
else:
    extra = micros(b, "real_time") - micros(unlocked, "real_time")
    row("start-up while another copy holds the lock",
        f"{shown(micros(b, 'real_time'))} wall ({extra / 1000:+.2f} ms)", "within 50 ms of start-up",
        extra <= 50_000)

b = named("BM_Rotation")
if b is None:
    missing("rotation of a main category, on the game's thread", "<= 0.1 ms wall, 1 write")
else:
    row("rotation of a main category, on the game's thread",
        f"{shown(micros(b, 'real_time'))} wall, {shown(micros(b, 'cpu_time'))} CPU, "
        f"{b['writes/rotation']:.2f} writes, {n(b['bytes written/rotation'])} B written, {n(b['infos changed'])} infos",
        "<= 0.1 ms wall, 1 write", micros(b, "real_time") <= 100 and b["writes/rotation"] == 1)

b = named("BM_PressToFile")
if b is None:
    missing("a press to the state file replaced", "p99 < 100 ms")
else:
    row("a press to the state file replaced", f"p50 {shown(b['p50 us'])}, p99 {shown(b['p99 us'])}",
        "p99 < 100 ms", b["p99 us"] < 100_000)

b, f = runs.get("BM_Frame"), runs.get("BM_FrameFloor")
if b is None or f is None:
    missing("frame: controls+menus+tracker", "no allocation, no growth")
else:
    plugin_allocs = b["allocs/frame"] - f["allocs/frame"]
    row("frame: controls+menus+tracker",
        f"{n(b['natives/frame'])} natives/frame, {plugin_allocs:.1f} allocs/frame by the plug-in, "
        f"{b['heap growth/frame']:.1f} B heap growth/frame",
        "no allocation, no growth", b["heap growth/frame"] <= 0 and plugin_allocs <= 0)

# The controller: one question for the device in use; with the menu closed,
# the two chords (MENU and BLIPS share their held RB: one read for it, one for
# each press); with it open, the hold-back (DISABLE_ALL_CONTROL_ACTIONS and one
# ENABLE_CONTROL_ACTION per kept action) and one read per bound action (the
# chords' actions included).
for arg, label in ((0, "menu closed"), (1, "menu open")):
    name, goal = f"controller, {label}", "<= 4 extra natives" if arg == 0 else "<= 1 + hold-back + bound"
    b = runs.get(f"BM_PadFrame/{arg}")
    if b is None:
        missing(name, goal)
        continue
    budget = 4 if arg == 0 else 1 + b["hold-back natives"] + b["bound actions"]
    row(name,
        f"{n(b['extra natives/frame'])} extra natives/frame ({n(b['bound actions'])} bound actions, "
        f"{n(b['hold-back natives'])} to hold back); pollPad {shown(micros(b, 'cpu_time'))} CPU on the simulated host",
        goal, b["extra natives/frame"] <= budget)

for kind in ("Language", "Settings"):
    label = f"checker, {kind.lower()} file, 80k keys"
    small, large = runs.get(f"BM_Check{kind}File/10000"), runs.get(f"BM_Check{kind}File/80000")
    if small is None or large is None:
        missing(label, "< 1 s, 8x keys < 16x time")
        continue
    large_us, small_us = micros(large, "cpu_time"), micros(small, "cpu_time")
    row(label, f"{shown(large_us)} CPU, {n(large['findings'])} findings; 10k keys: {shown(small_us)}",
        "< 1 s, 8x keys < 16x time", large_us < 1e6 and large_us < 16 * small_us)

# Edits of the files while the game runs: the look a frame makes once a
# second, and a reading of an edit swapped in, on the game's thread.
b = named("BM_IdleLook")
if b is None:
    missing("a frame's look at the settings and language files", "< 50 us wall, no allocation")
else:
    row("a frame's look at the settings and language files",
        f"{shown(micros(b, 'real_time'))} wall, {b['allocs/look']:.2f} allocs/look", "< 50 us wall, no allocation",
        micros(b, "real_time") < 50 and b["allocs/look"] == 0)
for kind, what in (("Settings", "a key"), ("Language", "a name: rows rebuilt in order, blips renamed")):
    label = f"reload after an edit of the {kind.lower()} file ({what})"
    b = named(f"BM_Reload{kind}")
    if b is None:
        missing(label, "< 1 ms wall")
        continue
    row(label, f"{shown(micros(b, 'real_time'))} wall in the dearer frame (reading {b['read us']:.0f} us, "
        f"swap {b['swap us']:.0f} us, the next frame)", "< 1 ms wall", micros(b, "real_time") < 1000)

heap = runs.get("BM_StartUpHeap/iterations:5")
if heap is None:
    missing("heap after start-up", "< 1 MiB")
else:
    first = heap["heap after first start"]
    row("heap after start-up",
        f"{first / 1024:.0f} KiB after the first start, {heap['heap held by state'] / 1024:.0f} KiB held by a state, "
        f"{n(heap['allocs/start'])} allocs", "< 1 MiB", first < 1 << 20)


# Reference lines, judged by no goal: the plug-in on the simulated host, next
# to a replay of its natives through the same host.
def reference(label, name, figures):
    b = runs.get(name)
    floor = runs.get(name.replace("/", "Floor/", 1) if "/" in name else name + "Floor")
    if b is None or floor is None:
        row(label, "missing", "reference", "ref")
        return
    row(label,
        f"{shown(micros(b, 'cpu_time'))} CPU, replay {shown(micros(floor, 'cpu_time'))}, "
        f"ratio {micros(b, 'cpu_time') / micros(floor, 'cpu_time'):.2f}; {figures(b)}",
        "reference", "ref")


for peds in (1024, 300):
    reference(f"sim host: tracker tick, {peds} peds", f"BM_TrackerTick/{peds}",
              lambda b: f"{n(b['natives/tick'])} natives/tick, {n(b['blips'])} blips")
reference("sim host: menu frame, 3 menus", "BM_MenuFrame",
          lambda b: f"{n(b['natives/frame'])} natives/frame, {n(b['rows'])} rows")

header = ("benchmark", "figures", "goal", "met?")
widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(len(header))]
for r in [header] + rows:
    print("  ".join(str(cell).ljust(width) for cell, width in zip(r, widths)).rstrip())
sys.exit(0 if all(r[-1] in ("yes", "ref") for r in rows) else 1)
PY
