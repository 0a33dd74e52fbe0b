#!/usr/bin/env bash
# Builds the calculation benchmark and prints the median times of the
# installation-sag window of a ten-rating group over the default range and
# of one whole calculation, measured in the same run, and their ratio
# (target: at most 100).
# Usage: bench/sag-window-ratio.sh [build folder] [repetitions]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
repetitions=${2:-30}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target calculation_bench -j2 >/dev/null
"$build/bench/calculation_bench" --benchmark_filter='RunCalculationWorstCase|SagWindowTenRatings' \
  --benchmark_repetitions="$repetitions" --benchmark_min_time=0.2 \
  --benchmark_report_aggregates_only=true --benchmark_enable_random_interleaving=true 2>/dev/null |
  awk '
    /RunCalculation.*_median/ { calcWall = $2; calcCpu = $4 }
    /SagWindow.*_median/      { windowWall = $2; windowCpu = $4 }
    END {
      printf "median, ns             wall        cpu\n"
      printf "SagWindowTenRatings %9.0f %10.0f\n", windowWall, windowCpu
      printf "RunCalculation      %9.0f %10.0f\n", calcWall, calcCpu
      printf "ratio               %9.1f %10.1f   (target: at most 100)\n", windowWall / calcWall, windowCpu / calcCpu
    }'
