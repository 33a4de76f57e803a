# Sourced by the tests that run the real program from outside, on the X server and window manager
# of tests/support/with-xvfb: a home, runtime and working folder of the program's own, all under
# one temporary folder that is removed at exit. Nothing
# waits a fixed time: each step waits for what it needs, with a generous limit.
source "$(dirname "${BASH_SOURCE[0]}")/../support/private-folders.sh"

# Where a part is missing the test skips rather than fails, with the code CTest takes for a skip.
skip() {
    echo "SKIP: $*"
    exit 77
}

# Each test names the tools it needs.
require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || skip "$tool is not installed"
    done
}

# Without Xvfb or openbox, with-xvfb runs the test offscreen, where there is nothing to test.
require_x_server() {
    [ "${QT_QPA_PLATFORM:-}" = xcb ] && [ -n "${DISPLAY:-}" ] ||
        skip "no X server of its own; run under tests/support/with-xvfb"
}

fail() {
    echo "FAIL: $*"
    exit 1
}

session=$(mktemp -d)
app=
services=()
end_session() {
    local pid
    for pid in "$app" "${services[@]}"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    rm -rf "$session"
}
trap end_session EXIT

# until_true SECONDS COMMAND...: runs COMMAND every 50 ms until it succeeds.
until_true() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# The environment the program runs in: nothing of the caller's home, runtime folder or platform
# choice reaches it.
private_folders "$session" folders_of_program
home=$session/home
runtime=$session/runtime
workdir=$session/cwd
mkdir -p "$workdir"
program_env=(env -u QT_QPA_PLATFORM -u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE
    -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI "${folders_of_program[@]}")

# The session bus is the runner's (tests/support/with-xvfb starts one), as a desktop has one.
require_session_bus() {
    [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] ||
        skip "no session bus of its own; run under tests/support/with-xvfb"
}

# The accessibility bus, started by at-spi-bus-launcher on the session bus, with a screen reader
# announced as running, which is what makes Qt expose the program; skips without at-spi2-core.
start_accessibility_bus() {
    local launcher= candidate
    for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
        [ -x "$candidate" ] && launcher=$candidate && break
    done
    [ -n "$launcher" ] || skip "at-spi2-core is not installed"
    command -v gdbus >/dev/null || skip "gdbus (libglib2.0-bin) is not installed"
    # The launcher's bus daemon warns where it may not raise its file limit, which is no fault.
    "${program_env[@]}" "$launcher" --launch-immediately 2> >(grep -v 'Failed to set fd limit' >&2) &
    services+=($!)
    until_true 20 accessibility_bus_up || fail "the accessibility bus did not start"
    # A screen reader says it runs through ScreenReaderEnabled, or through IsEnabled where the bus
    # has no other (AT-SPI 2.62, Debian testing's).
    accessibility_status ScreenReaderEnabled 2>/dev/null || accessibility_status IsEnabled ||
        fail "the accessibility bus took no screen reader"
}
accessibility_status() {
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.freedesktop.DBus.Properties.Set org.a11y.Status "$1" '<true>' >/dev/null
}
accessibility_bus_up() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner org.a11y.Bus 2>/dev/null | grep -q true
}

# start_program COMMAND...: starts it in the background in the working folder; $app is its pid.
# When COMMAND runs the program under another (a tracer), set $window_pid to the program's own.
start_program() {
    local command=("$@")
    [[ ${command[0]} == */* ]] && command[0]=$(realpath -e "${command[0]}")
    (cd "$workdir" && exec "${program_env[@]}" "${command[@]}") >"$session/output" 2>&1 &
    app=$!
}

# Counts the program's visible windows: top-level ones, popups and boxes alike.
count_windows() {
    xdotool search --onlyvisible --pid "${window_pid:-$app}" 2>/dev/null | wc -l
}

# wait_windows COUNT: waits until the program shows exactly COUNT windows; their ids go to
# $windows, the main window first (X gives ids in creation order).
has_windows() {
    [ "$(count_windows)" -eq "$1" ]
}
wait_windows() {
    until_true 20 has_windows "$1" ||
        fail "the program did not come to $1 visible window(s)"
    windows=($(xdotool search --onlyvisible --pid "${window_pid:-$app}" 2>/dev/null | sort -n))
}

window_name() {
    xprop -id "$1" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'
}

# Gives the main window the focus, so that keys sent through the X server's test extension
# reach it. The window manager reports the window active before the server has moved the input
# focus to it, and a key in between goes to the window that had it (for Alt+F4: the window manager
# closes that one), so the focus itself is waited for.
has_focus() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}
activate() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || fail "window $1 could not be activated"
    until_true 20 has_focus "$1" || fail "window $1 did not get the input focus"
}

program_ended() {
    ! kill -0 "$app" 2>/dev/null
}

# Closes the main window as a user does and waits for the program to end; the code goes to
# $exit_code.
close_program() {
    activate "$1"
    xdotool key --clearmodifiers alt+F4
    until_true 20 program_ended ||
        fail "the program is still running after Alt+F4"
    exit_code=0
    wait "$app" || exit_code=$?
    app=
}
