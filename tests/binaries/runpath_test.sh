#!/usr/bin/env bash
# runpath_test.sh BUILD_DIR [INSTALLED_PROGRAM]
# Every ELF file in the build tree may search only absolute folders, or folders relative to its
# own place ($ORIGIN), for its libraries: an empty or relative RPATH or RUNPATH entry means the
# current directory, so a library dropped there would run inside the program. Installed, the
# program carries no search path at all, as a program in /usr/bin must not.
set -u
build=$1
program=${2:-} # where the install puts the program, relative to the prefix, if it has one
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Programs and shared libraries: ELF files of type 2 or 3 (object files have no search path).
is_linked_elf() {
    local header
    header=$(head -c 17 "$1" 2>/dev/null | od -An -tx1 | tr -d ' \n')
    [ "${header:0:8}" = 7f454c46 ] && { [ "${header:32:2}" = 02 ] || [ "${header:32:2}" = 03 ]; }
}

# Prints "TAG ENTRIES" for each RPATH and RUNPATH of the file.
search_paths() {
    LC_ALL=C readelf -d "$1" 2>/dev/null |
        sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]$/\1 \2/p'
}

check_build_file() {
    local file=$1 tag entries entry
    while read -r tag entries; do
        # A trailing ':' would be lost to word splitting, so split by hand.
        local rest="$entries:"
        while [ -n "$rest" ]; do
            entry=${rest%%:*}
            rest=${rest#*:}
            case $entry in
            /* | '$ORIGIN' | '$ORIGIN/'* | '${ORIGIN}' | '${ORIGIN}/'*) ;;
            *)
                echo "FAIL: $file: $tag [$entries] has the entry '$entry'"
                failures=$((failures + 1))
                break
                ;;
            esac
        done
    done < <(search_paths "$file")
}

checked=0
while IFS= read -r -d '' file; do
    is_linked_elf "$file" || continue
    check_build_file "$file"
    checked=$((checked + 1))
done < <(find "$build" -type f -print0)
[ "$checked" -gt 0 ] || { echo "FAIL: no ELF file found under $build"; exit 1; }
echo "build tree: $checked ELF files checked"

"${CMAKE:-cmake}" --install "$build" --prefix "$work/usr" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }
installed=0
while IFS= read -r -d '' file; do
    is_linked_elf "$file" || continue
    installed=$((installed + 1))
    paths=$(search_paths "$file")
    if [ -n "$paths" ]; then
        echo "FAIL: installed ${file#"$work"} has a search path: $paths"
        failures=$((failures + 1))
    fi
done < <(find "$work/usr" -type f -print0)
if [ -n "$program" ] && ! is_linked_elf "$work/usr/$program"; then
    echo "FAIL: the install holds no program at $program"
    exit 1
fi
echo "install: $installed ELF files checked"

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
