#!/usr/bin/env bash
# The program ends cleanly however it is ended: with no display it prints one line and exits
# with code 1 instead of aborting, and when another program destroys its window (xdotool
# windowclose, a "force close") it ends with code 0 like any close.
source "$(dirname "$0")/x11lib.sh"
GAME=$1

WORK_DIR=$(mktemp -d)
write_test_bank "$WORK_DIR/DATA/data.bodecauhoi"
cd "$WORK_DIR"

code=0
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$GAME" >out.txt 2>err.txt || code=$?
[ "$code" -eq 1 ] || fail "with no display: exit code $code, expected 1"
[ "$(wc -l <err.txt)" -eq 1 ] || fail "with no display, not one line: $(cat err.txt)"
grep -q 'màn hình' err.txt || fail "with no display: $(cat err.txt)"
ls core* 2>/dev/null && fail "with no display: a core dump was left"

start_xvfb
"$GAME" &
GAME_PID=$!
win=$(wait_window index)
xdotool windowclose "$win"
expect_exit 0
echo "PASS: no display gives one line and code 1; a destroyed window ends with code 0"
