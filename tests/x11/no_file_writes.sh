#!/usr/bin/env bash
# Through a short game under strace, the game writes no file and opens no network connection:
# no file opened for writing or created, no folder made, nothing renamed, removed or changed,
# and no Internet socket. Local sockets (the X display, D-Bus) are not network connections.
# Three times: in a desktop session that names its runtime folder (XDG_RUNTIME_DIR); with the
# variable lost, as under su or sudo, where the session's folder /run/user/UID is still there;
# and as a daemon user with no session at all: "nobody", started with an empty environment
# (env -i) but for the display, and no /run/user/UID.
source "$(dirname "$0")/x11lib.sh"
GAME=$1

start_xvfb
WORK_DIR=$(mktemp -d)
write_test_bank "$WORK_DIR/DATA/data.bodecauhoi"
mkdir -m 700 "$WORK_DIR/runtime"
# nobody runs a copy of the game in the test's folder: the build folder may be closed to others.
chmod 755 "$WORK_DIR"
install -m 755 "$GAME" "$WORK_DIR/tracnghiem"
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

# Play, then back to the menu with the back-to-menu picture, and the exit picture: the game
# screen with no message box. Started with no locale, as env -i leaves it, Qt writes a box's
# Vietnamese title into the old WM_NAME property as UTF-8 bytes labelled Latin-1, where xdotool
# cannot find it by name; the message boxes are played in the other runs.
play_without_boxes() {
    click_at "$1" 850 73    # play
    click_at "$1" 850 515   # back to the menu
    click_at "$1" 850 165   # exit picture
}

traced_game() {  # $1: the trace file, $2: the user, $3: how to play; then strace's arguments
    local trace=$1 user=$2 play=$3
    shift 3
    # LeakSanitizer cannot run under ptrace; the sanitizer build's other tests check for leaks.
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
        strace -f -qq -e trace=%file,%network -o "$trace" "$@" 2>"$trace.err" &
    GAME_PID=$!
    "$play" "$(wait_window index)"
    expect_exit 0

    grep -q 'openat(AT_FDCWD, "DATA/data.bodecauhoi", O_RDONLY' "$trace" ||
        fail "the bank was not opened read-only"
    local writes network fallback
    writes=$(grep -vE '= -1 ' "$trace" |
        grep -E '^[0-9]+ +(open(at)?\(.*(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC)|(mkdir|mkdirat|unlink|unlinkat|rename|renameat2?|creat|truncate|symlink|symlinkat|link|linkat|chmod|fchmodat|chown|fchownat|utimensat)\()' |
        grep -v '"/dev/null"' || true)
    [ -z "$writes" ] || fail "the game changed files: $writes"
    # Qt's own runtime folder, made when the session named none, or found there from an earlier
    # run: no call on it may succeed, nor find it there (EEXIST).
    fallback=$(grep -F "/runtime-$user\"" "$trace" | grep -vE '= -1 (ENOENT|ENOTDIR) ' || true)
    [ -z "$fallback" ] || fail "Qt made or used a runtime folder of its own: $fallback"
    ! grep -F 'QStandardPaths' "$trace.err" ||
        fail "Qt's warning about its runtime folder reached the player"
    network=$(grep -E 'AF_INET6?' "$trace" || true)
    [ -z "$network" ] || fail "the game used the network: $network"
    echo "$(wc -l <"$trace") file and network calls traced"
}

XDG_RUNTIME_DIR="$WORK_DIR/runtime" \
    traced_game "$WORK_DIR/trace-session.log" "$(id -un)" play_short_game "$GAME"
(unset XDG_RUNTIME_DIR; traced_game "$WORK_DIR/trace-unset.log" "$(id -un)" play_short_game "$GAME")
[ ! -e "/run/user/$(id -u nobody)" ] || fail "/run/user/$(id -u nobody) exists: nobody has a session"
traced_game "$WORK_DIR/trace-nobody.log" nobody play_without_boxes -u nobody \
    env -i DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
    "$WORK_DIR/tracnghiem"
echo "PASS: no write and no Internet socket, with and without XDG_RUNTIME_DIR, and as nobody"
