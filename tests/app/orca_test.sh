#!/usr/bin/env bash
# orca_test.sh PROGRAM: runs the real program with Debian's own screen reader, Orca, on the X
# server of tests/support/with-xvfb, in a session of their own: the runner's session bus, the
# accessibility bus and Orca with its own settings. Orca speaks into no synthesizer and writes its
# debug log, whose "SPEECH OUTPUT" lines say what it would have said; orca_test.py drives the
# window and reads them. Skips without Orca or an X server of its own; fails on anything else.
set -u
source "$(dirname "$0")/program_session.sh"
program=$(realpath "$1")
here=$(dirname "$0")

command -v orca >/dev/null || skip "orca is not installed"
require_x_server
require_session_bus
for tool in xdotool script python3; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
start_accessibility_bus

# Orca's launcher refuses to start beside any Orca of the same user, a desktop's own screen reader
# in another session included: the look-up it runs finds none here.
mkdir -p "$session/bin" "$session/orca-settings"
printf '#!/bin/sh\nexit 1\n' >"$session/bin/pgrep"
chmod +x "$session/bin/pgrep"
# Speech stays on, as every message Orca presents goes through it, with no synthesizer to reach:
# Speech Dispatcher's address leads nowhere and its start command refuses. Braille is off. The log
# goes to a terminal, where Python writes it line by line, so the test can wait on each line.
orca_log=$session/orca.log
private_folders "$session/orca" folders_of_orca
env "${folders_of_orca[@]}" PATH="$session/bin:$PATH" GSETTINGS_BACKEND=memory \
    SPEECHD_ADDRESS="unix_socket:$session/no-speech-dispatcher" SPEECHD_CMD=/bin/false \
    script -qfec "echo \$\$ >'$session/orca.pid'; exec orca --disable braille \
        --user-prefs '$session/orca-settings' --debug-file=/dev/stdout" "$orca_log" \
    </dev/null >/dev/null 2>&1 &
script_pid=$!
orca_started() { [ -s "$session/orca.pid" ]; }
until_true 20 orca_started || fail "orca did not start"
services=("$(cat "$session/orca.pid")" "$script_pid" "${services[@]}")

# The program's error stream is read as a user's terminal would show it.
env -u QT_LOGGING_RULES "${program_env[@]}" QT_QPA_PLATFORM=xcb python3 "$here/orca_test.py" \
    "$program" "$orca_log" "$workdir"
