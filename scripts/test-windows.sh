#!/usr/bin/env bash
# Cross-builds the toolkit-free core, the driver, the command line and their tests for 64-bit
# Windows with mingw-w64, warnings as errors, and runs every test under wine.
set -euo pipefail
cd "$(dirname "$0")/.."
MOBSTAT_WITH_WINDOWS=1 bash scripts/install-deps.sh
build=${MOBSTAT_WINDOWS_BUILD_DIR:-build-windows}
mkdir -p "$build"

# A wine prefix of this build's own, made before the build: finding the tests of each test
# program runs it.
export WINEPREFIX="$(cd "$build" && pwd)/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no .NET or browser engine to install
wineserver --kill >/dev/null 2>&1 || true  # one a run before left behind
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot --init >/dev/null 2>&1
  wineserver --wait  # the prefix is whole once its server has ended
fi
# One wine server for all the test programs, ended with this script.
wineserver --persistent
trap 'wineserver --kill >/dev/null 2>&1 || true' EXIT
# The first program of a server starts wine's services, which takes seconds: not in a test.
wine cmd.exe /c exit >/dev/null 2>&1

cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOBSTAT_WERROR=ON -DMOBSTAT_GUI=OFF -DMOBSTAT_BENCH=OFF \
  ${MOBSTAT_CMAKE_ARGS:-}
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

# No Qt for Windows is at hand here: the Qt binding and the desktop program are compiled for
# Windows against this machine's Qt headers, syntax only, so that no POSIX call and no error in
# their Windows branches goes unseen.
qt=/usr/include/x86_64-linux-gnu/qt6
ls src/gui/*.cpp src/desktop/*.cpp | xargs -P "$(nproc)" -I{} \
  x86_64-w64-mingw32-g++-posix -std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic -Werror \
  -Wno-attributes -DNOMINMAX -DWIN32_LEAN_AND_MEAN -DMOBSTAT_APP_ID='"org.quarn.mobstat"' \
  -Isrc -I"$qt" -I"$qt/QtCore" -I"$qt/QtGui" -I"$qt/QtWidgets" -I"$qt/QtNetwork" {}
echo "Qt binding: compiles for Windows (syntax)"
