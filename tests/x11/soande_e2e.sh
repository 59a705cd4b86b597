#!/usr/bin/env bash
# The bank editor with real key events: a new bank, a question and its four answers entered
# (Enter moves to the next field), B chosen as the right answer with Alt+B, Ctrl+S through the
# save dialog; the checker then passes the saved file with exit 0, and the file holds exactly
# the clean bank.
#
# The texts go in through the clipboard of the test's own display (xclip) and Ctrl+V, and each
# field is read back through it (Ctrl+A, Ctrl+C) before the next: `xdotool type` makes up a key
# for each letter the keyboard lacks (ủ, ả, ẵ) and drops some on a busy machine.
source "$(dirname "$0")/x11lib.sh"
EDITOR=$1
CHECKER=$2
export QT_QPA_PLATFORM=xcb

# Puts $1 on the clipboard, served by an xclip of ours until another client takes the
# clipboard; waits until the clipboard is that xclip's (it offers one type of text only,
# the editor offers several) and holds exactly $1.
offer_text() {
    printf '%s' "$1" | xclip -selection clipboard -quiet -i >/dev/null 2>&1 &
    OFFER_PID=$!
    for _ in $(seq 200); do
        if [ "$(xclip -selection clipboard -o -t TARGETS 2>/dev/null)" = $'TARGETS\nUTF8_STRING' ] &&
            [ "$(xclip -selection clipboard -o 2>/dev/null)" = "$1" ]; then
            return 0
        fi
        sleep 0.1
    done
    fail "the clipboard did not take '$1'"
}

# Pastes $1 into the field that has the focus and checks that the field holds exactly $1: the
# field is selected and copied, which ends our xclip, so the clipboard then holds the field.
paste_and_check() {
    offer_text "$1"
    xdotool key --clearmodifiers ctrl+v ctrl+a ctrl+c
    for _ in $(seq 200); do
        kill -0 "$OFFER_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$OFFER_PID" 2>/dev/null && fail "the editor copied nothing after pasting '$1'"
    wait "$OFFER_PID" || true
    local field
    field=$(xclip -selection clipboard -o 2>/dev/null) || true
    [ "$field" = "$1" ] || fail "the field holds '$field', not '$1'"
}

start_xvfb
WORK_DIR=$(mktemp -d)
export XDG_DATA_HOME="$WORK_DIR/data"   # no crash-recovery copy of another run is offered
export XDG_CONFIG_HOME="$WORK_DIR/config"  # nor the save dialog's state of another run
cd "$WORK_DIR"
"$EDITOR" &
GAME_PID=$!

win=$(wait_window 'Ngân hàng câu hỏi mới — Soạn đề trắc nghiệm')
xdotool windowfocus --sync "$win"
for text in 'Thủ đô của Việt Nam là thành phố nào?' 'Huế' 'Hà Nội' 'Đà Nẵng' 'Hải Phòng'; do
    paste_and_check "$text"
    xdotool key Return
done
# Alt+B chooses at once: the Ctrl+S right after it saves B.
xdotool key --clearmodifiers alt+b ctrl+s

dialog=$(wait_window 'Lưu ngân hàng câu hỏi')
xdotool windowfocus --sync "$dialog"
offer_text "$WORK_DIR/lop10a.bodecauhoi"
xdotool key --clearmodifiers ctrl+a ctrl+v Return

wait_window 'lop10a.bodecauhoi — Soạn đề trắc nghiệm' >/dev/null
kill "$OFFER_PID" 2>/dev/null || true
expected=$'1\nThủ đô của Việt Nam là thành phố nào?\nHuế\nHà Nội\nĐà Nẵng\nHải Phòng\nb'
[ "$(cat "$WORK_DIR/lop10a.bodecauhoi")" = "$expected" ] ||
    fail "saved bank differs: $(cat -A "$WORK_DIR/lop10a.bodecauhoi")"
"$CHECKER" "$WORK_DIR/lop10a.bodecauhoi" || fail "the checker found problems (exit $?)"

xdotool windowfocus --sync "$win"
xdotool key --clearmodifiers ctrl+q
expect_exit 0
echo "PASS: entered a question and its answers, chose B, saved through the dialog; the checker passes the bank"
