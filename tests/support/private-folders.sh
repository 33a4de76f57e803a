# Sourced by the test runners and by the tests that run the real program: folders of its own for
# a process, so that nothing it or a library under it writes (caches, logs, settings, sockets)
# reaches the caller's home.

# private_folders DIR NAME: makes DIR/home and DIR/runtime (which only the user may enter, as the
# libraries ask of a runtime folder) and sets the array NAME to the variables that point a
# process at them, for `env "${NAME[@]}" COMMAND` or `export "${NAME[@]}"`. The XDG folders
# inside the home are left for the process to make, so that anything it writes shows there.
private_folders() {
    mkdir -p "$1/home"
    mkdir -m 700 "$1/runtime"
    local -n folders_env=$2
    folders_env=(HOME="$1/home" XDG_RUNTIME_DIR="$1/runtime" XDG_CONFIG_HOME="$1/home/.config"
        XDG_CACHE_HOME="$1/home/.cache" XDG_DATA_HOME="$1/home/.local/share"
        XDG_STATE_HOME="$1/home/.local/state")
}
