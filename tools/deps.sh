# Sourced by tools/dev.sh and the CI checks: the Debian packages each task needs, and a function
# that installs those missing with one apt-get update.

# To build the program, its tests and benchmarks; the run-time libraries come with these, and
# Debian's default sans-serif face for the menu and status bar, which a minimal system lacks
# once the build's Liberation faces satisfy fontconfig (it would then pick Liberation Mono).
build_packages=(
    fonts-dejavu-core
    cmake ninja-build g++ pkg-config
    qt6-base-dev libxcb1-dev libjpeg-dev libmpfr-dev libgmp-dev libbenchmark-dev
    libfontconfig-dev fonts-liberation2 python3-fonttools
    qt6-base-private-dev libwayland-dev wayland-protocols
)

# To run every test headless: X servers, window managers (openbox; xfwm4 and icewm, both small,
# for what other managers offer a window; metacity, which pulls in a web engine, is tested only
# where it is installed), input and property tools, a session bus, and the faces the message-box
# tests lay text out in; a Wayland compositor with Xwayland and Qt's Wayland platform, and one that
# scales its output by fractions; the accessibility bus, a client library to read it with and the
# screen reader, Orca; the tools that watch the running program (its sockets, its system calls).
test_packages=(
    xvfb xauth openbox xfwm4 icewm xdotool x11-utils wmctrl dbus iproute2 strace python3
    fonts-dejavu-core fonts-liberation2 fonts-urw-base35
    weston xwayland qt6-wayland sway
    at-spi2-core python3-pyatspi libglib2.0-bin orca
)

# To build the Debian package: the tools dpkg-buildpackage itself runs on. The package's own build
# dependencies are read from debian/control (debian_build_depends).
package_packages=(build-essential dpkg-dev fakeroot)

# To run the start-up benchmark (bench/startup/run.sh): an X server, callgrind, and the X
# libraries its harness reads the server's damage reports through.
bench_packages=(xvfb dbus valgrind python3 libx11-6 libxdamage1)

# debian_build_depends: the packages named in debian/control's Build-Depends, one a line: the
# first of any alternatives, without versions, architectures or build profiles; debhelper for its
# compatibility level. Those marked <!nocheck> are left out when DEB_BUILD_PROFILES has nocheck.
# Run from the source root.
debian_build_depends() {
    local skipped='^$'
    case " ${DEB_BUILD_PROFILES:-} " in *" nocheck "*) skipped='<!nocheck>' ;; esac
    awk '/^Build-Depends:/ { on = 1; sub(/^Build-Depends:/, ""); print; next }
         on && /^[ \t]/ { print; next }
         { on = 0 }' debian/control |
        tr ',' '\n' | grep -v -e "$skipped" |
        sed -e 's/|.*//' -e 's/([^)]*)//g' -e 's/\[[^]]*\]//g' -e 's/<[^>]*>//g' \
            -e 's/:any//' -e 's/[[:space:]]//g' -e 's/^debhelper-compat$/debhelper/' |
        grep -v '^$'
}

# install_packages PACKAGE...: installs those not yet installed, as root or through sudo.
install_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$p")
    done
    ((${#missing[@]} == 0)) && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "Missing packages; as root, run: apt-get update && apt-get install ${missing[*]}" >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    # Parallel jobs of one machine (a CI matrix, several checkouts) take turns at dpkg.
    if [ -z "${TIRVEL_APT_UPDATED:-}" ]; then
        "${sudo[@]}" flock /tmp/tirvel2-apt.lock apt-get update
        export TIRVEL_APT_UPDATED=1
    fi
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" flock /tmp/tirvel2-apt.lock \
        apt-get install -y --no-install-recommends "${missing[@]}"
}
