#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time on a copy of its seed
# corpus. Exits non-zero when a target crashes or breaks a property; the input that did it is
# left in build-fuzz/findings/<target>/.
#
#   FUZZ_SECONDS   time per target (default 60)
#   FUZZ_TARGETS   which targets (default: fuzz_reader fuzz_window)
#   FUZZ_JOBS      parallel processes per target (default 1; more uses libFuzzer's -fork)
#   FUZZ_ARGS      more libFuzzer options
set -euo pipefail
cd "$(dirname "$0")/../.."

MOBSTAT_WITH_FUZZ=1 bash scripts/install-deps.sh

build=build-fuzz
seconds=${FUZZ_SECONDS:-60}
targets=${FUZZ_TARGETS:-fuzz_reader fuzz_window}
jobs=${FUZZ_JOBS:-1}

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMOBSTAT_FUZZ=ON -DMOBSTAT_GUI=OFF -DMOBSTAT_BENCH=OFF -DMOBSTAT_TESTS=ON
# shellcheck disable=SC2086
cmake --build "$build" --target $targets

# Inputs longer than these add nothing the shorter ones cannot reach: a few records for the
# reader, a few dozen user actions for the window.
max_len_of() {
  case "$1" in
    fuzz_reader) echo 4096 ;;
    *) echo 512 ;;
  esac
}

# The build lets UndefinedBehaviorSanitizer report and go on; here a report must stop the run.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

parallel=()
if [ "$jobs" -gt 1 ]; then parallel=(-fork="$jobs"); fi

failed=0
for target in $targets; do
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  rm -rf "$corpus"
  mkdir -p "$corpus" "$findings"
  cp tests/fuzz/corpus/"$target"/* "$corpus"/
  echo "== $target: ${seconds}s"
  # shellcheck disable=SC2086
  if ! "$build/bin/$target" "$corpus" \
    -max_total_time="$seconds" -max_len="$(max_len_of "$target")" \
    -rss_limit_mb=512 -timeout=10 -print_final_stats=1 \
    "${parallel[@]}" -artifact_prefix="$findings/" ${FUZZ_ARGS:-}; then
    echo "== $target FAILED; the input is in $findings/" >&2
    failed=1
  fi
done
exit "$failed"
