#!/usr/bin/env bash
# The bank editor with real key events: a new bank, a question and its four answers typed in
# (Enter moves to the next field), B chosen as the right answer with Alt+B, Ctrl+S through the
# save dialog; the checker then passes the saved file with exit 0, and the file holds exactly
# the clean bank.
source "$(dirname "$0")/x11lib.sh"
EDITOR=$1
CHECKER=$2
export QT_QPA_PLATFORM=xcb

start_xvfb
WORK_DIR=$(mktemp -d)
cd "$WORK_DIR"
"$EDITOR" &
GAME_PID=$!

win=$(wait_window 'Ngân hàng câu hỏi mới — Soạn đề trắc nghiệm')
xdotool windowfocus --sync "$win"
for text in 'Thủ đô của Việt Nam là thành phố nào?' 'Huế' 'Hà Nội' 'Đà Nẵng' 'Hải Phòng'; do
    xdotool type --delay 120 "$text"
    xdotool key Return
done
xdotool key --clearmodifiers alt+b
sleep 1                          # the radio button's animated click, on a busy machine too
xdotool key --clearmodifiers ctrl+s

dialog=$(wait_window 'Lưu ngân hàng câu hỏi')
xdotool windowfocus --sync "$dialog"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 10 "$WORK_DIR/lop10a.bodecauhoi"
xdotool key Return

wait_window 'lop10a.bodecauhoi — Soạn đề trắc nghiệm' >/dev/null
expected=$'1\nThủ đô của Việt Nam là thành phố nào?\nHuế\nHà Nội\nĐà Nẵng\nHải Phòng\nb'
[ "$(cat "$WORK_DIR/lop10a.bodecauhoi")" = "$expected" ] ||
    fail "saved bank differs: $(cat -A "$WORK_DIR/lop10a.bodecauhoi")"
"$CHECKER" "$WORK_DIR/lop10a.bodecauhoi" || fail "the checker found problems (exit $?)"

xdotool windowfocus --sync "$win"
xdotool key --clearmodifiers ctrl+q
expect_exit 0
echo "PASS: typed a question, chose B, saved through the dialog; the checker passes the bank"
