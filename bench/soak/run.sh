#!/usr/bin/env bash
# run.sh [BUILD_DIR]
# The full walk of 5 000 user actions through the window (tests/Unit1/soak_test.cpp, which CI
# runs for 1 000), offscreen and, where Xvfb and openbox are installed, on a private X server.
# Prints the mix of actions, the resident memory after the first 250 actions and after the last,
# and the wall time of each walk. Build the default preset first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/default}
test=$build/tests/Unit1/Unit1_soak_test
[ -x "$test" ] || { echo "build $test first (cmake --build --preset default)" >&2; exit 1; }

export TIRVEL_SOAK_ACTIONS=5000 QT_QPA_PLATFORMTHEME= QT_LOGGING_RULES='qt.qpa.*=false'
walk() {
    local start=$SECONDS output
    output=$("$@" 2>&1) || { echo "$output" | grep -E 'FAIL|Totals' >&2; exit 1; }
    echo "$output" | sed -n 's/^QINFO  : [^ ]* //p'
    echo "wall time: $((SECONDS - start)) s"
}

echo "--- offscreen"
QT_QPA_PLATFORM=offscreen walk "$test"
if command -v Xvfb >/dev/null && command -v openbox >/dev/null; then
    echo "--- xcb, Xvfb and openbox"
    walk "$root/tests/support/with-xvfb" "$test"
fi
