#!/usr/bin/env bash
# package_options_test.sh: the build options and profiles `tools/dev.sh package` hands dpkg, from
# what the caller set, each a blank-separated list with no empty field.
set -u
source "$(dirname "$0")/../../tools/package-options.sh"
nproc() { echo 7; }

failures=0
# check OPTIONS PROFILES WANTED_OPTIONS WANTED_PROFILES: "-" stands for unset.
check() {
    local result
    result=$(
        unset DEB_BUILD_OPTIONS DEB_BUILD_PROFILES
        [ "$1" = - ] || export DEB_BUILD_OPTIONS="$1"
        [ "$2" = - ] || export DEB_BUILD_PROFILES="$2"
        set_package_build_options
        echo "${DEB_BUILD_OPTIONS-<unset>}|${DEB_BUILD_PROFILES-<unset>}"
    )
    if [ "$result" != "$3|$4" ]; then
        echo "FAIL: options '$1', profiles '$2': got '${result%%|*}' and '${result#*|}', want '$3' and '$4'"
        failures=$((failures + 1))
    fi
}

check - - "parallel=7" "<unset>"
check "" - "parallel=7" "<unset>"
check nocheck - "nocheck parallel=7" "nocheck"
check "nocheck parallel=2" - "nocheck parallel=2" "nocheck"
check "parallel=3" - "parallel=3" "<unset>"
check "noopt nocheck" "cross" "noopt nocheck parallel=7" "cross nocheck"
check "nocheckfoo" - "nocheckfoo parallel=7" "<unset>"

[ "$failures" -eq 0 ] && echo "1 passed, 0 failed"
[ "$failures" -eq 0 ]
