#!/usr/bin/env bash
# Start-up, memory and Button1Click figures of the calculator window, against the bare window.
# Builds nothing: expects `cmake --preset default && cmake --build --preset default` to have run.
# Starts its own X server on a free display (with -noreset, so each program's exit does not
# reset the server between runs) and a session bus, and stops both at the end.
#
#   bench/startup/run.sh [--pairs N] [--memory-runs N] [--phase-runs N]
#                        [--only wall|memory|instructions|phases|click|loaded-click]
#                        [--program PATH] [--reference PATH]
#
# --program measures another build of the window; --reference measures against another program
# than the bare window (an earlier build of the window, say), alternately in the same run.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${TIRVEL_BUILD_DIR:-$root/build/default}"
real="$build/app/Tirvel2"
bare="$build/bench/startup/bare_window"
click="$build/bench/startup/click_bench"
probe="$build/bench/startup/libphase_probe.so"

pairs=25
memory_runs=5
phase_runs=15
only=()
while (($#)); do
    case "$1" in
    --pairs) pairs="$2"; shift 2 ;;
    --memory-runs) memory_runs="$2"; shift 2 ;;
    --phase-runs) phase_runs="$2"; shift 2 ;;
    --only) only+=("$2"); shift 2 ;;
    --program) real="$(realpath "$2")"; shift 2 ;;
    --reference) bare="$(realpath "$2")"; shift 2 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
    esac
done
wants() { ((${#only[@]} == 0)) || [[ " ${only[*]} " == *" $1 "* ]]; }
# Parts that load the whole machine run only when named.
asked() { [[ " ${only[*]} " == *" $1 "* ]]; }

for program in "$real" "$bare" "$click" "$probe"; do
    [[ -e "$program" ]] || { echo "missing $program: build the default preset first" >&2; exit 1; }
done
source "$root/tools/deps.sh"
install_packages "${bench_packages[@]}"

# A freshly linked binary sits in the page cache as dirty pages until written back, and smaps
# counts those as the process's private dirty memory; write them out first.
sync "$real" "$bare" "$click"

# A display number nobody holds: neither a lock file nor a socket.
display=90
while [[ -e /tmp/.X$display-lock || -e /tmp/.X11-unix/X$display ]]; do
    display=$((display + 1))
done
work="$(mktemp -d)"
Xvfb ":$display" -screen 0 1024x768x24 -noreset -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
bus=""
cleanup() {
    if [[ -n "$bus" ]]; then
        kill "$bus" 2>/dev/null || true
        wait "$bus" 2>/dev/null || true
    fi
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 100); do
    [[ -e /tmp/.X11-unix/X$display ]] && break
    kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
    sleep 0.05
done

export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
# A desktop session has a bus. Without one, each program's first look for it (Qt's platform
# theme asks) makes libdbus spawn dbus-launch, a fork and exec that both would pay and that has
# nothing to do with either window.
if command -v dbus-daemon >/dev/null; then
    dbus-daemon --session --nofork --print-address=1 >"$work/bus" 2>"$work/bus.log" &
    bus=$!
    for _ in $(seq 100); do
        [[ -s "$work/bus" ]] && break
        sleep 0.05
    done
    DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$work/bus")"
    export DBUS_SESSION_BUS_ADDRESS
else
    echo "no dbus-daemon: each start also pays for spawning dbus-launch" >&2
fi
# Nothing from the caller's session may change how either program starts.
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS \
    QT_FONT_DPI QT_DEBUG_PLUGINS QT_LOGGING_RULES XDG_CURRENT_DESKTOP DESKTOP_SESSION
echo "X server :$display, $(nproc) processors, $(uname -r)"

args=(--real "$real" --bare "$bare" --pairs "$pairs" --memory-runs "$memory_runs"
    --probe "$probe" --phase-runs "$phase_runs" --outdir "$work")
for part in wall instructions memory phases; do
    wants "$part" && args+=(--only "$part")
done
if wants wall || wants instructions || wants memory || wants phases; then
    python3 "$here/measure.py" "${args[@]}"
fi

if wants click; then
    for platform in offscreen xcb; do
        echo "== Button1Click, 10 runs, QT_QPA_PLATFORM=$platform =="
        QT_QPA_PLATFORM=$platform "$click" 2>/dev/null
    done
fi

# The same on X with every processor kept busy, the X server's included: a slow repaint then
# shows in the run. Three rounds of 10 runs; only with --only loaded-click, as it loads every
# processor for half a minute.
if asked loaded-click; then
    load=()
    if command -v stress-ng >/dev/null; then
        stress-ng --cpu 0 --timeout 120s >/dev/null 2>&1 &
        load+=($!)
    else
        for _ in $(seq "$(nproc)"); do
            sh -c 'while :; do :; done' &
            load+=($!)
        done
    fi
    sleep 1
    for round in 1 2 3; do
        echo "== Button1Click under load, round $round of 3, 10 runs, QT_QPA_PLATFORM=xcb =="
        QT_QPA_PLATFORM=xcb "$click" 2>/dev/null
    done
    kill "${load[@]}" 2>/dev/null || true
    wait "${load[@]}" 2>/dev/null || true
fi
if wants click || asked loaded-click; then
    echo "goal: median <= 304 ms and no run over 308 ms, on X with every processor busy"
fi
