#!/usr/bin/env bash
# The editor on a terminal: --help and --version answer in Vietnamese on standard output with
# code 0 and need no display; with no display, or one that does not answer, the editor says so
# in one Vietnamese line and ends with code 1 instead of aborting; a wrong option gets code 2.
set -u
EDITOR=$1
WORK_DIR=$(mktemp -d)
trap 'rm -rf "$WORK_DIR"' EXIT
cd "$WORK_DIR" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run NAME EXPECTED_CODE ENV_AND_ARGS...: runs the editor without a display, keeping its
# outputs in NAME.out and NAME.err.
run() {
    local name=$1 expected=$2 code=0
    shift 2
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$@" >"$name.out" 2>"$name.err" \
        || code=$?
    [ "$code" -eq "$expected" ] || fail "$name: exit code $code, expected $expected: $(cat "$name.err")"
}

for option in --help -h; do
    run "help$option" 0 "$EDITOR" "$option" some-file
    grep -q '^Cách dùng: tracnghiem-soande \[TỆP\]$' "help$option.out" \
        || fail "$option: no usage line: $(cat "help$option.out")"
    grep -q -- '--version' "help$option.out" || fail "$option: --version not explained"
    [ -s "help$option.err" ] && fail "$option: wrote to standard error: $(cat "help$option.err")"
done

run version 0 "$EDITOR" --version
[ "$(head -n 1 version.out)" = "tracnghiem-soande $2" ] || fail "--version: $(cat version.out)"
[ "$(wc -l <version.out)" -eq 2 ] || fail "--version: not two lines: $(cat version.out)"

no_display_line() {
    [ "$(wc -l <"$1.err")" -eq 1 ] && grep -q '^tracnghiem-soande: .*màn hình đồ họa.*DISPLAY' "$1.err" \
        || fail "$1: not the one line about the display: $(cat "$1.err")"
    [ -s "$1.out" ] && fail "$1: wrote to standard output: $(cat "$1.out")"
    ls core* 2>/dev/null && fail "$1: a core dump was left"
}
run no_display 1 "$EDITOR"
no_display_line no_display
# After "--", "--help" is a file name: the editor wants a window for it.
run help_as_file 1 "$EDITOR" -- --help
no_display_line help_as_file
# A display that is named but does not answer ends the same way.
run silent_display 1 DISPLAY=:65000 QT_QPA_PLATFORM=xcb "$EDITOR"
no_display_line silent_display

run wrong_option 2 "$EDITOR" --khong-co
grep -q 'không có tùy chọn "--khong-co"' wrong_option.err && grep -q -- "--help" wrong_option.err \
    || fail "wrong option: $(cat wrong_option.err)"

[ "$failures" -eq 0 ] && echo "PASS: help, version, no display and wrong option"
exit $((failures > 0))
