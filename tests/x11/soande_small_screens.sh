#!/usr/bin/env bash
# The editor on the screens of school laptops, 1024x600 and 1366x768, with a file whose import
# note is long: the whole window lies on the screen, and so does its open dialog (Ctrl+O), shown
# on a folder with a file of each kind the editor opens. A screenshot of each is kept in SHOTS
# (the second argument) when one is given, to look at: soande-SCREEN.png and
# soande-open-SCREEN.png.
source "$(dirname "$0")/x11lib.sh"
EDITOR=$1
SHOTS=${2:-}
HERE=$(cd "$(dirname "$0")" && pwd)
export QT_QPA_PLATFORM=xcb

WORK_DIR=$(mktemp -d)
export XDG_DATA_HOME="$WORK_DIR/.data"   # no crash-recovery copy of another run is offered
export XDG_CONFIG_HOME="$WORK_DIR/.config" # the file dialog's sizes of another run are not kept
# A question with three answers and one with a key that is no letter: the note has work to list.
printf '2\nThủ đô của Việt Nam là thành phố nào?\nHuế\nHà Nội\nĐà Nẵng\nb\nCâu hai?\nMột\nHai\nBa\nBốn\nx\n' \
    >"$WORK_DIR/lop10a.bodecauhoi"
mkdir "$WORK_DIR/Lớp 10A"
printf 'Câu 1. Thủ đô của Việt Nam?\nA. Hà Nội\nB. Huế\nC. Đà Nẵng\nD. Vinh\nĐáp án: A\n' >"$WORK_DIR/de-thi.txt"
printf 'Câu hỏi;A;B;C;D;Đáp án\n' >"$WORK_DIR/bang-tinh.csv"
head -c 2300000 /dev/zero >"$WORK_DIR/anh-minh-hoa.png"
office="$HERE/../authoring/fixtures/office"
cp "$office/exam.docx" "$WORK_DIR/de-kiem-tra.docx"
cp "$office/exam.xlsx" "$WORK_DIR/bang-diem.xlsx"
cp "$office/exam.odt" "$WORK_DIR/bai-tap.odt"
cp "$office/exam.ods" "$WORK_DIR/cau-hoi.ods"
touch -d '2026-12-05 08:30' "$WORK_DIR"/* # a date in December, which English writes "Dec"
cd "$WORK_DIR"

# Dumps the window $1 into SHOTS/$2.png when SHOTS is given.
shoot() {
    [ -n "$SHOTS" ] || return 0
    mkdir -p "$SHOTS"
    xwd -silent -id "$1" >"$WORK_DIR/shot.xwd" || fail "xwd could not dump the window"
    (cd "$HERE" && /usr/bin/python3 xwd_to_png.py "$WORK_DIR/shot.xwd" "$SHOTS/$2.png")
}

# Fails unless the window $2 lies wholly on the screen $1 (WIDTHxHEIGHT).
on_screen() {
    local geometry x y width height
    geometry=$(xdotool getwindowgeometry "$2")
    read -r x y < <(sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p' <<<"$geometry")
    read -r width height < <(sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p' <<<"$geometry")
    [ $((x + width)) -le "${1%x*}" ] && [ $((y + height)) -le "${1#*x}" ] ||
        fail "$1: the window leaves the screen: $geometry"
}

for screen in 1024x600 1366x768; do
    start_xvfb "$screen"
    "$EDITOR" lop10a.bodecauhoi &
    GAME_PID=$!
    win=$(wait_window 'lop10a.bodecauhoi — Soạn đề trắc nghiệm')
    sleep 0.5   # the layout settles after the first frame
    on_screen "$screen" "$win"
    shoot "$win" "soande-$screen"
    xdotool windowfocus --sync "$win"
    xdotool key --clearmodifiers ctrl+o
    dialog=$(wait_window 'Mở ngân hàng câu hỏi')
    sleep 1     # the folder is listed from another thread
    on_screen "$screen" "$dialog"
    shoot "$dialog" "soande-open-$screen"
    xdotool windowfocus --sync "$dialog"
    xdotool key Escape
    wait_window_gone 'Mở ngân hàng câu hỏi'
    xdotool windowfocus --sync "$win"
    xdotool key --clearmodifiers ctrl+q
    expect_exit 0
    kill "$XVFB_PID"
    wait "$XVFB_PID" || true
    XVFB_PID=
done
echo "PASS: the editor and its open dialog lie on 1024x600 and 1366x768 screens"
