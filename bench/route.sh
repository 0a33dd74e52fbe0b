#!/usr/bin/env bash
# The route of a generated line of 10,000 poles (bench/GeneratedRoute.h:
# spans of 30 to 120 m, heights of 9 to 18 m, an anchor every 5 to 15 poles).
# Builds what it needs with the test preset and prints, from one run:
# - the medians of reading its pole list and of reading and calculating the
#   route, against the floor of reading the same file without parsing it;
#   target: the reading under 0.1 s ("well under a second");
# - the peak memory of whole runs of `cablesel-cli route` on it, as text and
#   as JSON, against `cablesel-cli --version`; target: at most 32 MiB above
#   that floor (the output is written a section at a time and never kept).
# Exits 1 when a target is missed. Usage: bench/route.sh [repetitions]
set -euo pipefail
cd "$(dirname "$0")/.."
repetitions=${1:-10}
tools/install-deps.sh python3 time
cmake --preset test >/dev/null
cmake --build --preset test -j2 --target route_bench bench_route_file cablesel-cli >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build-test/bench/bench_route_file "$work/line.csv"

build-test/bench/route_bench --benchmark_repetitions="$repetitions" --benchmark_min_time=0.2 \
  --benchmark_report_aggregates_only=true --benchmark_enable_random_interleaving=true 2>/dev/null >"$work/times"
python3 - "$work/times" build-test/cli/cablesel-cli "$work/line.csv" data <<'PY'
import re, subprocess, sys

times, cli, line, catalogues = sys.argv[1:5]
medians = {}
for text in open(times):
    match = re.match(r"(\w+)_median\s+([\d.]+) ns\s+([\d.]+) ns", text)
    if match:
        medians[match[1]] = (float(match[2]), float(match[3]))
floor = medians["FloorReadRouteFile"]
print("median           wall, ms   cpu, ms   wall to floor")
for name in ("FloorReadRouteFile", "ReadPoleList10k", "Route10k"):
    wall, cpu = medians[name]
    print(f"{name:16} {wall / 1e6:9.2f} {cpu / 1e6:9.2f} {wall / floor[0]:12.0f}")

# Through GNU time: a child forked from Python would count Python's pages.
def peak(arguments):
    run = subprocess.run(["/usr/bin/time", "-f", "%M", cli] + arguments, stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, text=True)
    if run.returncode != 0:
        sys.exit(f"cablesel-cli {' '.join(arguments)} failed: {run.stderr}")
    return int(run.stderr.split()[-1]) / 1024  # MiB

route = ["route", line, "--clearance", "6", "--catalogue-dir", catalogues]
floor_mib, text_mib, json_mib = peak(["--version"]), peak(route), peak(route + ["--json"])
print(f"peak memory, MiB: --version {floor_mib:.1f}, route {text_mib:.1f}, route --json {json_mib:.1f}")
reading_ok = medians["ReadPoleList10k"][0] < 0.1e9
memory_ok = max(text_mib, json_mib) <= floor_mib + 32
print(f"targets: reading under 100 ms {'met' if reading_ok else 'MISSED'}, "
      f"memory within 32 MiB of the floor {'met' if memory_ok else 'MISSED'}")
sys.exit(0 if reading_ok and memory_ok else 1)
PY
