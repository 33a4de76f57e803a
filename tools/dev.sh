#!/usr/bin/env bash
# One entry point for a fresh Debian 12 machine: installs what is missing, builds, then either
# starts the program ("run") or runs every test headless ("test"). Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

# Build and test dependencies; the run-time ones are pulled in by these.
packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libjpeg-dev libmpfr-dev libgmp-dev libbenchmark-dev
    fonts-liberation2
    xvfb xauth openbox xdotool x11-utils dbus
)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

build() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" --parallel
}

case "${1:-}" in
run)
    install_missing
    build default
    exec build/default/app/Tirvel2
    ;;
test)
    install_missing
    build default
    build portable
    # Window tests run offscreen; the few that need a real X server start their own Xvfb.
    export QT_QPA_PLATFORM=offscreen
    ctest --preset default
    ctest --preset portable
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
