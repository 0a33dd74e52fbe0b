#!/usr/bin/env bash
# Builds everything and runs every test: once as shipped (then clang-tidy),
# once more under AddressSanitizer and UndefinedBehaviorSanitizer; then a
# minute of fuzzing per fuzz target. The configurations are the presets of CMakePresets.json
# (test, asan, fuzz), the sanitizers' options included.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh clang-14 libclang-rt-14-dev clang-format clang-tidy

echo "== Format of the C++ files =="
tools/check-format.sh
jobs=$(nproc)

cmake --preset test >/dev/null
cmake --build --preset test -j"$jobs"
ctest --preset test -j"$jobs"

echo "== clang-tidy over the engine, the design files, the report and the command line =="
tools/run-clang-tidy.sh "$jobs"

echo "== The same tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"
ctest --preset asan -j"$jobs"

echo "== Fuzzing, 60 seconds per target =="
fuzz/run.sh 60
