# Sourced by the tests that run the real program from outside: a private X server with a window
# manager, a session bus of its own, and a home, runtime and working folder of its own, all under
# one temporary folder that is removed at exit. Nothing waits a fixed time: each step waits for
# what it needs, with a generous limit.

# Each test names the tools it needs; without one it skips rather than fails.
require_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed"
            exit 0
        fi
    done
}

fail() {
    echo "FAIL: $*"
    exit 1
}

session=$(mktemp -d)
app=
wm=
xvfb=
bus=
end_session() {
    local pid
    for pid in "$app" "$wm" "$bus" "$xvfb"; do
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

start_x_server() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$session/display" \
        >"$session/xvfb.log" 2>&1 &
    xvfb=$!
    until_true 20 grep -q . "$session/display" || fail "Xvfb did not start"
    export DISPLAY=":$(head -n 1 "$session/display")"
    mkdir -p "$session/wm"
    HOME="$session/wm" openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    # The window manager is ready once it has announced itself on the root window.
    until_true 20 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
        fail "openbox did not start"
}

# A session bus as a desktop has one, listening inside the session folder. Without one libdbus
# would start its own and leave files in the home folder.
start_session_bus() {
    dbus-daemon --config-file=/usr/share/dbus-1/session.conf \
        --address="unix:path=$session/bus" --nofork --nopidfile >/dev/null 2>&1 &
    bus=$!
    until_true 20 test -S "$session/bus" || fail "dbus-daemon did not start"
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$session/bus"
}

# The environment the program runs in: nothing of the caller's home, runtime folder or platform
# choice reaches it.
home=$session/home
runtime=$session/runtime
workdir=$session/cwd
mkdir -p "$home" "$workdir"
mkdir -m 700 "$runtime"
program_env=(env -u QT_QPA_PLATFORM -u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE
    -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI
    HOME="$home" XDG_RUNTIME_DIR="$runtime" XDG_CONFIG_HOME="$home/.config"
    XDG_CACHE_HOME="$home/.cache" XDG_DATA_HOME="$home/.local/share"
    XDG_STATE_HOME="$home/.local/state")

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
# reach it.
activate() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || fail "window $1 could not be activated"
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
