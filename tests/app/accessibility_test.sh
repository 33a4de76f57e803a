#!/usr/bin/env bash
# accessibility_test.sh PROGRAM: runs accessibility_test.py against the real program on the X
# server of tests/support/with-xvfb, with a session bus of its own (dbus-run-session), the
# accessibility bus started by at-spi-bus-launcher, and a screen reader announced as running,
# which is what makes Qt expose the program. Skips where a part is missing.
set -u
program=$1
here=$(dirname "$0")

skip() {
    echo "SKIP: $*"
    exit 0
}
[ -n "${DISPLAY:-}" ] || skip "no X server"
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
command -v dbus-run-session >/dev/null || skip "dbus is not installed"
command -v gdbus >/dev/null || skip "gdbus (libglib2.0-bin) is not installed"

if [ -z "${TIRVEL_IN_SESSION:-}" ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    mkdir -m 700 "$work/runtime"
    TIRVEL_IN_SESSION=1 HOME="$work" XDG_RUNTIME_DIR="$work/runtime" \
        XDG_CONFIG_HOME="$work/.config" XDG_CACHE_HOME="$work/.cache" \
        XDG_DATA_HOME="$work/.local/share" \
        dbus-run-session -- "$0" "$@" 2> >(grep -v 'Failed to set fd limit' >&2)
    exit $?
fi

"$launcher" --launch-immediately &
bus=$!
trap 'kill "$bus" 2>/dev/null; wait "$bus" 2>/dev/null' EXIT
on_bus() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner org.a11y.Bus 2>/dev/null | grep -q true
}
for _ in $(seq 400); do
    on_bus && break
    kill -0 "$bus" 2>/dev/null || break
    sleep 0.025
done
on_bus || { echo "FAIL: the accessibility bus did not start"; exit 1; }
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.freedesktop.DBus.Properties.Set org.a11y.Status ScreenReaderEnabled '<true>' \
    >/dev/null

QT_QPA_PLATFORM=xcb "$python" "$here/accessibility_test.py" "$program"
