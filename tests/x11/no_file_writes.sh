#!/usr/bin/env bash
# Through a short game under strace, the game writes no file and opens no network connection:
# no file opened for writing or created, no folder made, nothing renamed, removed or changed,
# and no Internet socket. Local sockets (the X display, D-Bus) are not network connections.
source "$(dirname "$0")/x11lib.sh"
GAME=$1

start_xvfb
WORK_DIR=$(mktemp -d)
write_test_bank "$WORK_DIR"
mkdir -m 700 "$WORK_DIR/runtime"
cd "$WORK_DIR"
# A desktop session provides the runtime folder; without one Qt would make its own.
export XDG_RUNTIME_DIR="$WORK_DIR/runtime"
# LeakSanitizer cannot run under ptrace; the sanitizer build's other tests check for leaks.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
    strace -f -qq -e trace=%file,%network -o "$WORK_DIR/trace.log" "$GAME" &
GAME_PID=$!

win=$(wait_window index)
play_short_game "$win"
expect_exit 0

trace="$WORK_DIR/trace.log"
grep -q 'openat(AT_FDCWD, "DATA/data.bodecauhoi", O_RDONLY' "$trace" ||
    fail "the bank was not opened read-only"
writes=$(grep -vE '= -1 ' "$trace" |
    grep -E '^[0-9]+ +(open(at)?\(.*(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC)|(mkdir|mkdirat|unlink|unlinkat|rename|renameat2?|creat|truncate|symlink|symlinkat|link|linkat|chmod|fchmodat|chown|fchownat|utimensat)\()' |
    grep -v '"/dev/null"' || true)
[ -z "$writes" ] || fail "the game changed files: $writes"
network=$(grep -E 'AF_INET6?' "$trace" || true)
[ -z "$network" ] || fail "the game used the network: $network"
echo "PASS: $(wc -l <"$trace") file and network calls traced, no write, no Internet socket"
