#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them: mobstat_bench (every command of the window at
# 1,000 and 9,000 monsters, the list find up to 100,000 items), the whole job in one process at
# 1,000, 9,000 and 90,000 monsters with its peak memory, and at 9,000 and 90,000 that job as a
# whole process beside bench/peer_rewrite.py, the plain C++ floor (bench/floor_rewrite.cpp) and
# a fresh process's start-up. Results go to $build/bench-results.
#
#   bash bench/run.sh                    everything
#   bash bench/run.sh --quick            a short run of each benchmark (a check, not figures)
#
# Environment: MOBSTAT_BENCH_BUILD_DIR (default build-bench), PYTHON (default /usr/bin/python3,
# the system's interpreter, not a version manager's shim, which adds its own start-up time),
# RUNS (timed rounds in the side-by-side comparison, default 10).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${MOBSTAT_BENCH_BUILD_DIR:-build-bench}
python=${PYTHON:-/usr/bin/python3}
[ -x "$python" ] || python=python3
runs=${RUNS:-10}
quick=0
[ "${1:-}" = --quick ] && quick=1

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOBSTAT_GUI=OFF -DMOBSTAT_TESTS=OFF \
  -DMOBSTAT_BENCH=ON >/dev/null
cmake --build "$build" --target mobstat_bench mobstat_bench_job mobstat_bench_floor mobstat-gen-sample \
  quarn-mobstat-cli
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

echo "== mobstat_bench"
bench_args=(--benchmark_out="$out/mobstat_bench.json" --benchmark_out_format=json)
if [ $quick = 1 ]; then
  bench_args+=(--benchmark_min_time=0.01)
else
  bench_args+=(--benchmark_repetitions=3 --benchmark_report_aggregates_only=true)
fi
"$bin/mobstat_bench" "${bench_args[@]}" | tee "$out/mobstat_bench.txt"

work=$(mktemp -d "${TMPDIR:-/tmp}/mobstat-run-XXXXXX")
trap 'rm -rf "$work"' EXIT
counts="1000 9000 90000"
for n in $counts; do
  mkdir -p "$work/$n/edit"
  "$bin/mobstat-gen-sample" --count $n --first-id 1000 "$work/$n/mob_stat_db.txt"
  "$bin/mobstat-gen-sample" --count $n --first-id 1000 --edit --shuffle 7 "$work/$n/pristine.txt"
  cp "$work/$n/pristine.txt" "$work/$n/edit/mob_stat_db.txt"
done

echo "== whole job in one process (start, Ctrl+O, all 29 items, Ctrl+T, Ctrl+W), peak memory"
for n in $counts; do
  for _ in 1 2 3; do
    cp "$work/$n/pristine.txt" "$work/$n/edit/mob_stat_db.txt"
    "$bin/mobstat_bench_job" "$work/$n"
  done
done | tee "$out/job.txt"

for n in 9000 90000; do
  echo "== $n: the Python script writes the same records as the window"
  cp "$work/$n/pristine.txt" "$work/$n/edit/mob_stat_db.txt"
  "$bin/mobstat_bench_job" "$work/$n" >/dev/null
  "$python" bench/peer_rewrite.py "$work/$n/mob_stat_db.txt" "$work/$n/pristine.txt" \
    "$work/$n/peer.txt"
  "$python" - "$work/$n/edit/mob_stat_db.txt" "$work/$n/peer.txt" <<'PY'
import csv, sys
ours, peer = ([r for r in csv.reader(open(p, newline="", encoding="cp932"))] for p in sys.argv[1:])
if ours != peer:
    sys.exit("the outputs differ")
print(f"same {len(ours)} records")
PY

  echo "== $n: the plain C++ floor writes the same bytes as the window"
  cp "$work/$n/edit/mob_stat_db.txt" "$work/$n/window.txt"
  cp "$work/$n/pristine.txt" "$work/$n/edit/mob_stat_db.txt"
  "$bin/mobstat_bench_floor" "$work/$n"
  cmp "$work/$n/window.txt" "$work/$n/edit/mob_stat_db.txt" && echo "same bytes"
done

# Whole processes side by side: each round runs every command once, in turn, with the edit file
# restored before each, so that a change in the machine's load falls on all of them alike.
# Medians; two rounds of warm-up.
[ $quick = 1 ] && runs=3
for n in 9000 90000; do
  echo "== $n monsters, whole processes, $runs rounds (median, min, max)"
  "$python" - "$runs" "cp $work/$n/pristine.txt $work/$n/edit/mob_stat_db.txt" \
    "window job (start, open, rewrite, save)=$bin/mobstat_bench_job $work/$n" \
    "peer_rewrite.py=$python bench/peer_rewrite.py $work/$n/mob_stat_db.txt $work/$n/edit/mob_stat_db.txt" \
    "plain C++ floor=$bin/mobstat_bench_floor $work/$n" \
    "window start-up only=$bin/mobstat_bench_job --start $work/$n" <<'PY' | tee "$out/peer-$n.txt"
import shlex, statistics, subprocess, sys, time
runs, restore = int(sys.argv[1]), sys.argv[2]
commands = [c.split("=", 1) for c in sys.argv[3:]]
times = {name: [] for name, _ in commands}
for i in range(runs + 2):
    for name, command in commands:
        subprocess.run(shlex.split(restore), check=True)
        start = time.perf_counter()
        subprocess.run(shlex.split(command), check=True, stdout=subprocess.DEVNULL)
        if i >= 2:
            times[name].append((time.perf_counter() - start) * 1000)
job = statistics.median(times[commands[0][0]])
for name, _ in commands:
    t = times[name]
    m = statistics.median(t)
    print(f"{name:42s} median {m:7.1f} ms  min {min(t):7.1f}  max {max(t):7.1f}  "
          f"job / this {job / m:5.2f}")
PY
done

echo "== the command line: diff and check as whole processes, time and peak memory"
if [ ! -x /usr/bin/time ]; then
  echo "(GNU time not found: apt-get install -y time)"
  echo "results in $out"
  exit 0
fi
for n in 9000 90000; do
  for command in "diff $work/$n/mob_stat_db.txt $work/$n/pristine.txt --format json" \
                 "check $work/$n/pristine.txt --format json"; do
    for _ in 1 2 3; do
      # GNU time: wall seconds and the peak resident set; diff exits 1 for the differences.
      /usr/bin/time -q -f "$n ${command%% *}: %e s, %M KiB" "$bin/quarn-mobstat-cli" $command \
        >/dev/null || true
    done
  done
done 2>&1 | tee "$out/cli.txt"
echo "results in $out"
