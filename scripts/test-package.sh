#!/usr/bin/env bash
# Builds the Debian package, checks its metadata, installs it on this machine (as root or with
# sudo; otherwise stops after building), checks the installed files and starts the installed
# game from its desktop entry's folder on a private X display, then leaves it through its exit
# picture.
set -euo pipefail
cd "$(dirname "$0")/.."
source tests/x11/x11lib.sh

build=build/package
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DBUILD_TESTING=OFF -DTRACNGHIEM_WERROR=ON
cmake --build "$build"
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/tracnghiem_*.deb)
echo "== $deb"
dpkg-deb --field "$deb" Package Version Depends

appstreamcli validate --no-net ui/vn.tracnghiem.TracNghiem.metainfo.xml

if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo=(sudo)
else
    echo "== not root: the package is built but not installed"
    exit 0
fi
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y "./$deb"

desktop=/usr/share/applications/vn.tracnghiem.TracNghiem.desktop
for file in /usr/bin/tracnghiem /usr/bin/tracnghiem-kiemtra \
    /usr/share/tracnghiem/DATA/data.bodecauhoi "$desktop" \
    /usr/share/metainfo/vn.tracnghiem.TracNghiem.metainfo.xml \
    /usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/tracnghiem.png; do
    [ -f "$file" ] || fail "$file is not installed"
done
desktop-file-validate "$desktop"

# Start the game the way a menu does: in the entry's Path, with its Exec line.
folder=$(sed -n 's/^Path=//p' "$desktop")
command=$(sed -n 's/^Exec=//p' "$desktop")
cd "$folder"
tracnghiem-kiemtra >/dev/null || fail "the installed sample bank does not check clean"
start_xvfb
$command &
GAME_PID=$!
win=$(wait_window index)
window_exists tracnghiem && fail "the installed game reported an error"
xdotool mousemove --window "$win" --sync 850 165 click 1   # exit picture
expect_exit 0
echo "PASS: the package installs, and the installed game starts from its menu entry and exits"
