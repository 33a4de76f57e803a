#!/usr/bin/env bash
# Runs the real program as a Wayland client (under tests/support/with-weston) and reads what it
# tells the compositor: the app id that matches its desktop entry, the window's title, a size the
# compositor may not change, and a first frame drawn once the compositor has configured it.
set -u
program=$1
desktop_id=$2

work=$(mktemp -d)
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    [ -s "$work/protocol" ] && grep -E 'xdg_|error' "$work/protocol" | head -n 20
    exit 1
}

WAYLAND_DEBUG=client "$program" 2>"$work/protocol" &
# The client library writes an object as interface@id up to 1.22 and as interface#id from 1.23.
app=$!
# The first frame: a buffer committed after the configure was acknowledged.
for _ in $(seq 400); do
    grep -q 'ack_configure' "$work/protocol" &&
        sed -n '/ack_configure/,$p' "$work/protocol" | grep -q 'wl_surface[@#][0-9]*\.commit' && break
    kill -0 "$app" 2>/dev/null || fail "the program ended: $(grep -m1 error "$work/protocol")"
    sleep 0.025
done
sed -n '/ack_configure/,$p' "$work/protocol" | grep -q 'wl_surface[@#][0-9]*\.commit' ||
    fail "no frame was drawn"

grep -q "set_app_id(\"$desktop_id\")" "$work/protocol" ||
    fail "app id: $(grep -o 'set_app_id([^)]*)' "$work/protocol")"
grep -q 'set_title("Tirvel2")' "$work/protocol" ||
    fail "title: $(grep -o 'set_title([^)]*)' "$work/protocol" | head -n 1)"
min=$(grep -m1 -o 'xdg_toplevel[@#][0-9]*\.set_min_size([0-9, ]*)' "$work/protocol" | grep -o '(.*)')
max=$(grep -m1 -o 'xdg_toplevel[@#][0-9]*\.set_max_size([0-9, ]*)' "$work/protocol" | grep -o '(.*)')
[ -n "$min" ] && [ "$min" = "$max" ] && [ "$min" != "(0, 0)" ] ||
    fail "the size is not fixed: min $min, max $max"
kill -0 "$app" 2>/dev/null || fail "the program ended"
echo "1 passed, 0 failed"
