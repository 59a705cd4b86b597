#!/usr/bin/env bash
# The game's place on the desktop, from the build: the desktop entry is valid and opens bank
# files (MimeType, Exec with %f), and with the shared-mime-info package file a *.bodecauhoi
# file is recognised as a question bank, a kind of plain text.
set -euo pipefail
entry=$1      # the configured vn.tracnghiem.TracNghiem.desktop
mime=$2       # vn.tracnghiem.TracNghiem.mime.xml

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

desktop-file-validate "$entry" || fail "the desktop entry is not valid"
grep -qx 'MimeType=application/x-bodecauhoi;' "$entry" || fail "the entry opens no bank files"
grep -qE '^Exec=.*/tracnghiem %f$' "$entry" || fail "the entry does not pass the file to the game"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/share/mime/packages" "$work/home"
cp "$mime" "$work/share/mime/packages/vn.tracnghiem.TracNghiem.xml"
update-mime-database "$work/share/mime"
printf '1\nCâu hỏi?\nA\nB\nC\nD\na\n' >"$work/lop10a.bodecauhoi"
type=$(XDG_DATA_DIRS="$work/share" XDG_DATA_HOME="$work/home" \
    gio info -a standard::content-type "$work/lop10a.bodecauhoi" |
    sed -n 's/^ *standard::content-type: //p')
[ "$type" = application/x-bodecauhoi ] || fail "lop10a.bodecauhoi is seen as '$type'"
parent=$(xmllint --xpath 'string(//*[local-name()="sub-class-of"]/@type)' "$mime")
[ "$parent" = text/plain ] || fail "the bank type is not a kind of text/plain"
echo "PASS: the desktop entry opens *.bodecauhoi files, recognised as question banks"
