#!/usr/bin/env bash
# install_test.sh CMAKE BUILD_DIR SOURCE_DIR: installs the build into temporary prefixes and
# starts the installed programs as users would.
set -euo pipefail
cmake=$1 build=$2 source=$3
MOBSTAT_PROBE_PLUGINS=$build/test-plugins
source "$source/tools/window_probe/probe.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

"$cmake" --install "$build" --prefix "$work/usr" >/dev/null
"$cmake" --install "$build" --prefix "$work/portable" --component portable >/dev/null

echo "== the default layout holds the program and its data"
for file in bin/quarn-mobstat \
  share/applications/org.quarn.mobstat.desktop \
  share/metainfo/org.quarn.mobstat.metainfo.xml \
  share/icons/hicolor/scalable/apps/org.quarn.mobstat.svg \
  share/icons/hicolor/16x16/apps/org.quarn.mobstat.png \
  share/icons/hicolor/256x256/apps/org.quarn.mobstat.png \
  share/man/man1/quarn-mobstat.1.gz \
  share/man/ja/man1/quarn-mobstat.1.gz \
  share/doc/quarn-mobstat/copyright \
  share/doc/quarn-mobstat/changelog.Debian.gz; do
  [ -f "$work/usr/$file" ] || fail "not installed: $file"
done
# The sample data is the users' format: installed byte for byte.
cmp "$source/data/mob_stat_db.txt" "$work/usr/share/quarn-mobstat/sample/mob_stat_db.txt" ||
  fail "sample original changed"
cmp "$source/data/edit/mob_stat_db.txt" "$work/usr/share/quarn-mobstat/sample/edit/mob_stat_db.txt" ||
  fail "sample edit data changed"
# The portable layout is not part of a plain install.
[ ! -e "$work/usr/sample" ] && [ ! -e "$work/usr/quarn-mobstat" ] || fail "portable files in the default layout"

echo "== the installed program on the installed sample"
expect_main_window "$work/usr/bin/quarn-mobstat" "$work/usr/share/quarn-mobstat/sample" || fail "installed program"

echo "== the portable program with the original dropped beside it"
[ -x "$work/portable/quarn-mobstat" ] || fail "portable program missing"
[ -f "$work/portable/README.txt" ] || fail "portable README missing"
seen=$(probe "$work/portable/quarn-mobstat") || true
echo "$seen"
# Without the data beside it and no folder remembered, it asks for the folder; a cancel ends with
# the box of a missing file.
grep -qx "folder dialog 原本データ mob_stat_db.txt のあるフォルダを選んでください" <<<"$seen" ||
  fail "no folder dialog without the original data"
grep -qx "message ファイルオープンエラー | プログラム起動に必要なデータベースファイルが見つかりません" <<<"$seen" ||
  fail "no start-up box without the original data"
cp "$work/portable/sample/mob_stat_db.txt" "$work/portable/"
expect_main_window "$work/portable/quarn-mobstat" || fail "portable program"

echo "== the command line"
# Help and version need no display.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/usr/bin/quarn-mobstat" --version) ||
  fail "--version failed"
[ "$version" = "quarn-mobstat 1.1.29" ] || fail "--version printed: $version"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/usr/bin/quarn-mobstat" --help | grep -q "^使い方: quarn-mobstat" ||
  fail "--help"
status=0
err=$(QT_QPA_PLATFORM=offscreen "$work/usr/bin/quarn-mobstat" "$work/nowhere" 2>&1 >/dev/null) || status=$?
[ "$status" = 2 ] || fail "a missing folder exits with $status"
grep -q "フォルダが見つかりません: $work/nowhere" <<<"$err" || fail "a missing folder said: $err"

[ "$failures" = 0 ] || echo "$failures checks failed" >&2
[ "$failures" = 0 ]
