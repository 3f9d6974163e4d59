#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them: mobstat_bench (every command of the window at
# 1,000 and 9,000 monsters, the list find up to 100,000 items), the whole job in one process for
# its peak memory, and that job against bench/peer_rewrite.py. Results go to $build/bench-results.
#
#   bash bench/run.sh                    everything
#   bash bench/run.sh --quick            a short run of each benchmark (a check, not figures)
#
# Environment: MOBSTAT_BENCH_BUILD_DIR (default build-bench), PYTHON (default /usr/bin/python3,
# the system's interpreter, not a version manager's shim, which adds its own start-up time),
# RUNS (timed runs per command in the peer comparison, default 10).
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
for n in 1000 9000; do
  mkdir -p "$work/$n/edit"
  "$bin/mobstat-gen-sample" --count $n --first-id 1000 "$work/$n/mob_stat_db.txt"
  "$bin/mobstat-gen-sample" --count $n --first-id 1000 --edit --shuffle 7 "$work/$n/pristine.txt"
  cp "$work/$n/pristine.txt" "$work/$n/edit/mob_stat_db.txt"
done

echo "== whole job in one process (start, Ctrl+O, all 29 items, Ctrl+T, Ctrl+W), peak memory"
for n in 1000 9000; do
  for _ in 1 2 3; do
    cp "$work/$n/pristine.txt" "$work/$n/edit/mob_stat_db.txt"
    "$bin/mobstat_bench_job" "$work/$n"
  done
done | tee "$out/job.txt"

echo "== the Python script writes the same records as the window"
cp "$work/9000/pristine.txt" "$work/9000/edit/mob_stat_db.txt"
"$bin/mobstat_bench_job" "$work/9000" >/dev/null
"$python" bench/peer_rewrite.py "$work/9000/mob_stat_db.txt" "$work/9000/pristine.txt" \
  "$work/9000/peer.txt"
"$python" - "$work/9000/edit/mob_stat_db.txt" "$work/9000/peer.txt" <<'PY'
import csv, sys
ours, peer = ([r for r in csv.reader(open(p, newline="", encoding="cp932"))] for p in sys.argv[1:])
if ours != peer:
    sys.exit("the outputs differ")
print(f"same {len(ours)} records")
PY

echo "== the plain C++ floor writes the same bytes as the window"
cp "$work/9000/pristine.txt" "$work/9000/edit/mob_stat_db.txt"
"$bin/mobstat_bench_job" "$work/9000" >/dev/null
cp "$work/9000/edit/mob_stat_db.txt" "$work/9000/window.txt"
cp "$work/9000/pristine.txt" "$work/9000/edit/mob_stat_db.txt"
"$bin/mobstat_bench_floor" "$work/9000"
cmp "$work/9000/window.txt" "$work/9000/edit/mob_stat_db.txt" && echo "same bytes"

echo "== peer comparison: whole process, 9,000 monsters"
ours="$bin/mobstat_bench_job $work/9000"
peer="$python bench/peer_rewrite.py $work/9000/mob_stat_db.txt $work/9000/edit/mob_stat_db.txt"
restore="cp $work/9000/pristine.txt $work/9000/edit/mob_stat_db.txt"
[ $quick = 1 ] && runs=3
if command -v hyperfine >/dev/null; then
  hyperfine --warmup 2 --runs "$runs" --prepare "$restore" \
    --command-name "window job (start, open, rewrite, save)" "$ours" \
    --command-name "peer_rewrite.py" "$peer" \
    --command-name "plain C++ floor" "$bin/mobstat_bench_floor $work/9000" \
    --export-markdown "$out/peer.md" | tee "$out/peer.txt"
else
  echo "(hyperfine not found: apt-get install -y hyperfine; timing in Python instead)"
  "$python" - "$runs" "$restore" "$ours" "$peer" "$bin/mobstat_bench_floor $work/9000" <<'PY' | tee "$out/peer.txt"
import shlex, statistics, subprocess, sys, time
runs, restore, commands = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
for command in commands:
    times = []
    for i in range(runs + 2):
        subprocess.run(restore, shell=True, check=True)
        start = time.perf_counter()
        subprocess.run(shlex.split(command), check=True, stdout=subprocess.DEVNULL)
        if i >= 2:  # two warm-up runs
            times.append(time.perf_counter() - start)
    print(f"{command}\n  mean {statistics.mean(times) * 1000:.1f} ms, "
          f"min {min(times) * 1000:.1f} ms, max {max(times) * 1000:.1f} ms ({runs} runs)")
PY
fi

echo "== the command line: diff and check as whole processes, time and peak memory"
if [ ! -x /usr/bin/time ]; then
  echo "(GNU time not found: apt-get install -y time)"
  echo "results in $out"
  exit 0
fi
mkdir -p "$work/90000"
"$bin/mobstat-gen-sample" --count 90000 --first-id 1000 "$work/90000/mob_stat_db.txt"
"$bin/mobstat-gen-sample" --count 90000 --first-id 1000 --edit --shuffle 7 "$work/90000/pristine.txt"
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
