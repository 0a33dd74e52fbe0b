#!/usr/bin/env bash
# Builds the calculation benchmark (the test preset) and prints the median
# times of the whole calculation, by the catalogue's method and by PUE-7's,
# and of its floor, and their ratios (target: at most 2 each); and, from the same run, the installation-sag window of the
# ten-rating group against the calculation (target: at most 100).
# Usage: bench/calculation-ratio.sh [repetitions]
set -euo pipefail
cd "$(dirname "$0")/.."
repetitions=${1:-30}
cmake --preset test >/dev/null
cmake --build --preset test --target calculation_bench -j2 >/dev/null
build-test/bench/calculation_bench --benchmark_repetitions="$repetitions" --benchmark_min_time=0.2 \
  --benchmark_report_aggregates_only=true --benchmark_enable_random_interleaving=true 2>/dev/null |
  awk '
    /RunCalculation.*_median/ { calcWall = $2; calcCpu = $4 }
    /CodeMethodCalculation.*_median/ { codeWall = $2; codeCpu = $4 }
    /Floor.*_median/          { floorWall = $2; floorCpu = $4 }
    /SagWindow.*_median/      { windowWall = $2; windowCpu = $4 }
    END {
      printf "median, ns        wall      cpu\n"
      printf "RunCalculation %9.0f %8.0f\n", calcWall, calcCpu
      printf "Floor          %9.0f %8.0f\n", floorWall, floorCpu
      printf "ratio          %9.2f %8.2f   (target: at most 2)\n", calcWall / floorWall, calcCpu / floorCpu
      printf "by PUE-7       %9.0f %8.0f\n", codeWall, codeCpu
      printf "ratio          %9.2f %8.2f   (target: at most 2)\n", codeWall / floorWall, codeCpu / floorCpu
      printf "SagWindow      %9.0f %8.0f\n", windowWall, windowCpu
      printf "to calculation %9.1f %8.1f   (target: at most 100)\n", windowWall / calcWall, windowCpu / calcCpu
    }'
