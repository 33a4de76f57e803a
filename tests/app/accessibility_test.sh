#!/usr/bin/env bash
# accessibility_test.sh PROGRAM [SCRIPT]: runs accessibility_test.py, or SCRIPT beside it, against
# the real program on the X server of tests/support/with-xvfb, with a session bus of its own, the accessibility bus started
# by at-spi-bus-launcher, and a screen reader announced as running, which is what makes Qt expose
# the program. Skips where a part is missing.
set -u
source "$(dirname "$0")/program_session.sh"
program=$(realpath "$1")
here=$(dirname "$0")

require_tools xdotool xwininfo dbus-daemon
require_x_server
# The distribution's own Python, which the AT-SPI bindings are installed for.
python=
for candidate in /usr/bin/python3 python3; do
    if "$candidate" -c 'import pyatspi' 2>/dev/null; then
        python=$candidate
        break
    fi
done
[ -n "$python" ] || skip "python3-pyatspi is not installed"
launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || skip "at-spi2-core is not installed"
command -v gdbus >/dev/null || skip "gdbus (libglib2.0-bin) is not installed"

require_session_bus
# The launcher's bus daemon warns where it may not raise its file limit, which is no fault here.
"${program_env[@]}" "$launcher" --launch-immediately 2> >(grep -v 'Failed to set fd limit' >&2) &
services+=($!)
on_bus() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner org.a11y.Bus 2>/dev/null | grep -q true
}
until_true 20 on_bus || fail "the accessibility bus did not start"
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.freedesktop.DBus.Properties.Set org.a11y.Status ScreenReaderEnabled '<true>' \
    >/dev/null

"${program_env[@]}" QT_QPA_PLATFORM=xcb "$python" "$here/${2:-accessibility_test.py}" "$program"
