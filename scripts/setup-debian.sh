#!/usr/bin/env bash
# Installs the Debian packages that are missing, and makes sure a decimal-comma locale exists
# for the locale test. Safe to run again.
#
#   scripts/setup-debian.sh          what building and testing everything needs
#   scripts/setup-debian.sh --build  only what building the two programs needs
set -euo pipefail

# Building the programs.
build_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libxxhash-dev rapidjson-dev
)

# Testing, benchmarks, fuzzing, the clang build and the layout check, the checks of the
# Debian package, and the icon images (rsvg-convert and icotool make them from the SVG).
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format clang-tidy
  locales
  dpkg-dev lintian desktop-file-utils appstream man-db bash-completion xvfb xauth xdotool
  librsvg2-bin icoutils
)
# The Windows cross build (cmake --preset windows), its GoogleTest sources, and wine for its
# tests: the package wine holds the wine and wineserver commands, wine64 the 64-bit loader they
# start (wine64 only recommends wine, and recommendations are not installed here).
# The Windows Installer package is built by wixl and read back by msiinfo (msitools).
windows_packages=(g++-mingw-w64-x86-64-posix googletest wine wine64 wixl msitools)
test_packages+=("${windows_packages[@]}")

packages=("${build_packages[@]}")
if [ "${1:-}" != "--build" ]; then
  packages+=("${test_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

[ "${1:-}" != "--build" ] || exit 0

# The number-format test converts a report under a locale whose decimal point is a comma.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "Generating locale de_DE.UTF-8"
  as_root localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
