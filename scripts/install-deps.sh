#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when some are missing; with the
# argument "bench", also those of the benchmarks. Runs apt-get directly as root, through sudo
# otherwise; without either it only lists what is missing.
set -euo pipefail

packages=(
    cmake g++ ninja-build pkg-config      # build
    qt6-base-dev qt6-base-dev-tools libgl-dev  # Qt 6 Widgets, uic/moc/rcc
    libicu-dev                            # the bank importer: encodings and NFC
    python3                               # makes the checker's test banks again, to compare
    fonts-dejavu-core fonts-dejavu-extra  # a sans-serif font with every Vietnamese letter
    libxcb1-dev                           # X11 event types: a window destroyed by another program
    xvfb xdotool strace                   # tests of the real binary on an X display
    dbus at-spi2-core python3-gi gir1.2-atspi-2.0  # screen-reader test over AT-SPI
    desktop-file-utils                    # checks the installed desktop entry
    shared-mime-info libglib2.0-bin libxml2-utils  # the bank file type: database, gio, xmllint
    clang-14 libclang-rt-14-dev           # libFuzzer for the loader's fuzz run
    dpkg-dev appstream                    # the Debian package: shared-library dependencies, metadata check
)
if [ "${1:-}" = bench ]; then
    packages+=(libbenchmark-dev hyperfine time)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    apt=(apt-get)
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    apt=(sudo apt-get)
else
    echo "Missing Debian packages (install them as root): ${missing[*]}" >&2
    exit 0
fi
export DEBIAN_FRONTEND=noninteractive
"${apt[@]}" update
"${apt[@]}" install -y --no-install-recommends "${missing[@]}"
