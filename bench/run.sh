#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them: mobstat_bench (every command of the window at
# 1,000 and 9,000 monsters, the list find up to 100,000 items), the whole job in one process at
# 1,000, 9,000 and 90,000 monsters with its peak memory, on the generator's edit file and on one
# where every value differs; that job as a whole process beside bench/peer_rewrite.py, the plain
# C++ floor (bench/floor_rewrite.cpp), the command line's rewrite and a fresh process's start-up;
# the desktop program's first painted window; the command line's diff and check. Results go to
# $build/bench-results.
#
#   bash bench/run.sh                    everything
#   bash bench/run.sh --quick            a short run of each benchmark (a check, not figures)
#   bash bench/run.sh --no-micro         everything but mobstat_bench
#
# Environment: MOBSTAT_BENCH_BUILD_DIR (default build-bench), PYTHON (default /usr/bin/python3,
# the system's interpreter, not a version manager's shim, which adds its own start-up time),
# RUNS (timed rounds in the side-by-side comparisons, default 10), MOBSTAT_BENCH_GUI (ON, the
# default, also builds the Qt benchmarks; OFF leaves out the first paint).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${MOBSTAT_BENCH_BUILD_DIR:-build-bench}
python=${PYTHON:-/usr/bin/python3}
[ -x "$python" ] || python=python3
runs=${RUNS:-10}
quick=0
micro=1
[ "${1:-}" = --quick ] && quick=1
[ "${1:-}" = --no-micro ] && micro=0

# GUI=OFF builds no Qt, and leaves out the first paint.
gui=${MOBSTAT_BENCH_GUI:-ON}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOBSTAT_GUI="$gui" -DMOBSTAT_TESTS=OFF \
  -DMOBSTAT_BENCH=ON >/dev/null
targets=(mobstat_bench mobstat_bench_job mobstat_bench_history mobstat_bench_floor mobstat-gen-sample quarn-mobstat-cli)
[ "$gui" = ON ] && targets+=(mobstat_bench_first_paint mobstat_bench_gui)
cmake --build "$build" --target "${targets[@]}"
bin=$build/bin
out=$build/bench-results
mkdir -p "$out"

echo "== machine"
{
  echo "nproc: $(nproc)"
  echo "cpu: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
  echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "compiler: $(c++ --version | head -1)"
  echo "python: $("$python" --version 2>&1)"
} | tee "$out/machine.txt"

if [ $micro = 1 ]; then
  echo "== mobstat_bench"
  bench_args=(--benchmark_out="$out/mobstat_bench.json" --benchmark_out_format=json)
  if [ $quick = 1 ]; then
    bench_args+=(--benchmark_min_time=0.01)
  else
    bench_args+=(--benchmark_repetitions=3 --benchmark_report_aggregates_only=true)
  fi
  "$bin/mobstat_bench" "${bench_args[@]}" | tee "$out/mobstat_bench.txt"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/mobstat-run-XXXXXX")
trap 'rm -rf "$work"' EXIT
counts="1000 9000 90000"
# Two kinds of edit file for each count: the generator's (some monsters missing, a few extra, some
# values changed) and the hardest for the rewrite (every monster, every value but the Mob ID
# changed); both with the rows shuffled.
kinds="gen hard"
for kind in $kinds; do
  for n in $counts; do
    d=$work/$kind-$n
    mkdir -p "$d/edit"
    "$bin/mobstat-gen-sample" --count $n --first-id 1000 "$d/mob_stat_db.txt"
    edit_args=(--edit --shuffle 7)
    [ $kind = hard ] && edit_args+=(--all-differ)
    "$bin/mobstat-gen-sample" --count $n --first-id 1000 "${edit_args[@]}" "$d/pristine.txt"
    cp "$d/pristine.txt" "$d/edit/mob_stat_db.txt"
  done
done

echo "== whole job in one process (start, Ctrl+O, all 29 items, Ctrl+T, Ctrl+W), peak memory"
for kind in $kinds; do
  for n in $counts; do
    for _ in 1 2 3; do
      cp "$work/$kind-$n/pristine.txt" "$work/$kind-$n/edit/mob_stat_db.txt"
      echo "$kind $("$bin/mobstat_bench_job" "$work/$kind-$n")"
    done
  done
done | tee "$out/job.txt"

echo "== the edit history: peak after the open and after the rewrite (all 29 items), undo, redo"
for kind in $kinds; do
  for n in $counts; do
    for _ in 1 2 3; do
      echo "$kind $("$bin/mobstat_bench_history" "$work/$kind-$n")"
    done
  done
done | tee "$out/history.txt"

for kind in $kinds; do
  for n in 9000 90000; do
    d=$work/$kind-$n
    echo "== $kind $n: the Python script writes the same records as the window"
    cp "$d/pristine.txt" "$d/edit/mob_stat_db.txt"
    "$bin/mobstat_bench_job" "$d" >/dev/null
    cp "$d/edit/mob_stat_db.txt" "$d/window.txt"
    "$python" bench/peer_rewrite.py "$d/mob_stat_db.txt" "$d/pristine.txt" "$d/peer.txt"
    "$python" - "$d/window.txt" "$d/peer.txt" <<'PY'
import csv, sys
ours, peer = ([r for r in csv.reader(open(p, newline="", encoding="cp932"))] for p in sys.argv[1:])
if ours != peer:
    sys.exit("the outputs differ")
print(f"same {len(ours)} records")
PY
    echo "== $kind $n: the plain C++ floor and the command line's rewrite write the same bytes"
    cp "$d/pristine.txt" "$d/edit/mob_stat_db.txt"
    "$bin/mobstat_bench_floor" "$d"
    cmp "$d/window.txt" "$d/edit/mob_stat_db.txt"
    cp "$d/pristine.txt" "$d/edit/mob_stat_db.txt"
    "$bin/quarn-mobstat-cli" rewrite "$d/mob_stat_db.txt" "$d/edit/mob_stat_db.txt" --columns all \
      >/dev/null || [ $? = 1 ]
    cmp "$d/window.txt" "$d/edit/mob_stat_db.txt" && echo "same bytes"
  done
done

# Whole processes side by side (bench/side_by_side.py): medians, and medians of the paired
# ratios of the window's job to each of the others.
[ $quick = 1 ] && runs=3
for kind in $kinds; do
  for n in $counts; do
    d=$work/$kind-$n
    echo "== $kind $n monsters, whole processes, $runs rounds"
    "$python" bench/side_by_side.py "$runs" "cp $d/pristine.txt $d/edit/mob_stat_db.txt" \
      "window job=$bin/mobstat_bench_job $d" \
      "plain C++ floor=$bin/mobstat_bench_floor $d" \
      "peer_rewrite.py=$python bench/peer_rewrite.py $d/mob_stat_db.txt $d/edit/mob_stat_db.txt" \
      "cli rewrite --columns all=$bin/quarn-mobstat-cli rewrite $d/mob_stat_db.txt $d/edit/mob_stat_db.txt --columns all|1" \
      "window start-up only=$bin/mobstat_bench_job --start $d" | tee "$out/side-by-side-$kind-$n.txt"
  done
done

# The command line's rewrite against the plain copy: the first command is the one divided.
for n in 9000 90000; do
  d=$work/hard-$n
  echo "== hard $n: the command line's rewrite against the plain C++ floor, $runs rounds"
  "$python" bench/side_by_side.py "$runs" "cp $d/pristine.txt $d/edit/mob_stat_db.txt" \
    "cli rewrite --columns all=$bin/quarn-mobstat-cli rewrite $d/mob_stat_db.txt $d/edit/mob_stat_db.txt --columns all|1" \
    "plain C++ floor=$bin/mobstat_bench_floor $d" | tee "$out/cli-rewrite-$n.txt"
done

# add-missing of 1,000 monsters to a 90,000-monster file (every 90th monster left out of the
# hard edit file) against one rewrite of that file.
d=$work/hard-90000
mkdir -p "$d/add"
awk 'NR == 1 || (NR - 1) % 90 != 0' "$d/pristine.txt" >"$d/missing.txt"
echo "== hard 90000: add-missing of $(($(wc -l <"$d/pristine.txt") - $(wc -l <"$d/missing.txt"))) monsters against one rewrite, $runs rounds"
"$python" bench/side_by_side.py "$runs" \
  "sh -c 'cp $d/pristine.txt $d/edit/mob_stat_db.txt && cp $d/missing.txt $d/add/mob_stat_db.txt'" \
  "cli add-missing=$bin/quarn-mobstat-cli add-missing $d/mob_stat_db.txt $d/add/mob_stat_db.txt" \
  "cli rewrite --columns all=$bin/quarn-mobstat-cli rewrite $d/mob_stat_db.txt $d/edit/mob_stat_db.txt --columns all|1" \
  "plain C++ floor=$bin/mobstat_bench_floor $d" | tee "$out/add-missing.txt"

if [ -x "$bin/mobstat_bench_first_paint" ]; then
  echo "== the desktop program's first painted window (offscreen), $runs rounds"
  runtime=$(mktemp -d "${TMPDIR:-/tmp}/mobstat-run-xdg-XXXXXX")
  XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=offscreen "$python" bench/side_by_side.py "$runs" "" \
    "first paint 90000=$bin/mobstat_bench_first_paint $work/gen-90000" \
    "first paint 9000=$bin/mobstat_bench_first_paint $work/gen-9000" \
    "first paint 1000=$bin/mobstat_bench_first_paint $work/gen-1000" | tee "$out/first-paint.txt"
  echo "== one page step with the window shown (offscreen, median of 300 CommandF clicks)"
  for n in 1000 90000; do
    XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=offscreen "$bin/mobstat_bench_gui" --page-step $n
  done | tee "$out/page-step.txt"
  rm -rf "$runtime"
fi

echo "== the command line: diff and check as whole processes, time and peak memory"
if [ ! -x /usr/bin/time ]; then
  echo "(GNU time not found: apt-get install -y time)"
  echo "results in $out"
  exit 0
fi
for n in 9000 90000; do
  for command in "diff $work/gen-$n/mob_stat_db.txt $work/gen-$n/pristine.txt --format json" \
                 "diff $work/hard-$n/mob_stat_db.txt $work/hard-$n/pristine.txt --format json" \
                 "check $work/gen-$n/pristine.txt --format json"; do
    for _ in 1 2 3; do
      # GNU time: wall seconds and the peak resident set; diff exits 1 for the differences.
      /usr/bin/time -q -f "$n ${command%% *}: %e s, %M KiB" "$bin/quarn-mobstat-cli" $command \
        >/dev/null || true
    done
  done
done 2>&1 | tee "$out/cli.txt"
echo "results in $out"
