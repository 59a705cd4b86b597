#!/usr/bin/env bash
# Runs commands in a Debian system made from nothing: .ci/fresh-debian.sh SUITE COMMAND...
#
# mmdebstrap makes a minimal SUITE system (essential packages and apt, nothing else) in a new
# folder under /var/tmp/tracnghiem-ci, the repository's files are copied into it at
# /usr/src/tracnghiem, and each COMMAND runs there in turn with bash, as root, with a clean
# environment (CI=true), until one fails. The system gets its own /proc, /dev/pts, /dev/shm and
# /run, the host's /dev and /sys, and its own /tmp, in a mount and PID namespace of its own: the
# mounts and every process started inside (Xvfb, D-Bus) end with it, and the folder is removed
# at the end. Nothing of the host's installed programs or libraries is in it.
#
# With CI_TIMES set to a file, each step's time is added to it as a line.
#
# The downloaded packages are kept in /var/cache/tracnghiem-ci/apt/SUITE for the next run;
# apt's autoclean drops those the archive no longer has. The compiler's output is kept too, in
# /var/cache/tracnghiem-ci/ccache/SUITE: ccache is installed in the system before the commands
# and every CMake build in it compiles through it, so that a second run compiles only what
# changed. ccache gives back a compilation's warnings with its output, so -Werror still fails.
# Two runs at once need two caches, since apt locks its cache: TRACNGHIEM_CI_CACHE=FOLDER puts
# the second one's in FOLDER/apt/SUITE and FOLDER/ccache/SUITE.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 2 ]; then
    echo "usage: $0 SUITE COMMAND..." >&2
    exit 2
fi
suite=$1
shift

cache=${TRACNGHIEM_CI_CACHE:-/var/cache/tracnghiem-ci}/apt/$suite
compiled=${TRACNGHIEM_CI_CACHE:-/var/cache/tracnghiem-ci}/ccache/$suite
runs=/var/tmp/tracnghiem-ci
mkdir -p "$cache" "$compiled" "$runs"

# A run that was killed (CI's time limit) leaves its folder: those whose run is over go.
for old in "$runs"/*/; do
    [ -d "$old" ] || continue
    pid=$(cat "$old/pid" 2>/dev/null || true)
    if [ -z "$pid" ] || ! kill -0 "$pid" 2>/dev/null; then
        rm -rf --one-file-system "$old"
    fi
done
work=$(mktemp -d "$runs/$suite.XXXXXX")
echo $$ >"$work/pid"
root=$work/root
trap 'rm -rf --one-file-system "$work"' EXIT

seconds() { date +%s; }

echo "== $suite: a minimal system with mmdebstrap"
start=$(seconds)
mirror=http://deb.debian.org/debian
security=http://deb.debian.org/debian-security
# The packages apt already has in the cache are copied in, and those it downloads copied out.
# dpkg does not sync each file it unpacks (force-unsafe-io), here and in install-deps.sh's run:
# the system is thrown away at the end, and it saves minutes on a busy disk.
mmdebstrap --variant=apt --skip=essential/unlink --aptopt='Acquire::Retries "3"' \
    --dpkgopt=force-unsafe-io --include=ccache \
    --setup-hook='mkdir -p "$1"/var/cache/apt/archives' \
    --setup-hook="sync-in $cache /var/cache/apt/archives" \
    --customize-hook="sync-out /var/cache/apt/archives $cache" \
    "$suite" "$root" \
    "deb $mirror $suite main" "deb $mirror $suite-updates main" \
    "deb $security $suite-security main"
echo "== $suite: system made in $(($(seconds) - start)) s"
note_time() { [ -z "${CI_TIMES:-}" ] || printf '%5d s    %s: %s\n' "$1" "$suite" "$2" >>"$CI_TIMES"; }
note_time "$(($(seconds) - start))" "mmdebstrap"

echo "== $suite: copying the repository into /usr/src/tracnghiem"
mkdir -p "$root/usr/src/tracnghiem"
git ls-files -z --cached --others --exclude-standard |
    tar --null --files-from=- --ignore-failed-read -cf - |
    tar -xf - -C "$root/usr/src/tracnghiem"

# Runs in the new namespaces: the mounts, then each command in the system, timed.
inside='
set -euo pipefail
root=$1 cache=$2 compiled=$3 suite=$4 times=$5
shift 5
mount --make-rprivate /
mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys"
mount --rbind /dev "$root/dev"
mount -t devpts -o newinstance,ptmxmode=0666,mode=0620,gid=5 devpts "$root/dev/pts"
mount --bind "$root/dev/pts/ptmx" "$root/dev/ptmx"
mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
mount -t tmpfs -o mode=0755,nosuid,nodev tmpfs "$root/run"
mount --bind "$cache" "$root/var/cache/apt/archives"
mkdir -p "$root/var/cache/ccache"
mount --bind "$compiled" "$root/var/cache/ccache"
in_system() {
    chroot "$root" /usr/bin/env -i HOME=/root USER=root LOGNAME=root LANG=C.UTF-8 CI=true \
        CCACHE_DIR=/var/cache/ccache CCACHE_BASEDIR=/usr/src/tracnghiem CCACHE_MAXSIZE=4G \
        CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        /bin/bash -c "cd /usr/src/tracnghiem && $1"
}
status=0
for command in "$@"; do
    echo "== $suite: $command"
    start=$(date +%s)
    in_system "$command" || status=$?
    took=$(($(date +%s) - start))
    echo "== $suite: [$took s] $command: $([ "$status" -eq 0 ] && echo passed || echo "FAILED ($status)")"
    [ -z "$times" ] || printf "%5d s    %s: %s\n" "$took" "$suite" "$command" >>"$times"
    [ "$status" -eq 0 ] || break
done
# Keeps the cache to what the archive still has; with no package lists there is nothing to
# compare with, and the cache stays as it is.
if ls "$root"/var/lib/apt/lists/*Packages* >/dev/null 2>&1; then
    in_system "apt-get autoclean -qq" || true
fi
exit "$status"
'
unshare --mount --pid --fork --kill-child --propagation private \
    bash -c "$inside" inside "$root" "$cache" "$compiled" "$suite" "${CI_TIMES:-}" "$@"
