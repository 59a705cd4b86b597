#!/usr/bin/env bash
# A short game with real pointer events: the window maps at its place, play shows the game,
# the right answer opens "Chính xác", a wrong one "game over", and the exit picture ends the
# program with exit code 0. The one-question bank always draws that question, key b.
source "$(dirname "$0")/x11lib.sh"
GAME=$1

start_xvfb
WORK_DIR=$(mktemp -d)
mkdir "$WORK_DIR/DATA"
printf '1\nCâu hỏi thử?\nSai A\nĐúng B\nSai C\nSai D\nb\n' >"$WORK_DIR/DATA/data.bodecauhoi"
cd "$WORK_DIR"
"$GAME" &
GAME_PID=$!

win=$(wait_window index)
geometry=$(xdotool getwindowgeometry "$win")
grep -q 'Position: 248,44 ' <<<"$geometry" || fail "window not at 248,44: $geometry"
grep -q 'Geometry: 1002x608' <<<"$geometry" || fail "client area not 1002x608: $geometry"

click_at() {  # window-relative coordinates
    xdotool mousemove --window "$win" --sync "$1" "$2" click 1
}

click_at 850 73                  # play
click_at 590 236                 # answer B, right
box=$(wait_window "Chính xác")
press_key "$box" Return
for _ in $(seq 50); do window_exists "Chính xác" || break; sleep 0.1; done
window_exists "Chính xác" && fail "Enter did not close the box"

click_at 590 104                 # answer A, wrong
box=$(wait_window "game over")
press_key "$box" Return
for _ in $(seq 50); do window_exists "game over" || break; sleep 0.1; done

click_at 850 165                 # exit picture, back on the menu
expect_exit 0
echo "PASS: play, right answer, wrong answer, exit with code 0"
