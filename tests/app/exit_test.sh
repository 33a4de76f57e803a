#!/usr/bin/env bash
# exit_test.sh PROGRAM: runs the real program on the X server with a window manager that
# tests/support/with-xvfb provides, closes its window the way a user does (Alt+F4, which the
# window manager turns into a close request), and checks that it exits with 0, titled as stored,
# having written nothing. Every step waits for what it needs, up to a generous timeout.
set -u
program=$1
for tool in Xvfb openbox xdotool xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 0
    fi
done
if [ "${QT_QPA_PLATFORM:-}" != xcb ] || [ -z "${DISPLAY:-}" ]; then
    echo "SKIP: no X server of its own; run under tests/support/with-xvfb"
    exit 0
fi

work=$(mktemp -d)
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}
# until_true SECONDS COMMAND...: runs COMMAND until it succeeds, for at most SECONDS.
until_true() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

# A home and runtime directory of its own, so anything the program wrote would show up there. A
# session bus, as a desktop has: without one libdbus would launch its own and leave ~/.dbus.
mkdir -p "$work/home"
mkdir -m 700 "$work/runtime"
bus=()
command -v dbus-run-session >/dev/null && bus=(dbus-run-session --)
"${bus[@]}" env -u QT_QPA_PLATFORM HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
    XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
    XDG_DATA_HOME="$work/home/.local/share" XDG_STATE_HOME="$work/home/.local/state" \
    "$program" >"$work/output" 2>&1 &
app=$!

window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tirvel2$' | head -n1)
[ -n "$window" ] || fail "the window did not appear"
title=$(xprop -id "$window" _NET_WM_NAME | sed 's/.*= "\(.*\)"/\1/')
[ "$title" = "Tirvel2" ] || fail "window title is '$title'"
# Framed: the window manager has taken the window on and will route Alt+F4 for it.
until_true 60 eval 'xprop -id "$window" _NET_FRAME_EXTENTS | grep -q "="' ||
    fail "the window manager did not frame the window"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || fail "the window did not become active"
xdotool key --clearmodifiers alt+F4

until_true 60 eval '! kill -0 "$app" 2>/dev/null' || fail "the program is still running after Alt+F4"
wait "$app"
code=$?
app=
[ "$code" -eq 0 ] || fail "exit code $code: $(cat "$work/output")"
written=$(find "$work/home" "$work/runtime" -mindepth 1 -print)
[ -z "$written" ] || fail "the program left files behind: $written"
echo "1 passed, 0 failed"
