#!/usr/bin/env bash
# Runs the real program on its own X server with a window manager, closes its window the way a
# user does (Alt+F4), and checks that it exits with 0, titled as stored, having written nothing.
set -u
program=$1
for tool in Xvfb openbox xdotool xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 0
    fi
done

work=$(mktemp -d)
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
mkdir -p "$work/home" "$work/wm"
HOME="$work/wm" openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5

# A home and runtime directory of its own, so anything the program wrote would show up there. A
# session bus, as a desktop has: without one libdbus would launch its own and leave ~/.dbus.
mkdir -m 700 "$work/runtime"
bus=()
command -v dbus-run-session >/dev/null && bus=(dbus-run-session --)
"${bus[@]}" env -u QT_QPA_PLATFORM HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
    XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
    XDG_DATA_HOME="$work/home/.local/share" "$program" >"$work/output" 2>&1 &
app=$!

window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Tirvel2$' | head -n1)
[ -n "$window" ] || fail "the window did not appear"
title=$(xprop -id "$window" _NET_WM_NAME | sed 's/.*= "\(.*\)"/\1/')
[ "$title" = "Tirvel2" ] || fail "window title is '$title'"
xdotool windowactivate --sync "$window" >/dev/null 2>&1
sleep 0.3
xdotool key --window "$window" --clearmodifiers alt+F4

for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the program is still running after Alt+F4"
wait "$app"
code=$?
app=
[ "$code" -eq 0 ] || fail "exit code $code"
written=$(find "$work/home" "$work/runtime" -mindepth 1 -print)
[ -z "$written" ] || fail "the program left files behind: $written"
echo "1 passed, 0 failed"
