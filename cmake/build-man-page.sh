#!/bin/sh
# build-man-page.sh SCDOC SOURCE PAGE.gz: turns the scdoc source into a manual page compressed
# for Debian (gzip -9, no name or time stamp), and fails on any warning that man gives for the
# page, the check lintian makes. scdoc dates the page from SOURCE_DATE_EPOCH when it is set.
set -eu
scdoc=$1
source=$2
page=$3
roff=${page%.gz}
mkdir -p "$(dirname "$page")"
"$scdoc" <"$source" >"$roff"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=120 man --warnings -E UTF-8 -l -Tutf8 -Z "$roff" 2>&1 >/dev/null) ||
    true
if [ -n "$warnings" ]; then
    printf '%s: man warns:\n%s\n' "$source" "$warnings" >&2
    rm -f "$roff"
    exit 1
fi
gzip -9nf "$roff"
