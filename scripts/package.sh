#!/usr/bin/env bash
# Builds the Debian package and the portable archive and checks them: the desktop entry and the
# metainfo with their validators, the Debian package with lintian; then unpacks the Debian
# package into a temporary root, checks that this machine meets its dependencies, and starts the
# unpacked program offscreen on the packaged sample data, and the portable archive's program on
# the original dropped beside it: each must show its window and end on Ctrl+Q.
# The packages are left in $MOBSTAT_PACKAGE_DIR (default build-pkg/packages).
set -euo pipefail
cd "$(dirname "$0")/.."
MOBSTAT_WITH_PACKAGING=1 bash scripts/install-deps.sh
build=${MOBSTAT_PACKAGE_BUILD_DIR:-build-pkg}
out=$(realpath -m "${MOBSTAT_PACKAGE_DIR:-$build/packages}")

# Built as a Debian package build would be: Debian's optimisation and hardening flags.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
  -DMOBSTAT_TESTS=OFF -DMOBSTAT_BENCH=OFF -DMOBSTAT_WERROR=ON \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags"
cmake --build "$build"
rm -rf "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out"
deb=$(echo "$out"/*.deb)
archive=$(echo "$out"/*.tar.gz)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== validators"
dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work"/root/usr/share/applications/*.desktop
appstreamcli validate --no-net "$work"/root/usr/share/metainfo/*.metainfo.xml
echo "== lintian"
lintian --fail-on error,warning --display-info "$deb"

echo "== dependencies"
printf 'Source: check\n\nPackage: check\nArchitecture: any\n' >"$work/control"
if ! dpkg-checkbuilddeps -d "$(dpkg-deb -f "$deb" Depends)" "$work/control"; then
  echo "this machine does not meet the package's dependencies" >&2
  exit 1
fi

MOBSTAT_PROBE_PLUGINS=$(realpath "$build/test-plugins")
source tools/window_probe/probe.sh

echo "== unpacked Debian package on its sample"
expect_main_window "$work/root/usr/bin/quarn-mobstat" "$work/root/usr/share/quarn-mobstat/sample"

cli="$work/root/usr/bin/quarn-mobstat-cli"
if [ -e "$cli" ]; then
  echo "== unpacked command line on the packaged sample"
  "$cli" --version
  status=0
  "$cli" check "$work/root/usr/share/quarn-mobstat/sample/mob_stat_db.txt" >/dev/null || status=$?
  [ "$status" -le 1 ] || { echo "quarn-mobstat-cli check exited with $status" >&2; exit 1; }
fi

echo "== portable archive, the original beside the program"
mkdir "$work/portable"
tar -xzf "$archive" -C "$work/portable"
folder=$(echo "$work"/portable/*/)
cp "$folder/sample/mob_stat_db.txt" "$folder/"
expect_main_window "$folder/quarn-mobstat"

echo "packages: $deb $archive"
