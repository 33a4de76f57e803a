#!/usr/bin/env bash
# accessibility_test.sh PROGRAM [SCRIPT]: runs accessibility_test.py, or SCRIPT beside it, against
# the real program on the X server of tests/support/with-xvfb, with a session bus of its own, the accessibility bus started
# by at-spi-bus-launcher, and a screen reader announced as running, which is what makes Qt expose
# the program. Skips where a part is missing.
set -u
source "$(dirname "$0")/program_session.sh"
program=$(realpath "$1")
here=$(dirname "$0")

require_tools xdotool xwininfo dbus-daemon xkbcomp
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
require_session_bus
start_accessibility_bus

"${program_env[@]}" QT_QPA_PLATFORM=xcb "$python" "$here/${2:-accessibility_test.py}" "$program"
