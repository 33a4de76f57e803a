#!/usr/bin/env bash
# limits_test.sh PROGRAM BARE_WINDOW [--no-address-space-limit]
# Starts the program, and a bare Qt window (BARE_WINDOW) to compare, under the limits a user or an
# administrator may set, as an unprivileged user (root is exempt from the process limit):
# - a process limit that leaves room for no more threads, then for one, two… more: where the
#   program's window does not open, it must end with exit code 1 and one line that says why, and
#   the bare window must not open there either; once the program's window opens, it must open
#   with more room too;
# - a limit on address space: the least at which the bare window opens is found, and the
#   program's window must open with a margin above it for what the program maps beyond a bare
#   window (its own code, data and libraries, and a thread's stack).
# A window opens when it is drawn: where Qt's event thread cannot start, Qt 6.8 goes on and the X
# server maps a window that nothing ever draws in. The program must not end with a signal or hang;
# the bare window may, and that counts as not opening. Each process runs as a user of its own (as root: a user id
# nothing runs as; otherwise in a user namespace of its own), so the process limit counts its
# threads alone, whatever else runs as the caller.
set -u
source "$(dirname "$0")/program_session.sh"
program=$(realpath "$1")
bare=$(realpath "$2")
address_space=yes
[ "${3:-}" = --no-address-space-limit ] && address_space=
require_tools Xvfb xdotool dbus-daemon python3
require_x_server

if [ "$(id -u)" -eq 0 ]; then
    require_tools setpriv
    # A user no process runs as: the process limit then counts the program's threads alone. No
    # user namespace is needed, nor could one be made inside a chroot, as CI's release checks are.
    uid=
    for candidate in $(seq 61000 61999); do
        grep -qE "^Uid:\s+$candidate\s" /proc/[0-9]*/status 2>/dev/null || { uid=$candidate; break; }
    done
    [ -n "$uid" ] || fail "no unused user id"
    limited=(setpriv --reuid="$uid" --regid="$uid" --clear-groups --)
    chmod 755 "$session"
    # That user may not reach the build folder (under root's home, or a private temporary folder):
    # it runs copies. Each binary finds its libraries by system paths, none next to it.
    mkdir "$session/bin"
    cp "$program" "$bare" "$session/bin/"
    program=$session/bin/${program##*/} bare=$session/bin/${bare##*/}
    chown -R "$uid:$uid" "$home" "$runtime" "$workdir"
else
    limited=(unshare --user --map-root-user --)
    "${limited[@]}" true 2>/dev/null || skip "no user namespace can be made here"
fi

# A session bus of the same user, as on a desktop.
(exec "${program_env[@]}" "${limited[@]}" dbus-daemon --session \
    --address="unix:path=$runtime/bus" --nofork --nopidfile) >/dev/null 2>&1 &
services+=($!)
until_true 20 test -S "$runtime/bus" || fail "dbus-daemon did not start"

# window_drawn PID: whether a window of PID is shown and drawn. Mapped alone is not enough: where
# Qt's event thread could not start, the X server maps the window and nothing ever draws in it.
window_drawn() {
    local window
    for window in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        python3 "$(dirname "${BASH_SOURCE[0]}")/window_drawn.py" "$window" 2>/dev/null && return 0
    done
    return 1
}

# run_limited PROGRAM ULIMIT-OPTION VALUE PATIENCE: starts PROGRAM under `ulimit OPTION VALUE` and
# sets $outcome to "window" once its window is drawn, "exit CODE", "signal NUMBER", or "hang"
# when it did none of these within PATIENCE seconds; $printed to what it printed. The program is
# ended afterwards.
run_limited() {
    (cd "$workdir" && exec "${program_env[@]}" DBUS_SESSION_BUS_ADDRESS="unix:path=$runtime/bus" \
        "${limited[@]}" bash -c 'ulimit "$1" "$2" && exec "$3"' limit "$2" "$3" "$1") \
        >"$session/output" 2>&1 &
    local pid=$! deadline=$((SECONDS + $4)) code
    outcome=hang
    while [ "$SECONDS" -lt "$deadline" ]; do
        if ! kill -0 "$pid" 2>/dev/null; then
            code=0
            wait "$pid" || code=$?
            if [ "$code" -gt 128 ]; then outcome="signal $((code - 128))"; else outcome="exit $code"; fi
            break
        fi
        if window_drawn "$pid"; then
            outcome=window
            break
        fi
        sleep 0.05
    done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    printed=$(cat "$session/output")
}

# Room for no more threads, then for one more each time, until the window has opened three times.
opened_with=
for room in $(seq 0 16); do
    run_limited "$program" -u $((1 + room)) 30
    echo "room for $room more threads: $outcome${printed:+: $printed}"
    if [ "$outcome" = window ]; then
        [ "$room" -gt 0 ] || skip "the process limit is not enforced for this user"
        opened_with=${opened_with:-$room}
        [ "$room" -lt $((opened_with + 2)) ] || break
        continue
    fi
    what="with room for $room more threads"
    [ -z "$opened_with" ] || fail "$what the window did not open, with room for $opened_with it did"
    [ "$outcome" = "exit 1" ] || fail "$what: $outcome, printed: $printed"
    [ "$(printf '%s\n' "$printed" | wc -l)" -eq 1 ] && [ -n "$printed" ] ||
        fail "$what: exit code 1, but not one line: $printed"
    said=$printed
    # Less patience than the program gets here and below: a bare window slow to draw only makes
    # these checks more lenient, never fail.
    run_limited "$bare" -u $((1 + room)) 5
    [ "$outcome" != window ] || fail "$what a bare Qt window opens, the program ends: $said"
done
[ -n "$opened_with" ] || fail "the window did not open under any process limit tried"

if [ -n "$address_space" ]; then
    # The least limit, to a MiB, at which the bare window opens; in KiB, as ulimit takes it.
    low=16384 high=4194304
    run_limited "$bare" -v "$high" 30
    [ "$outcome" = window ] || fail "a bare Qt window does not open with 4 GiB of address space: $outcome"
    while [ $((high - low)) -gt 1024 ]; do
        middle=$(((low + high) / 2))
        run_limited "$bare" -v "$middle" 5
        if [ "$outcome" = window ]; then high=$middle; else low=$middle; fi
    done
    echo "a bare Qt window opens with $high KiB of address space"
    for margin in 8192 12288 16384; do
        run_limited "$program" -v $((high + margin)) 30
        [ "$outcome" = window ] ||
            fail "a bare Qt window opens with $high KiB of address space, the program not with $((high + margin)): $outcome, printed: $printed"
    done
fi
echo "1 passed, 0 failed"
