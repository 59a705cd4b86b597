#!/usr/bin/env bash
# Through a short game under strace, the game writes no file and opens no network connection:
# no file opened for writing or created, no folder made, nothing renamed, removed or changed,
# and no Internet socket. Local sockets (the X display, D-Bus) are not network connections.
# Twice: in a desktop session that names its runtime folder (XDG_RUNTIME_DIR), and with the
# variable lost, as under su or sudo, where the session's folder /run/user/UID is still there.
source "$(dirname "$0")/x11lib.sh"
GAME=$1

start_xvfb
WORK_DIR=$(mktemp -d)
write_test_bank "$WORK_DIR/DATA/data.bodecauhoi"
mkdir -m 700 "$WORK_DIR/runtime"
cd "$WORK_DIR"

# A login session makes /run/user/UID; a CI container running as root may have none, so the
# test makes it for the time of the test, as the session would, and removes it afterwards.
session_folder=/run/user/$(id -u)
made_session_folder=
if [ ! -d "$session_folder" ]; then
    mkdir -m 700 "$session_folder" || fail "cannot make $session_folder for the test"
    made_session_folder=$session_folder
fi
cleanup_session_folder() {
    if [ -n "$made_session_folder" ]; then rmdir "$made_session_folder" 2>/dev/null || true; fi
    stop_all
}
trap cleanup_session_folder EXIT

traced_game() {  # $1: the trace file; the environment decides the runtime folder
    # LeakSanitizer cannot run under ptrace; the sanitizer build's other tests check for leaks.
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
        strace -f -qq -e trace=%file,%network -o "$1" "$GAME" &
    GAME_PID=$!
    play_short_game "$(wait_window index)"
    expect_exit 0

    grep -q 'openat(AT_FDCWD, "DATA/data.bodecauhoi", O_RDONLY' "$1" ||
        fail "the bank was not opened read-only"
    local writes network
    writes=$(grep -vE '= -1 ' "$1" |
        grep -E '^[0-9]+ +(open(at)?\(.*(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC)|(mkdir|mkdirat|unlink|unlinkat|rename|renameat2?|creat|truncate|symlink|symlinkat|link|linkat|chmod|fchmodat|chown|fchownat|utimensat)\()' |
        grep -v '"/dev/null"' || true)
    [ -z "$writes" ] || fail "the game changed files: $writes"
    # Qt's own runtime folder, made when the session named none: also when it is there already.
    ! grep -F "/runtime-$(id -un)\"" "$1" || fail "Qt fell back to a runtime folder of its own"
    network=$(grep -E 'AF_INET6?' "$1" || true)
    [ -z "$network" ] || fail "the game used the network: $network"
    echo "$(wc -l <"$1") file and network calls traced"
}

XDG_RUNTIME_DIR="$WORK_DIR/runtime" traced_game "$WORK_DIR/trace-session.log"
(unset XDG_RUNTIME_DIR; traced_game "$WORK_DIR/trace-unset.log")
echo "PASS: no write and no Internet socket, with and without XDG_RUNTIME_DIR"
