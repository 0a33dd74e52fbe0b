#!/usr/bin/env bash
# Start-up time and peak memory of the program's window against the floor of
# a minimal Qt Widgets window, both built the same way and run alternately on
# the offscreen platform. Usage: bench/startup.sh [runs per program, >= 10]
# [another bench_startup_window]
# Targets: median wall time at most 1.3 x the floor's, median peak memory at
# most 1.2 x the floor's; exits 1 when one is missed. Another build's window
# (of another branch, say) joins the same alternation, so that both are
# measured in the same machine state; its ratios are printed too.
set -euo pipefail
runs=${1:-20}
[ "$runs" -ge 10 ] || { echo "at least 10 runs each" >&2; exit 2; }
other=()
if [ -n "${2:-}" ]; then
  [ -x "$2" ] || { echo "$2 is no program" >&2; exit 2; }
  other=("$(realpath "$2")")
fi
cd "$(dirname "$0")/.."
tools/install-deps.sh python3
cmake --preset test >/dev/null
cmake --build --preset test -j2 --target bench_startup_window bench_startup_floor >/dev/null
cd data
QT_QPA_PLATFORM=offscreen python3 - "$runs" ../build-test/bench/bench_startup_window ../build-test/bench/bench_startup_floor \
  "${other[@]}" <<'PY'
import os, statistics, subprocess, sys, time

runs, window, floor, others = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4:]
programs = [window, floor, *others]
samples = {program: [] for program in programs}

def run(program):
    start = time.perf_counter()
    child = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{program} failed with status {status}")
    return wall * 1000, usage.ru_maxrss / 1024  # ms, MiB

for program in programs:  # warm the file cache
    run(program)
for _ in range(runs):
    for program in programs:
        samples[program].append(run(program))

def medians(program):
    return (statistics.median(s[0] for s in samples[program]),
            statistics.median(s[1] for s in samples[program]))

(window_ms, window_mib), (floor_ms, floor_mib) = medians(window), medians(floor)
time_ratio, memory_ratio = window_ms / floor_ms, window_mib / floor_mib
print(f"runs each: {runs}")
print(f"window: median wall {window_ms:7.1f} ms, median peak memory {window_mib:6.1f} MiB")
print(f"floor:  median wall {floor_ms:7.1f} ms, median peak memory {floor_mib:6.1f} MiB")
print(f"ratio:  wall {time_ratio:.2f} (target <= 1.3), memory {memory_ratio:.2f} (target <= 1.2)")
for other in others:
    other_ms, other_mib = medians(other)
    print(f"other window {other}:")
    print(f"        median wall {other_ms:7.1f} ms, median peak memory {other_mib:6.1f} MiB, "
          f"ratio wall {other_ms / floor_ms:.2f}, memory {other_mib / floor_mib:.2f}")
sys.exit(0 if time_ratio <= 1.3 and memory_ratio <= 1.2 else 1)
PY
