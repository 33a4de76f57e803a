#!/usr/bin/env bash
# no_writes_test.sh PROGRAM
# Runs the real program under strace through a session a user might have (a calculation, the
# sliders and options from the keyboard, each of the three boxes opened and closed, Alt+F4)
# with a home and a session bus of its own, and checks that it wrote nothing outside the
# platform's runtime folder and used no socket but its connections to the X server and D-Bus.
set -u
source "$(dirname "$0")/program_session.sh"
program=$(realpath "$1")
require_tools Xvfb openbox xdotool xprop dbus-daemon strace python3
require_x_server

require_session_bus
trace=$session/trace
# LeakSanitizer, in a sanitized build, stops the threads with ptrace at exit, which a traced
# process cannot have done; the other tests of the real program look for leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
start_program strace -f -qq -y -s 16 -o "$trace" \
    -e trace=%file,%network,memfd_create -- "$program"
until_true 20 test -s "$trace" || fail "strace wrote no trace"
window_pid=$(head -n 1 "$trace" | cut -d' ' -f1) # the first call is the program's own execve

wait_windows 1
main=${windows[0]}
activate "$main"
xdotool key Return Tab Tab Right Right End Home Down Tab Up Return

# open_box ITEM: opens "О программе", takes its ITEM-th entry from the keyboard and closes the
# box that comes up with Enter.
other_than_popup() {
    [ "$(count_windows)" -eq 2 ] && ! xdotool search --onlyvisible --pid "$window_pid" |
        grep -qx "$popup"
}
open_box() {
    xdotool mousemove --window "$main" 12 8 click 1
    wait_windows 2
    popup=${windows[1]}
    local i
    for ((i = 0; i < $1; i++)); do xdotool key Down; done
    xdotool key Return
    until_true 20 other_than_popup || fail "box $1 did not open"
    xdotool key Return
    wait_windows 1
}
open_box 1
open_box 2
open_box 3

close_program "$main"
[ "$exit_code" -eq 0 ] || fail "exit code $exit_code: $(cat "$session/output")"
python3 "$(dirname "$0")/check_trace.py" "$trace" --runtime "$runtime" \
    --display "${DISPLAY#:}" || fail "see above"
left=$(find "$home" "$workdir" -mindepth 1 -print)
[ -z "$left" ] || fail "the program left files behind: $left"
echo "1 passed, 0 failed"
