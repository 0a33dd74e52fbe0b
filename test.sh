#!/usr/bin/env bash
# Builds everything and runs every test: once as shipped, once more under
# AddressSanitizer and UndefinedBehaviorSanitizer; then a minute of fuzzing
# per fuzz target.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh clang-14 libclang-rt-14-dev clang-format

echo "== Format of the C++ files =="
tools/check-format.sh
jobs=$(nproc)

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-test -j"$jobs"
(cd build-test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs")

echo "== The same tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCABLESEL_SANITIZE=ON -DCABLESEL_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
(cd build-asan &&
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  LSAN_OPTIONS=suppressions=$PWD/../tools/lsan.supp:print_suppressions=0 \
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs")

echo "== Fuzzing, 60 seconds per target =="
fuzz/run.sh 60 build-fuzz
