#!/usr/bin/env bash
# One entry point for a fresh Debian 12 machine: installs what is missing, builds, then either
# starts the program ("run"), runs every test headless ("test") or builds the Debian package with
# its tests ("package", into build/package/). Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
source tools/package-options.sh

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
package)
    set_package_build_options
    install_packages "${package_packages[@]}" $(debian_build_depends)
    out=build/package
    rm -rf "$out"
    mkdir -p "$out/source"
    # dpkg-buildpackage works inside debian/ and writes its results next to the tree it builds:
    # building a copy leaves the checkout clean and puts the results in build/package.
    tar --exclude=./build --exclude=./.git -cf - . | tar -xf - -C "$out/source"
    (cd "$out/source" && dpkg-buildpackage -us -uc -b)
    rm -rf "$out/source"
    ls -l "$out"/*.deb
    ;;
*)
    echo "usage: $0 run|test|package" >&2
    exit 2
    ;;
esac
