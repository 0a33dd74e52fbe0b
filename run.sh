#!/usr/bin/env bash
# Builds the program and starts it from the folder that holds the catalogues.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
mkdir -p data && cd data
if [ -x ../build/ui/cablesel ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec ../build/ui/cablesel "$@"
fi
[ -x ../build/ui/cablesel ] && echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): printing the calculation of the window's default inputs."
exec ../build/cli/cablesel-cli "$@"
