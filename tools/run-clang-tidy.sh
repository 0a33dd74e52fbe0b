#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source of the
# engine, the design files, the report and its windows and the command line,
# with the compile commands of the test preset
# (configured here when missing). Fails on any finding.
# Usage: tools/run-clang-tidy.sh [jobs]
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc)}
[ -f build-test/compile_commands.json ] || cmake --preset test >/dev/null || exit 1
# The compiler's count of the warnings it was told to keep quiet is noise.
find engine design report ui/report cli -name '*.cpp' -print0 | sort -z |
  xargs -0 -P "$jobs" -n 1 clang-tidy -p build-test --quiet --use-color=false 2>&1 |
  grep -v -E '^[0-9]+ warnings? generated\.$'
if [ "${PIPESTATUS[2]}" -ne 0 ]; then
  echo "clang-tidy found something: see above (.clang-tidy lists the checks)" >&2
  exit 1
fi
echo "clang-tidy: no findings in engine/, design/, report/, ui/report/ and cli/"
