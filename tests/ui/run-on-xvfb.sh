#!/usr/bin/env bash
# Runs a window test on a private Xvfb screen of the given size, on Qt's X11
# platform, with the Openbox window manager, so that windows get their real
# frames. A panel height above 0 reserves that much at the bottom of the
# screen, as a desktop panel does: the window manager leaves it out of the
# work area, which Qt reports as the screen's available geometry.
#   run-on-xvfb.sh WIDTH HEIGHT PANEL COMMAND [ARGUMENTS...]
# Exit status 77 (no Xvfb, xprop or openbox) is a skip.
set -euo pipefail
width=$1 height=$2 panel=$3
shift 3
for tool in Xvfb xprop openbox; do
  command -v "$tool" >/dev/null ||
    { echo "SKIPPED: no $tool (packages xvfb, x11-utils, openbox; tools/install-deps.sh)"; exit 77; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number into the pipe.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
read -r -t 20 number <"$work/display" || { cat "$work/xvfb.log"; echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$number"

# The panel as the window manager's bottom margin.
sed "/<margins>/,/<\/margins>/ s|<bottom>[0-9]*</bottom>|<bottom>$panel</bottom>|" /etc/xdg/openbox/rc.xml >"$work/rc.xml"
openbox --config-file "$work/rc.xml" >"$work/openbox.log" 2>&1 &
pids+=($!)
expected="0, 0, $width, $((height - panel))"
for _ in $(seq 100); do
  xprop -root _NET_WORKAREA 2>/dev/null | grep -q "= $expected\b" && break
  sleep 0.1
done
xprop -root _NET_WORKAREA | grep -q "= $expected\b" ||
  { cat "$work/openbox.log"; xprop -root _NET_WORKAREA; echo "the work area is not $expected"; exit 1; }

export QT_QPA_PLATFORM=xcb
"$@"
