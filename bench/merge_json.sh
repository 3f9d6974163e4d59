#!/usr/bin/env bash
# `quarn-mobstat-cli merge BASE UPSTREAM EDIT --format json --prefer edit`, written in place
# (the program's safe save, flushed to disk), against `quarn-mobstat-cli diff UPSTREAM EDIT
# --format json` of the same files: whole processes side by side in rounds (each round runs both
# once, alternating which goes first, EDIT restored before each merge), the median of the paired
# ratios, and each one's peak memory against the size of the files it reads. UPSTREAM and EDIT
# both differ from BASE in every monster (bench/merge_inputs.py), rows shuffled. Results go to
# $build/bench-results/merge_json.txt.
#
#   bash bench/merge_json.sh            9,000 and 90,000 monsters, RUNS rounds (default 9)
#   bash bench/merge_json.sh --quick    one round at 9,000: a check that all of it works
#
# Environment: MOBSTAT_BENCH_BUILD_DIR (default build-bench), PYTHON (default /usr/bin/python3),
# RUNS.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${MOBSTAT_BENCH_BUILD_DIR:-build-bench}
python=${PYTHON:-/usr/bin/python3}
[ -x "$python" ] || python=python3
runs=${RUNS:-9}
counts="9000 90000"
if [ "${1:-}" = --quick ]; then
  runs=1
  counts=9000
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOBSTAT_GUI=OFF -DMOBSTAT_TESTS=OFF \
  >/dev/null
cmake --build "$build" --target quarn-mobstat-cli mobstat-gen-sample >/dev/null
bin=$build/bin
out=$build/bench-results
mkdir -p "$out"
work=$(mktemp -d "${TMPDIR:-/tmp}/mobstat-merge-json-XXXXXX")
trap 'rm -rf "$work"' EXIT

"$python" - "$bin" "$work" "$python" "$runs" $counts <<'PY' | tee "$out/merge_json.txt"
import os, shutil, statistics, subprocess, sys, time
from pathlib import Path

bin_dir, work, python, runs, counts = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3], int(sys.argv[4]), sys.argv[5:]
here = Path("bench").resolve()


def timed(args, out):
    """Wall time of a whole process and its peak memory (KiB), from wait4."""
    with open(out, "wb") as f:
        start = time.perf_counter()
        proc = subprocess.Popen(args, stdout=f, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(proc.pid, 0)
        took = time.perf_counter() - start
    return took, usage.ru_maxrss, os.waitstatus_to_exitcode(status)


print(f"load: {os.getloadavg()[0]:.1f} on {os.cpu_count()} processors; {runs} rounds")
for n in counts:
    base, upstream, pristine, edit = (work / f"{k}{n}.txt" for k in ("b", "u", "p", "e"))
    subprocess.run([bin_dir / "mobstat-gen-sample", "--count", n, "--first-id", "1000", base], check=True)
    subprocess.run([python, here / "merge_inputs.py", base, upstream, pristine], check=True)
    three = base.stat().st_size + upstream.stat().st_size + pristine.stat().st_size
    two = upstream.stat().st_size + pristine.stat().st_size
    merge = [bin_dir / "quarn-mobstat-cli", "merge", base, upstream, edit, "--format", "json",
             "--prefer", "edit"]
    diff = [bin_dir / "quarn-mobstat-cli", "diff", upstream, pristine, "--format", "json"]
    ratios, merge_times, diff_times, merge_peak, diff_peak = [], [], [], 0, 0
    for round_ in range(runs + 1):
        pair = [("merge", merge), ("diff", diff)]
        if round_ % 2:
            pair.reverse()
        got = {}
        for name, args in pair:
            if name == "merge":
                shutil.copy(pristine, edit)
            took, peak, code = timed(args, work / f"{name}.json")
            if code != 1:
                sys.exit(f"{name} exited {code}")
            got[name] = (took, peak)
        if round_ == 0:
            continue  # warm-up
        merge_times.append(got["merge"][0])
        diff_times.append(got["diff"][0])
        merge_peak = max(merge_peak, got["merge"][1])
        diff_peak = max(diff_peak, got["diff"][1])
        ratios.append(got["merge"][0] / got["diff"][0])
    if subprocess.run(["cmp", "-s", edit, pristine]).returncode == 0:
        sys.exit("the merge wrote nothing")
    report = (work / "merge.json").stat().st_size
    print(f"{int(n):>6} monsters: files {three / 2**20:.1f} MiB, merge report {report / 2**20:.0f} MiB; "
          f"merge {statistics.median(merge_times):.3f} s, diff {statistics.median(diff_times):.3f} s, "
          f"ratio (median of pairs) {statistics.median(ratios):.3f} "
          f"(rounds {min(ratios):.2f}-{max(ratios):.2f}); "
          f"peak merge {merge_peak / 1024:.1f} MiB = {merge_peak * 1024 / three:.2f} x its three files, "
          f"diff {diff_peak / 1024:.1f} MiB = {diff_peak * 1024 / two:.2f} x its two")
PY
