#!/usr/bin/env bash
# A short game with real pointer events: the window maps at its place, play shows the game,
# the right answer opens "Chính xác" (twice, the second click coming at once after the box
# closes), a wrong one "game over", and the exit picture ends the program with exit code 0.
# The one-question bank always draws that question, key b.
source "$(dirname "$0")/x11lib.sh"
GAME=$1

start_xvfb
WORK_DIR=$(mktemp -d)
write_test_bank "$WORK_DIR/DATA/data.bodecauhoi"
cd "$WORK_DIR"
"$GAME" &
GAME_PID=$!

win=$(wait_window index)
geometry=$(xdotool getwindowgeometry "$win")
grep -q 'Position: 248,44 ' <<<"$geometry" || fail "window not at 248,44: $geometry"
grep -q 'Geometry: 1002x608' <<<"$geometry" || fail "client area not 1002x608: $geometry"

click_at "$win" 850 73           # play
click_at "$win" 590 236          # answer B, right
box=$(wait_window "Chính xác")
press_key "$box" Return
wait_window_gone "Chính xác"

# Answer, close the box with Enter and click the same spot again, all within Qt's double-click
# interval (400 ms): the second press is a click of its own, and the one question is judged
# again. Nothing here waits longer than it must.
start=$(date +%s%N)
xdotool click 1
box=
for _ in $(seq 100); do
    box=$(xdotool search --onlyvisible --name '^Chính xác$' 2>/dev/null | head -n 1) || true
    [ -n "$box" ] && break
    sleep 0.01
done
[ -n "$box" ] || fail "the right answer opened no box"
xdotool windowfocus "$box" key Return click 1
echo "quick click: $((($(date +%s%N) - start) / 1000000)) ms from the first press to the second"
box=$(wait_window "Chính xác")
press_key "$box" Return
wait_window_gone "Chính xác"

click_at "$win" 590 104          # answer A, wrong
box=$(wait_window "game over")
press_key "$box" Return
wait_window_gone "game over"

click_at "$win" 850 165          # exit picture, back on the menu
expect_exit 0
echo "PASS: play, right answer, a quick click after the box, wrong answer, exit with code 0"
