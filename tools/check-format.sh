#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it.
# Usage: tools/check-format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run -Werror "${files[@]}"; then
  echo "Unformatted files: run tools/check-format.sh --fix" >&2
  exit 1
fi
