#!/usr/bin/env bash
# Takes a screenshot of the running window, frame included, on a private X server with a window
# manager: tools/screenshot.sh [program] [output.png]. Needs Xvfb, openbox, xdotool, imagemagick.
set -euo pipefail
program=${1:-build/default/app/Tirvel2}
output=${2:-docs/screenshot.png}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
HOME="$work" openbox >/dev/null 2>&1 &
sleep 0.5
env -u QT_QPA_PLATFORM "$program" >/dev/null 2>&1 &
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Tirvel2$' | head -n1)
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 0.5
# The frame is the window manager's parent of the client window.
frame=$(xwininfo -id "$window" -children | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
import -window "$frame" "$output"
echo "wrote $output"
