#!/usr/bin/env bash
# Renders the hicolor theme icons from the window's own icon, ui/cablesel.xpm:
# the 32 x 32 as it is, the 128 x 128 enlarged pixel for pixel so that the
# menu shows the same picture as the title bar. Run by hand after editing the
# icon (needs ImageMagick); the renderings are committed so the build needs
# no image tools.
set -euo pipefail
cd "$(dirname "$0")"
for size in 32 128; do
  mkdir -p "${size}x${size}"
  convert ../../ui/cablesel.xpm -filter point -resize "${size}x${size}" -strip "PNG8:${size}x${size}/cablesel.png"
done
