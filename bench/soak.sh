#!/usr/bin/env bash
# Many calculations through the window's click handler on the offscreen
# platform; fails when an error box goes unanswered or the resident memory
# grows by more than 4 MiB between the 1,000th and the last calculation.
# Usage: bench/soak.sh [CALCULATIONS]   (built with the test preset)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
calculations=${1:-100000}
build=$root/build-test
(cd "$root" && cmake --preset test >/dev/null && cmake --build --preset test -j"$(nproc)" --target bench_soak_window >/dev/null)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/data/zv1.txt" "$root/data/zv2.txt" "$work/"
sed 's/\./,/' "$root/data/qr1.txt" >"$work/qr1.txt"   # a decimal comma: invalid

cd "$work"
out=$(QT_QPA_PLATFORM=offscreen "$build/bench/bench_soak_window" "$calculations" 2>"$work/stderr.log") || { cat "$work/stderr.log" >&2; exit 1; }
echo "$out"
read -r first last < <(echo "$out" | sed -n 's/.*after 1,000: \([0-9]*\) KiB; after the last: \([0-9]*\) KiB.*/\1 \2/p')
growth=$((last - first))
echo "growth: $growth KiB"
[ "$growth" -le 4096 ]
