#!/usr/bin/env bash
# The package test. Builds the Debian package with Debian's build flags and checks it without
# touching the system: lintian at --pedantic --info, where any tag that the package does not
# override fails the test; the files the package must hold; the hardening of its programs; its
# desktop entry and AppStream metadata; and its sample bank, with its own checker.
#
# With --install, or in CI (CI=true), it then installs exactly the package just built, checks
# that every installed file is the packaged one, starts the installed game from its menu entry
# on a private X display, plays a short game with it, and at the end, whether the test passed or
# failed, removes the package again, or reinstalls the version that was there before.
set -euo pipefail
cd "$(dirname "$0")/.."
source tests/x11/x11lib.sh
source scripts/privileges.sh

case "${1:-}" in
--install) install=true ;;
"") install=$([ "${CI:-}" = true ] && echo true || echo false) ;;
*)
    echo "usage: $0 [--install]" >&2
    exit 2
    ;;
esac

# Debian's build flags (dpkg-buildflags): -O2 -g, fortified functions, the stack protector,
# format checks, read-only relocations bound at start-up; GCC builds PIE on Debian by default.
# The date of the changelog's latest entry dates the manual pages, as dpkg-buildpackage does.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l packaging/changelog -S Timestamp)
export SOURCE_DATE_EPOCH
build=build/package
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
    -DBUILD_TESTING=OFF -DTRACNGHIEM_WERROR=ON \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build "$build"
rm -f "$build"/tracnghiem_*.deb
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/tracnghiem_*.deb)
echo "== $deb"
dpkg-deb --field "$deb" Package Version Section Maintainer Depends

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== lintian"
# lintian leaves a cache file in its temporary folder: a private one goes with $work.
mkdir "$work/tmp"
TMPDIR="$work/tmp" lintian --pedantic --info --fail-on error,warning,info,pedantic "$deb"
root="$work/root"
dpkg-deb -x "$deb" "$root"

desktop=usr/share/applications/vn.tracnghiem.TracNghiem.desktop
editor_desktop=usr/share/applications/vn.tracnghiem.SoanDe.desktop
programs=(usr/bin/tracnghiem usr/bin/tracnghiem-kiemtra usr/bin/tracnghiem-soande)
for file in "${programs[@]}" usr/share/tracnghiem/DATA/data.bodecauhoi "$desktop" \
    "$editor_desktop" usr/share/metainfo/vn.tracnghiem.TracNghiem.metainfo.xml \
    usr/share/mime/packages/vn.tracnghiem.TracNghiem.xml \
    usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/tracnghiem{,-soande}.png \
    usr/share/man/{,vi/}man1/{tracnghiem,tracnghiem-kiemtra,tracnghiem-soande}.1.gz \
    usr/share/doc/tracnghiem/{copyright,changelog.Debian.gz}; do
    [ -f "$root/$file" ] || fail "the package does not hold /$file"
done
for program in "${programs[@]}"; do
    elf=$(LC_ALL=C readelf --wide --file-header --dynamic --program-headers --notes --dyn-syms \
        "$root/$program")
    grep -q 'Type: *DYN' <<<"$elf" || fail "/$program is not position-independent"
    grep -q 'GNU_RELRO' <<<"$elf" || fail "/$program has no read-only relocations"
    grep -qE 'BIND_NOW|FLAGS.*NOW' <<<"$elf" || fail "/$program does not bind at start-up"
    grep -q 'NT_GNU_BUILD_ID' <<<"$elf" || fail "/$program has no build ID"
    grep -q '__stack_chk_fail' <<<"$elf" || fail "/$program has no stack protector"
    grep -q '__[a-z]*_chk' <<<"$elf" || fail "/$program calls no fortified function"
    [ -z "$(LC_ALL=C readelf --section-headers "$root/$program" | grep -E ' \.(symtab|debug_)')" ] ||
        fail "/$program is not stripped"
done
desktop-file-validate "$root/$desktop" "$root/$editor_desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/vn.tracnghiem.TracNghiem.metainfo.xml"
"$root/usr/bin/tracnghiem-kiemtra" "$root/usr/share/tracnghiem/DATA/data.bodecauhoi" ||
    fail "the packaged sample bank does not check clean"
echo "== the package holds its files, hardened and stripped programs, valid metadata and a clean bank"

if [ "$install" != true ]; then
    echo "PASS: the package is built and checked; run $0 --install to install and try it"
    exit 0
fi

echo "== install"
if ! can_be_root; then
    echo "Installing the package needs root, or sudo with a terminal to ask for your password on." >&2
    echo "Run $0 without --install to check the package without installing it." >&2
    exit 1
fi
# What was there before: the installed version is saved as a package to put back at the end,
# and the list of installed packages tells which ones apt adds for the package's dependencies.
previous=
if dpkg-query -W -f='${db:Status-Abbrev}' tracnghiem 2>/dev/null | grep -q '^ii'; then
    mkdir "$work/previous"
    (cd "$work/previous" && as_root dpkg-repack tracnghiem >/dev/null)
    previous=$(ls "$work"/previous/tracnghiem_*.deb)
    echo "== tracnghiem $(dpkg-query -W -f='${Version}' tracnghiem) is installed; it is put back at the end"
fi
packages_before=$(dpkg-query -W -f='${Package}\n' | sort)

# Runs on exit, passed or failed: ends the game and the display, then leaves the system's
# packages as they were.
restore_system() {
    local status=$? keep_work=false
    stop_all
    if [ -n "$previous" ]; then
        if as_root dpkg -i "$previous" >/dev/null; then
            echo "== put back the tracnghiem that was installed before"
        else
            echo "FAIL: could not put back the tracnghiem installed before, saved in $previous" >&2
            status=1
            keep_work=true
        fi
    elif as_root dpkg --purge tracnghiem >/dev/null; then
        echo "== removed tracnghiem again"
    else
        echo "FAIL: could not remove tracnghiem" >&2
        status=1
    fi
    local added
    added=$(dpkg-query -W -f='${Package}\n' | sort | comm -13 <(echo "$packages_before") - || true)
    if [ -n "$added" ]; then
        # shellcheck disable=SC2086 # one package name per word
        if as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y $added >/dev/null; then
            echo "== removed what apt installed for it:" $added
        else
            echo "FAIL: could not remove what apt installed for it:" $added >&2
            status=1
        fi
    fi
    # The saved package stays when it could not be put back.
    "$keep_work" || rm -rf "$work"
    exit "$status"
}
trap restore_system EXIT
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --reinstall "./$deb"

# Every file is the packaged one, not a copy left from an earlier install.
while IFS= read -r file; do
    cmp -s "$root/$file" "/$file" || fail "/$file is not the file in $deb"
done < <(cd "$root" && find . -type f | sed 's|^\./||')
for page in tracnghiem tracnghiem-kiemtra; do
    man -w "$page" >/dev/null || fail "man finds no page for $page"
    [[ "$(man -L vi -w "$page")" == */vi/* ]] || fail "man finds no Vietnamese page for $page"
done

# Start the game the way a menu does: in the entry's Path, with its Exec line less its field
# codes (a menu entry started without a file passes none).
folder=$(sed -n 's/^Path=//p' "/$desktop")
read -r -a command <<<"$(sed -n 's/^Exec=//p' "/$desktop" | sed 's/ *%[fFuU]//g')"
[ "$(command -v "${command[0]}")" = /usr/bin/tracnghiem ] ||
    fail "the menu entry starts ${command[0]}, not /usr/bin/tracnghiem"
[ -d "$folder" ] || fail "the menu entry's folder $folder does not exist"
(cd "$folder" && tracnghiem-kiemtra >/dev/null) || fail "the installed sample bank does not check clean"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb
start_xvfb
trap restore_system EXIT   # start_xvfb set its own; restore_system stops the display too
(cd "$folder" && exec "${command[@]}") &
GAME_PID=$!
win=$(wait_window index)
window_exists tracnghiem && fail "the installed game reported an error"
click_at "$win" 850 165   # exit picture
expect_exit 0
echo "== the installed game starts from its menu entry and exits"

# A short game with the installed program, on the one-question test bank.
write_test_bank "$work/game/DATA/data.bodecauhoi"
(cd "$work/game" && exec tracnghiem) &
GAME_PID=$!
play_short_game "$(wait_window index)"
expect_exit 0
echo "PASS: the package installs exactly as built, and the installed game starts from its menu entry and plays"
