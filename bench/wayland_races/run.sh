#!/usr/bin/env bash
# Runs wayland_races RUNS times (default 200) on a headless weston with every processor kept busy,
# and counts the runs that failed while a window went (a crash before "rounds done") and at the
# exit (a crash or a hang after it). Builds nothing: expects the default preset to be built.
#
#   bench/wayland_races/run.sh [--runs N] [--rounds N] [--guarded]
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${TIRVEL_BUILD_DIR:-$root/build/default}"
program="$build/bench/wayland_races/wayland_races"
[[ -x "$program" ]] || { echo "missing $program: build the default preset first" >&2; exit 1; }

runs=200
rounds=20
guarded=()
while (($#)); do
    case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --rounds) rounds="$2"; shift 2 ;;
    --guarded) guarded=(--guarded); shift ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
    esac
done

work=$(mktemp -d)
load=()
stop() {
    ((${#load[@]})) && kill "${load[@]}" 2>/dev/null
    rm -rf "$work"
}
trap stop EXIT
# One busy loop a processor; they and the runs share the lowest priority, so the runs' threads
# wait for the processor as they would on a busy desktop, and the machine's other work goes first.
for _ in $(seq "$(nproc)"); do
    nice -n 19 bash -c 'while :; do :; done' &
    load+=($!)
done

window_failures=0
exit_failures=0
for ((run = 1; run <= runs; run++)); do
    nice -n 19 "$root/tests/support/with-weston" timeout -s KILL 30 "$program" "${guarded[@]}" "$rounds" \
        >"$work/out" 2>"$work/err"
    status=$?
    ((status == 0)) && continue
    if grep -q 'rounds done' "$work/out"; then
        exit_failures=$((exit_failures + 1))
        echo "run $run: failed at the exit (status $status)"
    else
        window_failures=$((window_failures + 1))
        echo "run $run: failed while a window went (status $status): $(tail -n 1 "$work/err")"
    fi
done
echo "${guarded[*]:-unguarded}: $runs runs of $rounds rounds: $window_failures failed while a window went, $exit_failures at the exit"
