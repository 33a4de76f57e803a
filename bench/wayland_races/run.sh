#!/usr/bin/env bash
# Reproduces the races of Qt's Wayland client that the program steps round
# (toolkit/platform/WaylandRaces.h). Builds the window system test without the steps round them
# (with them, given --guarded) in a build folder of its own, runs it on a headless weston RUNS
# times (default 150) with every processor kept busy, and counts the runs that crashed (a
# window's frame callback freed twice as the window went), that hung at their end (Qt's teardown
# of the connection to the compositor) and that failed otherwise. Each run closes and destroys
# the window right after a frame twenty times, opens and closes the three boxes, and ends.
#
#   bench/wayland_races/run.sh [--runs N] [--guarded]
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
runs=150
guards=OFF
while (($#)); do
    case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --guarded) guards=ON; shift ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
    esac
done

build="$root/build/wayland-races-guards-$guards"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTIRVEL_WAYLAND_RACE_GUARDS="$guards" >/dev/null || exit 1
nice cmake --build "$build" --parallel 6 --target Unit1_window_system_test >/dev/null || exit 1
program="$build/tests/Unit1/Unit1_window_system_test"

work=$(mktemp -d)
load=()
stop() {
    ((${#load[@]})) && kill "${load[@]}" 2>/dev/null
    rm -rf "$work"
}
trap stop EXIT
# One busy loop a processor; they and the runs share the lowest priority, so the runs' threads
# wait for a processor as they would on a busy desktop, and the machine's other work goes first.
for _ in $(seq "$(nproc)"); do
    nice -n 19 bash -c 'while :; do :; done' &
    load+=($!)
done

crashed=0
hung=0
failed=0
for ((run = 1; run <= runs; run++)); do
    nice -n 19 "$root/tests/support/with-weston" \
        timeout -s KILL 60 "$program" >"$work/out" 2>&1
    status=$?
    if ((status == 137)); then
        hung=$((hung + 1))
        grep -q '^Totals:' "$work/out" && when="at the end" || when="while testing"
        echo "run $run: hung $when"
    elif ((status > 128)); then
        crashed=$((crashed + 1))
        echo "run $run: ended by signal $((status - 128)): $(grep -m 1 -E 'free|corrupt|FATAL' "$work/out")"
    elif ((status != 0)); then
        failed=$((failed + 1))
        echo "run $run: failed: $(grep -m 1 'FAIL' "$work/out")"
    fi
done
echo "Qt $(sed -n 's/^Config: .*, Qt \([0-9.]*\) .*/\1/p' "$work/out"), guards $guards, $runs runs:" \
    "$crashed crashed, $hung hung, $failed failed"
