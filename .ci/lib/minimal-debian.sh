# Sourced by the CI checks that work on a brand-new minimal Debian of a given release (a code name
# such as bookworm): each release's `debootstrap --variant=minbase` system is made once and kept in
# $TIRVEL_CI_CACHE/RELEASE (made again when missing or a week old), and every use gets a fresh copy
# of it. The packages those copies download are kept there too, so a warm run fetches only the
# package lists. Needs root; a script that sources this calls remove_roots when it ends.

ci_cache=${TIRVEL_CI_CACHE:-/var/cache/tirvel2-ci}
debian_mirror=http://deb.debian.org/debian
made_roots=()

# new_root RELEASE DIR: DIR becomes a fresh copy of the release's minimal system, with /proc, /sys
# and /dev mounted, the host's resolver and the release's kept downloads.
new_root() {
    local release=$1 root=$2 cache=$ci_cache/$1
    mkdir -p "$cache/archives"
    # Parallel runs of one machine share the cache: one makes it, the others wait, and none copies
    # it while it is being made again. A system is made in a folder of its own and renamed when
    # complete, so one that exists is whole; its folder's time is the day it was made.
    (
        flock 9
        if [ ! -d "$cache/minbase" ] || [ -n "$(find "$cache/minbase" -maxdepth 0 -mtime +7)" ]; then
            echo "making the minimal Debian $release in $cache/minbase"
            rm -rf --one-file-system "$cache/minbase.new"
            # The host's debootstrap may predate the release; testing and unstable share one script.
            local script=/usr/share/debootstrap/scripts/$release
            [ -e "$script" ] || script=/usr/share/debootstrap/scripts/sid
            # git, as a user who has cloned the project has it, and nothing else.
            debootstrap --variant=minbase --include=git "$release" "$cache/minbase.new" \
                "$debian_mirror" "$script" >"$cache/debootstrap.log" 2>&1 ||
                { cat "$cache/debootstrap.log"; exit 1; }
            rm -rf --one-file-system "$cache/minbase"
            mv "$cache/minbase.new" "$cache/minbase"
            touch "$cache/minbase"
        fi
        cp -a "$cache/minbase" "$root"
    ) 9>"$cache/lock" || return 1
    made_roots+=("$root")
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    # The archive may be a fixed snapshot, where the time-limited Release file of testing has
    # expired; the stable releases' files carry no such limit.
    echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/99snapshot"
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount --bind /dev "$root/dev"
    mount --bind /dev/pts "$root/dev/pts"
    mount -t tmpfs tmpfs "$root/dev/shm"
    mount --bind "$cache/archives" "$root/var/cache/apt/archives"
    # The copies of one release share their downloads, and apt locks that folder: the lock that
    # tools/deps.sh takes its turns at apt with is one file for all of them.
    touch "$cache/apt.lock" "$root/tmp/tirvel2-apt.lock"
    mount --bind "$cache/apt.lock" "$root/tmp/tirvel2-apt.lock"
}

# in_root DIR COMMAND [ARG...]: COMMAND run as root inside DIR, in a clean environment.
in_root() {
    local root=$1
    shift
    chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}

# share_folder FOLDER DIR PATH: FOLDER, outside, seen at PATH inside DIR as well.
share_folder() {
    mkdir -p "$2$3"
    mount --bind "$1" "$2$3"
}

# remove_root DIR: ends what still runs inside DIR, unmounts what is mounted there and deletes it.
remove_root() {
    local root=$1 process mounts
    for process in /proc/[0-9]*; do
        # A process may end between the two looks; that is no failure.
        if [ "$(readlink "$process/root" 2>/dev/null)" = "$root" ]; then
            kill -9 "${process#/proc/}" 2>/dev/null || true
        fi
    done
    mounts=$(awk -v under="$root/" 'index($2, under) == 1 { print $2 }' /proc/self/mounts | sort -r)
    if [ -n "$mounts" ] && ! umount $mounts 2>/dev/null && ! umount -l $mounts; then
        echo "remove_root: cannot unmount under $root" >&2
        return 1
    fi
    # Never follow a mount left behind into the host's own files.
    rm -rf --one-file-system "$root"
}

# remove_roots: remove_root for every copy new_root made.
remove_roots() {
    local root
    for root in "${made_roots[@]}"; do remove_root "$root"; done
    made_roots=()
}

# host_release: the code name of the Debian release this machine runs.
host_release() {
    (source /etc/os-release && echo "$VERSION_CODENAME")
}
