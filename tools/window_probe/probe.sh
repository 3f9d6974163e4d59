# Shell helpers for starting a program with the window probe; source this file and set
# MOBSTAT_PROBE_PLUGINS to the build's test-plugins folder first.

# Runs the program offscreen with the probe and prints what it saw; at most 60 seconds. A fresh
# runtime and temporary folder keep the program from handing over to an instance that may run
# on this machine, and a fresh configuration folder keeps the folder it remembers from the
# user's settings.
probe() {
  local tmp status=0
  tmp=$(mktemp -d)
  XDG_RUNTIME_DIR=$tmp TMPDIR=$tmp XDG_CONFIG_HOME=$tmp/config QT_QPA_PLATFORM=offscreen \
    QT_PLUGIN_PATH="$MOBSTAT_PROBE_PLUGINS" QT_QPA_GENERIC_PLUGINS=mobstat-window-probe \
    timeout 60 "$@" 2>/dev/null || status=$?
  rm -rf "$tmp"
  return $status
}

# The program shows its main window with the program's icon and ends on Ctrl+Q.
expect_main_window() {
  local seen
  if ! seen=$(probe "$@"); then
    echo "$seen"
    echo "FAIL: did not end well: $*" >&2
    return 1
  fi
  echo "$seen"
  if ! grep -qx "window Quarn ZivirudIdaduvUvivevuz ReruzavodaVidi（編集書換機能付き）  (Version. 1.01)OP版" <<<"$seen"; then
    echo "FAIL: no main window: $*" >&2
    return 1
  fi
  if ! grep -q "^icon [0-9]" <<<"$seen"; then
    echo "FAIL: no program icon: $*" >&2
    return 1
  fi
}
