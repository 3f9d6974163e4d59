#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (with sudo when not root).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config python3
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgl-dev fonts-ipafont-gothic librsvg2-bin gzip
  qt6-translations-l10n
)
if [ "${MOBSTAT_WITH_FORMAT:-0}" = 1 ]; then
  packages+=(clang-format)
fi
# Building and checking the packages: CPack's dependency scan, the validators, lintian.
if [ "${MOBSTAT_WITH_PACKAGING:-0}" = 1 ]; then
  packages+=(dpkg-dev file lintian desktop-file-utils appstream man-db)
fi
# A screen without a display, a window manager and the tools to look at the real window.
if [ "${MOBSTAT_WITH_SCREEN:-0}" = 1 ]; then
  packages+=(xvfb openbox x11-apps xdotool imagemagick)
fi
if [ "${MOBSTAT_WITH_WINDOWS:-0}" = 1 ]; then
  # The cross-build for Windows and wine to run its tests (scripts/test-windows.sh).
  packages+=(g++-mingw-w64-x86-64 wine wine64 googletest)
fi
if [ "${MOBSTAT_WITH_FUZZ:-0}" = 1 ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
