#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset: clang, AddressSanitizer and
# UndefinedBehaviorSanitizer), and runs each for the given number of seconds.
# Usage: fuzz/run.sh [SECONDS_PER_TARGET]
# Fails on any crash, sanitizer report, hang (over 1 s for one input) or
# escaped exception; the offending input is left in build-fuzz/fuzz-artifacts.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-60}
build=$root/build-fuzz
artifacts=$build/fuzz-artifacts

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$artifacts"

# Seeds: the shipped catalogues and every catalogue fixture of the tests,
# each under the first four type codes (the first byte picks the cable type,
# modulo the number of types), the window's default inputs, and the pole
# lists of the tests; the design files of fuzz/seeds/fuzz_design_file, valid
# and broken.
seed_catalogues() {
  local dir=$1 n=0 file type
  mkdir -p "$dir"
  while IFS= read -r -d '' file; do
    for type in 0 1 2 3; do
      { printf "\\x0$type"; cat "$file"; } >"$dir/seed-$n-$type"
    done
    n=$((n + 1))
  done < <(find "$root/data" "$root/tests/data" -type f -print0 | sort -z)
  [ "$n" -gt 0 ] || { echo "no catalogue to seed from" >&2; exit 1; }
}
seed_inputs() {
  mkdir -p "$1"
  printf '\x0050\t1\t2\t2\tZV-1\t16\tоткрытая местность\t15' >"$1/defaults"
  printf '\x01300\t1,5\t7\t7\tQR-2\t100\tс препятствиями выше опор\t40' >"$1/heavy"
  printf '\x000\t0\t8\t8\tXYZ\t145\t\t-3' >"$1/odd"
}
seed_pole_lists() {
  mkdir -p "$1"
  cp "$root"/tests/data/route/* "$1"/
  printf 'pole;span;height\nA;50;10\nB;;10\n' >"$1/two-poles"
}
seed_numbers() {
  mkdir -p "$1"
  for text in ' 50,5 ' '-1.239' '1e400' '$7F' '0.29' '4.68'; do
    printf '\x01%s' "$text" >"$1/$(echo "$text" | md5sum | cut -c1-8)"
  done
}

status=0
for target in fuzz_number_text fuzz_inputs fuzz_catalogue fuzz_design_file fuzz_pole_list; do
  corpus=$work/$target
  mkdir -p "$corpus"
  case $target in
    fuzz_number_text) seed_numbers "$corpus" ;;
    fuzz_inputs) seed_inputs "$corpus" ;;
    fuzz_catalogue) seed_catalogues "$corpus" ;;
    fuzz_design_file) ;;  # its seeds are kept in fuzz/seeds
    fuzz_pole_list) seed_pole_lists "$corpus" ;;
  esac
  # The kept seeds and the inputs that once failed (both replayed by the
  # tests too) seed as well.
  extra=()
  for kind in seeds regressions; do
    [ -d "$root/fuzz/$kind/$target" ] && extra+=("$root/fuzz/$kind/$target")
  done
  log=$work/$target.log
  if "$build/fuzz/$target" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$artifacts/$target-" "$corpus" "${extra[@]}" >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    echo "$target: $runs executions in ${seconds} s, nothing found"
  else
    echo "$target: FAILED — see the input in $artifacts"
    tail -40 "$log"
    status=1
  fi
done
exit $status
