#!/usr/bin/env bash
# One entry point for a fresh Debian 12 machine: installs what is missing, builds, then either
# starts the program ("run") or runs every test headless ("test"). Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh

build() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" --parallel
}

case "${1:-}" in
run)
    install_packages "${build_packages[@]}"
    build default
    exec build/default/app/Tirvel2
    ;;
test)
    install_packages "${build_packages[@]}" "${test_packages[@]}"
    build default
    build portable
    # Window tests run offscreen; the few that need a real display start their own server.
    export QT_QPA_PLATFORM=offscreen
    # Both suites run whatever the first one gives, so every failure is reported at once.
    status=0
    ctest --preset default || status=1
    ctest --preset portable || status=1
    exit $status
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
