#!/usr/bin/env bash
# Runs brushwatch_bench and prints one table: each benchmark with its figures,
# its floor (the same native calls or file bytes without the plug-in's logic),
# its goal and whether it is met.
# Times are CPU times, medians of 5 repetitions: the machine may be shared, and
# wall time there also counts the time spent waiting for a core or the disk.
# Load still slows a busy core's CPU time, so the repetitions of all benchmarks
# run interleaved in random order: a benchmark and its floor then meet the same
# load.
# Usage: bench/run_benchmarks.sh [path/to/brushwatch_bench] [extra benchmark flags...]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
binary="${1:-$here/../build/default/bench/brushwatch_bench}"
shift || true

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The JSON goes to files of its own so that nothing else the binary prints can spoil it.
# The start-up heap runs alone: only the first start of a process fills its caches.
"$binary" --benchmark_filter='^BM_StartUpHeap' --benchmark_out="$work/heap.json" \
    --benchmark_out_format=json "$@" >&2
"$binary" --benchmark_filter='-^BM_StartUpHeap' --benchmark_out="$work/time.json" \
    --benchmark_out_format=json --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true "$@" >&2

python3 - "$work/heap.json" "$work/time.json" <<'PY'
import json
import sys

runs = {}
for path in sys.argv[1:]:
    with open(path) as f:
        results = json.load(f)["benchmarks"]
    medians = [b for b in results if b.get("aggregate_name") == "median"]
    for b in medians or results:
        runs[b.get("run_name", b["name"])] = b

SCALE = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}  # to microseconds


def micros(b, kind="cpu_time"):
    return b[kind] * SCALE[b["time_unit"]]


def shown(us):
    return f"{us / 1000:.2f} ms" if us >= 1000 else f"{us:.1f} us"


rows = []


def timed(label, name, figures, goal_text, met):
    b = runs.get(name)
    floor = runs.get(name.replace("/", "Floor/", 1) if "/" in name else name + "Floor")
    if b is None or floor is None:
        rows.append((label, "missing", "", "", "", "", "", goal_text, "NO"))
        return
    ratio = micros(b) / micros(floor)
    rows.append((label, shown(micros(b)), shown(micros(floor)), shown(micros(b) - micros(floor)), f"{ratio:.2f}",
                 shown(micros(b, "real_time")), figures(b, floor), goal_text, "yes" if met(b, ratio) else "NO"))


def n(value):
    return f"{value:.0f}"


for peds in (1024, 300):
    timed(f"tracker tick, {peds} peds", f"BM_TrackerTick/{peds}",
          lambda b, f: f"{n(b['natives/tick'])} natives/tick, {n(b['blips'])} blips",
          "ratio <= 1.3", lambda b, r: r <= 1.3)
timed("menu frame, 3 menus", "BM_MenuFrame",
      lambda b, f: f"{n(b['natives/frame'])} natives/frame, {n(b['rows'])} rows",
      "ratio <= 1.3", lambda b, r: r <= 1.3)
timed("start-up (PluginState)", "BM_StartUp",
      lambda b, f: (f"{b['writes/start']:.0f} write, {n(b['bytes written/start'])} B written, "
                    f"{n(b['bytes to read'])} B to read, {n(b['allocs/start'])} allocs"),
      "< 20 ms", lambda b, r: micros(b) < 20000)
timed("rotation of a main category", "BM_Rotation",
      lambda b, f: (f"{b['writes/rotation']:.2f} writes, {n(b['bytes written/rotation'])} B written, "
                    f"{n(b['infos changed'])} infos"),
      "< 2 ms, 1 write", lambda b, r: micros(b) < 2000 and b["writes/rotation"] == 1)
timed("frame: controls+menus+tracker", "BM_Frame",
      lambda b, f: (f"{n(b['natives/frame'])} natives/frame, "
                    f"{b['allocs/frame'] - f['allocs/frame']:.1f} allocs/frame by the plug-in, "
                    f"{b['heap growth/frame']:.1f} B heap growth/frame"),
      "no growth", lambda b, r: b["heap growth/frame"] <= 0 and b["allocs/frame"] <= runs["BM_FrameFloor"]["allocs/frame"])

for kind in ("Language", "Settings"):
    small = runs.get(f"BM_Check{kind}File/10000")
    timed(f"checker, {kind.lower()} file, 80k keys", f"BM_Check{kind}File/80000",
          lambda b, f: (f"{n(b['findings'])} findings; 10k keys: "
                        + (shown(micros(small)) if small else "missing")),
          "< 1 s, 8x keys < 16x time",
          lambda b, r, small=small: micros(b) < 1e6 and small is not None and micros(b) < 16 * micros(small))

heap = runs.get("BM_StartUpHeap/iterations:5")
if heap is None:
    rows.append(("heap after start-up", "missing", "", "", "", "", "", "< 1 MiB", "NO"))
else:
    first = heap["heap after first start"]
    rows.append(("heap after start-up", "", "", "", "", "",
                 f"{first / 1024:.0f} KiB after the first start, {heap['heap held by state'] / 1024:.0f} KiB held "
                 f"by a state, {n(heap['allocs/start'])} allocs", "< 1 MiB", "yes" if first < 1 << 20 else "NO"))

# own: the plug-in's share, CPU minus floor; wall: for reference only.
header = ("benchmark", "CPU", "floor CPU", "own", "ratio", "wall", "figures", "goal", "met?")
widths = [max(len(str(row[i])) for row in rows + [header]) for i in range(len(header))]
for row in [header] + rows:
    print("  ".join(str(cell).ljust(width) for cell, width in zip(row, widths)).rstrip())
sys.exit(0 if all(row[-1] == "yes" for row in rows) else 1)
PY
