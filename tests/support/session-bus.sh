# Sourced by the runners (with-xvfb, with-weston): a session bus of the test's own, as a desktop
# session has one. Without one, libdbus would launch a bus itself, which outlives the test and
# writes into its home.

# start_session_bus DIR: starts dbus-daemon listening in DIR (which it makes), with folders of its
# own there, so that what the bus writes is not taken for the test's doing; exports
# DBUS_SESSION_BUS_ADDRESS once the bus answers, and sets session_bus to its pid. Returns 1 where
# the bus could not start; does nothing where dbus-daemon is not installed.
start_session_bus() {
    session_bus=
    command -v dbus-daemon >/dev/null || return 0
    local folders_of_bus address_fd address
    mkdir -p "$1"
    private_folders "$1" folders_of_bus
    mkfifo "$1/address"
    exec {address_fd}<>"$1/address"
    env "${folders_of_bus[@]}" dbus-daemon --config-file=/usr/share/dbus-1/session.conf \
        --address="unix:path=$1/socket" --nofork --nopidfile --print-address="$address_fd" \
        >"$1/log" 2>&1 &
    session_bus=$!
    if ! read -r -t 60 -u "$address_fd" address; then
        exec {address_fd}>&-
        echo "dbus-daemon did not start:" >&2
        cat "$1/log" >&2
        return 1
    fi
    exec {address_fd}>&-
    export DBUS_SESSION_BUS_ADDRESS=$address
}

stop_session_bus() {
    [ -n "${session_bus:-}" ] && kill "$session_bus" 2>/dev/null && wait "$session_bus" 2>/dev/null
    session_bus=
}
