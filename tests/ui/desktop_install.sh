#!/usr/bin/env bash
# The desktop entries of an installation under a folder with a space in its name (as
# /opt/trac nghiem): the project is configured for that prefix and its desktop entries are
# installed there; each must be valid, and GLib, which desktops use to start an entry, must read
# the whole program path from its Exec key, not a program cut at the space.
set -euo pipefail
source_dir=$1

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/trac nghiem"
cmake -S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_TESTING=OFF >"$work/configure.log" || { cat "$work/configure.log"; fail "configure"; }
cmake --install "$work/build" --component desktop >/dev/null
# GLib reads an entry only when its program is there: stand-ins for the programs, which the
# entries' component does not hold.
mkdir -p "$prefix/bin"
for program in tracnghiem tracnghiem-soande; do
    printf '#!/bin/sh\n' >"$prefix/bin/$program"
    chmod +x "$prefix/bin/$program"
done

for pair in vn.tracnghiem.TracNghiem:tracnghiem vn.tracnghiem.SoanDe:tracnghiem-soande; do
    entry="$prefix/share/applications/${pair%%:*}.desktop"
    program="$prefix/bin/${pair#*:}"
    [ -f "$entry" ] || fail "no desktop entry installed at $entry"
    desktop-file-validate "$entry" || fail "$entry is not valid: $(grep '^Exec=' "$entry")"
    read_back=$(/usr/bin/python3 -c '
import sys
import gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib
# GLib loads an entry only when the program its Exec key names is there.
try:
    info = Gio.DesktopAppInfo.new_from_filename(sys.argv[1])
except TypeError:
    info = None
print(GLib.shell_parse_argv(info.get_commandline())[1][0] if info else "(not read)")' "$entry")
    [ "$read_back" = "$program" ] ||
        fail "${pair%%:*}: GLib reads the program '$read_back' from '$(grep '^Exec=' "$entry")'"
done
grep -qx "Path=$prefix/share/tracnghiem" "$prefix/share/applications/vn.tracnghiem.TracNghiem.desktop" ||
    fail "the game's entry does not start it in its bank folder"
echo "PASS: under '$prefix' both desktop entries are valid and name their program whole"
