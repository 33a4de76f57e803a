#!/usr/bin/env bash
# orca_test.sh PROGRAM: runs the real program with Debian's own screen reader, Orca, on the X server
# of tests/support/with-xvfb, in a session of their own: the runner's session bus, the
# accessibility bus and Orca with its own settings. Orca speaks into no synthesizer and writes its debug log, whose
# "SPEECH OUTPUT" lines say what it would have said; orca_test.py drives the window and reads them.
# Skips (77) only where Orca is not installed.
set -u
source "$(dirname "$0")/program_session.sh"
program=$(realpath "$1")
here=$(dirname "$0")

command -v orca >/dev/null || skip "orca is not installed"
require_x_server
require_session_bus
launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && launcher=$candidate && break
done
# Orca needs the AT-SPI stack, so these come with it.
[ -n "$launcher" ] || fail "at-spi2-core is not installed"
for tool in xdotool dbus-daemon gdbus script python3; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done

"${program_env[@]}" "$launcher" --launch-immediately >"$session/bus-launcher.log" 2>&1 &
services+=($!)
on_bus() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner org.a11y.Bus 2>/dev/null | grep -q true
}
until_true 20 on_bus || fail "the accessibility bus did not start"
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.freedesktop.DBus.Properties.Set org.a11y.Status ScreenReaderEnabled '<true>' \
    >/dev/null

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
