#!/usr/bin/env bash
# Installs the Debian packages that scripts/test.sh needs, the build's and every program its
# tests run, when some are missing; with the argument "bench", also those of the benchmarks;
# with "fixtures", those of the fixture maker; with --list [bench|fixtures], prints the packages
# it would install on this system, one a line, and installs nothing. As root it runs apt-get
# itself; otherwise it runs it through sudo, which asks for your password when there is a
# terminal. When it cannot, it prints the exact command to run as root and fails, so that no
# build starts without them.
set -euo pipefail
source "$(dirname "$0")/privileges.sh"

packages=(
    cmake g++ ninja-build pkg-config      # build
    qt6-base-dev qt6-base-dev-tools libgl-dev  # Qt 6 Widgets, uic/moc/rcc
    libicu-dev                            # the bank importer: encodings and NFC
    libzip-dev libpugixml-dev             # Word, LibreOffice and Excel files: zip parts, XML
    qt6-l10n-tools                        # lrelease: the Vietnamese words of Qt's own dialogs
    python3 python3-minimal               # the test scripts, and /usr/bin/python3 itself
    fonts-dejavu-core fonts-dejavu-extra  # a sans-serif font with every Vietnamese letter
    libxcb1-dev                           # X11 event types: a window destroyed by another program
    xvfb xdotool xclip strace x11-apps    # tests of the real binary on an X display; xwd
    twm x11-utils                         # a window manager that draws a frame; xwininfo
    dbus dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0  # AT-SPI test, dbus-run-session
    desktop-file-utils                    # checks the installed desktop entry
    shared-mime-info libglib2.0-bin libxml2-utils  # the bank file type: database, gio, xmllint
    scdoc man-db                          # the manual pages: written in scdoc, checked with man
    dpkg-dev appstream lintian dpkg-repack  # the Debian package: dependencies, checks, restore
    binutils                              # readelf: the packaged programs' hardening
    apt mawk                              # apt-get and awk, which the scripts run
)
# The C++ layout check needs clang-format 14 exactly (later versions lay out some lines
# differently), and the fuzz run clang with libFuzzer: version 14 where the archive has it
# (Debian 12, Ubuntu 22.04 and 24.04). Elsewhere (Debian 13) the system's clang fuzzes and
# test.sh skips the layout check, which CI makes on Debian 12.
llvm14=(clang-14 libclang-rt-14-dev clang-format-14)
llvm=(clang libclang-rt-dev)
# "bench": the benchmarks' library and the programs bench/*.sh run. test.sh runs none of them.
bench=(libbenchmark-dev hyperfine time valgrind)
# "fixtures": what tests/authoring/fixtures/office/make_office.py imports to write the
# committed Word and Excel fixtures again. No test runs it.
fixtures=(python3-docx python3-openpyxl)

release=$(. /etc/os-release && echo "${ID:-}-${VERSION_ID:-}")
if [ "$release" = debian-12 ] || [ "$release" = ubuntu-22.04 ] || [ "$release" = ubuntu-24.04 ]; then
    packages+=("${llvm14[@]}")
else
    packages+=("${llvm[@]}")
fi
list=false
if [ "${1:-}" = --list ]; then
    list=true
    shift
fi
if [ "${1:-}" = bench ]; then
    packages+=("${bench[@]}")
elif [ "${1:-}" = fixtures ]; then
    packages+=("${fixtures[@]}")
elif [ -n "${1:-}" ]; then
    echo "usage: $0 [--list] [bench|fixtures]" >&2
    exit 2
fi
if "$list"; then
    printf '%s\n' "${packages[@]}"
    exit 0
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

install=(apt-get install -y --no-install-recommends "${missing[@]}")
explain() {
    echo "Install the missing Debian packages with" >&2
    echo "    $(root_command apt-get update) && $(root_command "${install[@]}")" >&2
    echo "then run $0 again." >&2
    exit 1
}
echo "Missing Debian packages: ${missing[*]}"
if ! can_be_root; then
    echo "Installing them needs root, or sudo with a terminal to ask for your password on." >&2
    explain
fi
as_root env DEBIAN_FRONTEND=noninteractive apt-get update || explain
as_root env DEBIAN_FRONTEND=noninteractive "${install[@]}" || explain
