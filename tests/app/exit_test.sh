#!/usr/bin/env bash
# exit_test.sh PROGRAM: runs the real program on the X server with a window manager that
# tests/support/with-xvfb provides, closes its window the way a user does (Alt+F4, which the
# window manager turns into a close request), and checks that it exits with 0, titled as stored,
# having written nothing. Every step waits for what it needs, up to a generous timeout.
set -u
source "$(dirname "$0")/program_session.sh"
program=$1
require_tools Xvfb openbox xdotool xprop
require_x_server

# A home and runtime folder of its own, so anything the program wrote would show up there. A
# session bus, as a desktop has: without one libdbus would launch its own and leave ~/.dbus.
require_session_bus
start_program "$program"

wait_windows 1
window=${windows[0]}
title=$(window_name "$window")
[ "$title" = "Tirvel2" ] || fail "window title is '$title'"
# Framed: the window manager has taken the window on and will route Alt+F4 for it.
framed() {
    xprop -id "$window" _NET_FRAME_EXTENTS | grep -q "="
}
until_true 60 framed || fail "the window manager did not frame the window"

close_program "$window"
[ "$exit_code" -eq 0 ] || fail "exit code $exit_code: $(cat "$session/output")"
written=$(find "$home" "$runtime" -mindepth 1 -print)
[ -z "$written" ] || fail "the program left files behind: $written"
echo "1 passed, 0 failed"
