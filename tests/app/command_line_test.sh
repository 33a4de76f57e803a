#!/usr/bin/env bash
# command_line_test.sh PROGRAM
# The program takes no command line, so Qt's own options must not reach Qt. Started with a
# foreign caption, place and style sheet, a mirrored layout and a VNC platform on a free port, it
# still opens its window on the X server, captioned and placed as stored, laid out left to
# right; it listens on no port, prints nothing and exits with 0.
set -u
source "$(dirname "$0")/program_session.sh"
program=$1
require_tools Xvfb openbox xdotool xprop xwininfo dbus-daemon ss shuf
require_x_server

port_is_listening() {
    [ -n "$(ss -Htln "sport = :$1")" ]
}
port=
for candidate in $(shuf -i 20000-60000 -n 20); do
    port_is_listening "$candidate" || { port=$candidate; break; }
done
[ -n "$port" ] || fail "no free port found"

require_session_bus
start_program "$program" -qwindowtitle X -reverse -platform "vnc:port=$port" \
    -qwindowgeometry 100x100+5+5 -stylesheet /etc/passwd

# The window is on the X server at all only because the VNC platform was not taken.
wait_windows 1
main=${windows[0]}
name=$(window_name "$main")
[ "$name" = Tirvel2 ] || fail "the window is captioned '$name'"
port_is_listening "$port" && fail "something listens on port $port"
[ -z "$(ss -Htlnup | grep "pid=$app,")" ] || fail "the program listens: $(ss -Htlnup | grep "pid=$app,")"

# At its stored place: the frame's outer corner at (171, 87), so the window inside it is no
# nearer the screen's corner than that.
left=$(xwininfo -id "$main" | sed -n 's/^ *Absolute upper-left X: *//p')
top=$(xwininfo -id "$main" | sed -n 's/^ *Absolute upper-left Y: *//p')
[ "$left" -ge 171 ] && [ "$top" -ge 87 ] || fail "the window is placed at ($left, $top)"
# Left to right, the menu's title is at the left end of the menu bar: a click there opens it.
xdotool mousemove --window "$main" 12 8 click 1
wait_windows 2
xdotool key Escape
wait_windows 1

close_program "$main"
[ "$exit_code" -eq 0 ] || fail "exit code $exit_code"
[ ! -s "$session/output" ] || fail "the program printed: $(cat "$session/output")"
echo "1 passed, 0 failed"
