#!/usr/bin/env bash
# The calculation note's cost, from whole runs of `cablesel-cli report --pdf`
# (GNU time): CPU seconds (user + system), CPU per page and peak memory, for
# the default design and for notes of generated routes (bench/GeneratedRoute.h)
# of 1,000 and 10,000 poles, each with and without its stringing tables.
# CPU per page is what the pages cost: the PDF run less the same note written
# as HTML in the same run of this script (start-up, calculation, charts and
# the note's text, which do not grow with the pages); the whole run's CPU per
# page is printed beside it.
# Targets: at most 10 ms of CPU per page; the 10,000-pole note under 5 s of
# CPU and 150 MiB. Prints MISSED beside a figure over its target and exits 1
# when one is missed. Usage: bench/report.sh [largest route, poles]
set -euo pipefail
cd "$(dirname "$0")/.."
largest=${1:-10000}
tools/install-deps.sh time poppler-utils
cmake --preset test >/dev/null
cmake --build --preset test -j2 --target bench_route_file cablesel-cli cablesel_report_module >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cli=build-test/cli/cablesel-cli
missed=0

# name, then the report's arguments
measure() {
  local name=$1 cpu html_cpu html_peak pages peak per_page whole_per_page verdict
  shift
  /usr/bin/time -f "%U %S %M" -o "$work/time" "$cli" report --catalogue-dir data --html "$work/note.html" "$@" \
    >/dev/null
  read -r html_cpu html_peak < <(awk '{printf "%.2f %.0f\n", $1 + $2, $3 / 1024}' "$work/time")
  /usr/bin/time -f "%U %S %M" -o "$work/time" "$cli" report --catalogue-dir data --pdf "$work/note.pdf" "$@" \
    >/dev/null
  pages=$(pdfinfo "$work/note.pdf" | awk '/^Pages:/ {print $2}')
  read -r cpu peak < <(awk '{printf "%.2f %.0f\n", $1 + $2, $3 / 1024}' "$work/time")
  per_page=$(awk -v c="$cpu" -v h="$html_cpu" -v p="$pages" 'BEGIN {x = (c - h) * 1000 / p; if (x < 0) x = 0; printf "%.1f", x}')
  whole_per_page=$(awk -v c="$cpu" -v p="$pages" 'BEGIN {printf "%.1f", c * 1000 / p}')
  verdict=""
  if awk -v x="$per_page" 'BEGIN {exit !(x > 10)}'; then verdict+=" MISSED: over 10 ms per page"; fi
  if [[ $name == *"$largest"* ]]; then
    if awk -v c="$cpu" 'BEGIN {exit !(c > 5)}'; then verdict+=" MISSED: over 5 s"; fi
    if ((peak > 150)); then verdict+=" MISSED: over 150 MiB"; fi
  fi
  [ -n "$verdict" ] && missed=1
  printf "%-28s %5s pages %7s s CPU (HTML %5s s) %5s ms/page (whole %5s) %4s MiB (HTML %4s)%s\n" \
    "$name" "$pages" "$cpu" "$html_cpu" "$per_page" "$whole_per_page" "$peak" "$html_peak" "$verdict"
}

measure "default design"
for poles in 1000 "$largest"; do
  build-test/bench/bench_route_file "$work/line-$poles.csv" "$poles"
  measure "route of $poles poles" --poles "$work/line-$poles.csv" --clearance 6
  measure "route of $poles, stringing" --poles "$work/line-$poles.csv" --clearance 6 --with stringing
done
exit "$missed"
