#!/usr/bin/env bash
# The game's command line on a real display: a bank named as the argument is played from any
# folder; Qt's own options and the scaling variables change nothing of the fixed window (an
# option is refused in the error box, and OK opens the menu at its place and size).
source "$(dirname "$0")/x11lib.sh"
GAME=$1

start_xvfb
WORK_DIR=$(mktemp -d)
write_test_bank "$WORK_DIR/lop10a/lop 10a.bodecauhoi"
cd "$WORK_DIR"   # no DATA folder here

expect_window_in_place() {
    local geometry
    geometry=$(xdotool getwindowgeometry "$1")
    grep -q 'Position: 248,44 ' <<<"$geometry" || fail "$2: window not at 248,44: $geometry"
    grep -q 'Geometry: 1002x608' <<<"$geometry" || fail "$2: client area not 1002x608: $geometry"
}

# A bank named on the command line, with a space in its name, is played.
QT_SCALE_FACTOR=2 QT_SCREEN_SCALE_FACTORS=3 QT_AUTO_SCREEN_SCALE_FACTOR=1 \
    "$GAME" "lop10a/lop 10a.bodecauhoi" &
GAME_PID=$!
win=$(wait_window index)
window_exists tracnghiem && fail "the named bank gave an error box"
expect_window_in_place "$win" "scaling variables"
click_at "$win" 850 73    # play
click_at "$win" 590 236   # answer B, right in that bank
box=$(wait_window "Chính xác")
press_key "$box" Return
wait_window_gone "Chính xác"
click_at "$win" 850 517   # back to the menu
click_at "$win" 850 165   # exit
expect_exit 0

# Qt's "-geometry" is an option the game does not have: the error box, then the menu as always.
"$GAME" -geometry 400x300+0+0 &
GAME_PID=$!
box=$(wait_window tracnghiem)
press_key "$box" Return
win=$(wait_window index)
expect_window_in_place "$win" "-geometry"
click_at "$win" 850 165   # exit
expect_exit 0
echo "PASS: a named bank plays; options and scaling variables leave the window as it is"
