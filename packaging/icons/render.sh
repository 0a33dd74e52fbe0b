#!/usr/bin/env bash
# Renders the PNG sizes of the icon for the hicolor theme from cablesel.svg.
# Run by hand after editing the drawing (needs rsvg-convert, Debian's
# librsvg2-bin); the renderings are committed so the build needs no renderer.
set -euo pipefail
cd "$(dirname "$0")"
for size in 32 128; do
  mkdir -p "${size}x${size}"
  rsvg-convert -w "$size" -h "$size" cablesel.svg -o "${size}x${size}/cablesel.png"
done
