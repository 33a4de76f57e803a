#!/usr/bin/env bash
# no_display_test.sh PROGRAM
# Without a window system it can reach, the program ends with exit code 1 and one line that says
# what is missing: both display variables unset, an X display no server answers, only X asked for
# without DISPLAY, a Wayland socket no compositor listens on. It must not abort: no signal, and no
# core file in the folder it was started from, where core files go by default.
set -u
source "$(dirname "$0")/program_session.sh"
source "$(dirname "$0")/../support/qt-plugins.sh"
program=$(realpath "$1")
name=$(basename "$program")
require_tools python3
ulimit -c unlimited 2>/dev/null

# expect_line LINE [VARIABLE=VALUE...]: starts the program with only the given display variables.
expect_line() {
    local expected="$name: $1"
    shift
    (cd "$workdir" && exec env -u DISPLAY -u WAYLAND_DISPLAY "${program_env[@]:1}" "$@" "$program") \
        >"$session/output" 2>&1
    local code=$?
    local printed
    printed=$(cat "$session/output")
    [ "$code" -eq 1 ] || fail "with ${*:-nothing set}: exit code $code, printed: $printed"
    [ "$printed" = "$expected" ] || fail "with ${*:-nothing set}: printed '$printed', not '$expected'"
    local left
    left=$(find "$workdir" -mindepth 1 -print)
    [ -z "$left" ] || fail "with ${*:-nothing set}: left in the start folder: $left"
}

# A display number no X server has, neither as a socket file nor in the abstract namespace.
free_display=
for number in $(seq 170 999); do
    [ -e "/tmp/.X11-unix/X$number" ] || grep -q "/tmp/.X11-unix/X$number\$" /proc/net/unix ||
        { free_display=:$number; break; }
done
[ -n "$free_display" ] || fail "no free X display number"
# A Wayland socket as a compositor that died leaves it: bound once, accepting nothing.
dead_socket=$session/wayland-dead
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$dead_socket"

expect_line "no X11 or Wayland display: DISPLAY and WAYLAND_DISPLAY are unset"
expect_line "no X11 or Wayland display: cannot connect to X display \"$free_display\", and WAYLAND_DISPLAY is unset" \
    DISPLAY="$free_display"
expect_line "no X11 or Wayland display: DISPLAY is unset" QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY="$dead_socket"
if qt_wayland_installed; then
    expect_line "no X11 or Wayland display: cannot connect to Wayland display \"$dead_socket\"" \
        QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$dead_socket"
else
    echo "Qt's wayland platform plugin (qt6-wayland) is not installed: its row is left out"
fi
echo "1 passed, 0 failed"
