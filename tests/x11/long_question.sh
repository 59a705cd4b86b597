#!/usr/bin/env bash
# A question of 300 characters reads whole inside the question panel on a real display: the
# window is dumped with xwd once with a short question and once with the long one, and
# long_question.py compares the two.
source "$(dirname "$0")/x11lib.sh"
GAME=$1
HERE=$(cd "$(dirname "$0")" && pwd)

start_xvfb
WORK_DIR=$(mktemp -d)
cd "$WORK_DIR"
long=$(for _ in $(seq 19); do printf 'Câu hỏi rất dài '; done)   # 19 × 16 = 304 characters
printf '1\nThủ đô của Việt Nam là gì?\nA\nB\nC\nD\na\n' >short.bodecauhoi
printf '1\n%s?\nA\nB\nC\nD\na\n' "$long" >long.bodecauhoi

dump_game_screen() {  # $1: the bank, $2: the dump
    "$GAME" "$1" &
    GAME_PID=$!
    local win
    win=$(wait_window index)
    xdotool mousemove --window "$win" --sync 850 73 click 1   # play
    xdotool mousemove --window "$win" --sync 20 590           # off the answers
    sleep 0.5
    xwd -silent -id "$win" >"$2" || fail "xwd could not dump the window"
    kill "$GAME_PID"
    wait "$GAME_PID" || true
    GAME_PID=
}
dump_game_screen short.bodecauhoi short.xwd
dump_game_screen long.bodecauhoi long.xwd
/usr/bin/python3 "$HERE/long_question.py" short.xwd long.xwd
