#!/usr/bin/env bash
# Builds the program (the release preset) and starts it from the folder that
# holds the catalogues.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
# The program reads its catalogues from the working directory.
cd data
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): printing the calculation of the window's default inputs with cablesel-cli instead."
  exec ../build-release/cli/cablesel-cli
fi
exec ../build-release/ui/cablesel
