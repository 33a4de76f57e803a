#!/usr/bin/env bash
# start_folder_test.sh PROGRAM FONT
# Starts the real program from a folder that holds the names Qt's font layer gives fontconfig
# relative to the current folder (":/non-existent", ":qmemoryfonts/0" and "/1"), first as FIFOs
# that no one writes, then as copies of the font FONT. Each time the window must open and close
# as usual, and strace must show that no call named a path in the start folder; the no-writes
# check of the trace holds as well.
set -u
source "$(dirname "$0")/program_session.sh"
program=$(realpath "$1")
font=$(realpath "$2")
require_tools Xvfb openbox xdotool xprop dbus-daemon strace python3
require_x_server

# A program stuck on the FIFO would outlive its tracer.
traced=
stop_traced() {
    [ -n "$traced" ] && kill -KILL "$traced" 2>/dev/null
    end_session
}
trap stop_traced EXIT

require_session_bus
trace=$session/trace
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
names=(":/non-existent" ":qmemoryfonts/0" ":qmemoryfonts/1")
mkdir "$workdir/:" "$workdir/:qmemoryfonts"
for kind in FIFO font; do
    rm -f "$trace"
    for name in "${names[@]}"; do
        rm -f "$workdir/$name"
        if [ "$kind" = FIFO ]; then
            mkfifo "$workdir/$name"
        else
            cp "$font" "$workdir/$name"
        fi
    done
    start_program strace -f -qq -y -s 4096 -o "$trace" \
        -e trace=%file,%network,memfd_create -- "$program"
    until_true 20 test -s "$trace" || fail "strace wrote no trace"
    traced=$(head -n 1 "$trace" | cut -d' ' -f1) # the first call is the program's own execve
    window_pid=$traced
    if ! until_true 20 has_windows 1; then
        python3 "$(dirname "$0")/check_trace.py" "$trace" --runtime "$runtime" \
            --display "${DISPLAY#:}" --start-folder "$workdir"
        fail "with ${names[*]} as a $kind in the start folder, no window opened"
    fi
    wait_windows 1
    close_program "${windows[0]}"
    traced=
    [ "$exit_code" -eq 0 ] || fail "exit code $exit_code: $(cat "$session/output")"
    python3 "$(dirname "$0")/check_trace.py" "$trace" --runtime "$runtime" \
        --display "${DISPLAY#:}" --start-folder "$workdir" ||
        fail "with ${names[*]} as a $kind in the start folder: see above"
done
echo "1 passed, 0 failed"
