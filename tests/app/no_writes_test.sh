#!/usr/bin/env bash
# no_writes_test.sh PROGRAM
# Runs the real program under strace through a session a user might have (a calculation, the
# sliders and options from the keyboard, each of the three boxes opened and closed, Alt+F4), and
# checks that it wrote nothing outside the platform's runtime folder and used no socket but its
# connections to the X server and D-Bus. Twice: with a home, runtime folder and session bus of its
# own, as on a desktop; then in a session with neither a bus nor a runtime folder (a bare startx,
# ssh -X, su), where it must also start no other program, leave no process behind and make
# nothing in its home, its temporary folder, the current folder or the runtime folder named.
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

# Closes the main window as a user does. strace follows every process the program starts and
# runs until the last of them ends: once the program itself has ended, any strace still traces
# outlived it, and is ended here.
traced_program_ended() {
    ! kill -0 "$window_pid" 2>/dev/null
}
close_traced_program() {
    activate "$1"
    xdotool key --clearmodifiers alt+F4
    until_true 20 traced_program_ended || fail "the program is still running after Alt+F4"
    if ! until_true 20 program_ended; then
        local left
        left=$(grep -lE "^TracerPid:\s+$app\$" /proc/[0-9]*/status 2>/dev/null | cut -d/ -f3)
        # shellcheck disable=SC2086
        kill -KILL $left "$app" 2>/dev/null
        fail "processes outlived the program: $(for pid in $left; do ps -o pid=,args= -p "$pid"; done)"
    fi
    exit_code=0
    wait "$app" || exit_code=$?
    app=
}

# run_session RUNTIME: the scripted session under strace, in program_env; RUNTIME is the folder
# the program may write in.
run_session() {
    rm -f "$trace"
    start_program strace -f -qq -y -s 16 -o "$trace" \
        -e trace=%file,%network,memfd_create -- "$program"
    until_true 20 test -s "$trace" || fail "strace wrote no trace"
    window_pid=$(head -n 1 "$trace" | cut -d' ' -f1) # the first call is the program's own execve

    wait_windows 1
    main=${windows[0]}
    activate "$main"
    xdotool key Return Tab Tab Right Right End Home Down Tab Up Return
    open_box 1
    open_box 2
    open_box 3

    close_traced_program "$main"
    [ "$exit_code" -eq 0 ] || fail "exit code $exit_code: $(cat "$session/output")"
    python3 "$(dirname "$0")/check_trace.py" "$trace" --runtime "$1" \
        --display "${DISPLAY#:}" || fail "see above"
}

run_session "$runtime"
left=$(find "$home" "$workdir" -mindepth 1 -print)
[ -z "$left" ] || fail "the program left files behind: $left"

# No bus, and a temporary folder of its own to see what would be made there; no runtime folder
# either: XDG_RUNTIME_DIR unset, then naming a folder that is not there.
temporary=$session/tmp
mkdir "$temporary"
missing=$session/no-runtime-folder
for runtime_folder in unset "$missing"; do
    program_env=(env -u QT_QPA_PLATFORM -u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE
        -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI
        -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR TMPDIR="$temporary")
    for variable in "${folders_of_program[@]}"; do
        [[ $variable == XDG_RUNTIME_DIR=* ]] || program_env+=("$variable")
    done
    [ "$runtime_folder" = unset ] || program_env+=(XDG_RUNTIME_DIR="$runtime_folder")
    what="without a session bus, XDG_RUNTIME_DIR $runtime_folder"
    run_session "$missing"
    started=$(grep -E '^[0-9]+ +execve\(' "$trace" | tail -n +2)
    [ -z "$started" ] || fail "$what, the program started other programs: $started"
    for pid in $(cut -d' ' -f1 "$trace" | sort -u); do
        ! kill -0 "$pid" 2>/dev/null ||
            fail "$what, process $pid outlived the program: $(ps -o args= -p "$pid")"
    done
    left=$(find "$home" "$temporary" "$workdir" "$missing" -mindepth 0 -print 2>/dev/null |
        grep -vxF -e "$home" -e "$temporary" -e "$workdir")
    [ -z "$left" ] || fail "$what, the program left: $left"
done
echo "1 passed, 0 failed"
