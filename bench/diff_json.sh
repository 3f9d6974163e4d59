#!/usr/bin/env bash
# `quarn-mobstat-cli diff --format json` where every monster differs, against the plain Python
# keyed diff (bench/peer_diff.py) of the same files: whole processes side by side in rounds
# (each round runs both once, alternating which goes first), the median of the paired ratios,
# and each one's peak memory against the size of the two files. Both write their report to a
# file in the same folder. Results go to $build/bench-results/diff_json.txt.
#
#   bash bench/diff_json.sh            9,000 and 90,000 monsters, RUNS rounds (default 9)
#   bash bench/diff_json.sh --quick    one round at 9,000: a check that all of it works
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
work=$(mktemp -d "${TMPDIR:-/tmp}/mobstat-diff-json-XXXXXX")
trap 'rm -rf "$work"' EXIT

"$python" - "$bin" "$work" "$python" "$runs" $counts <<'PY' | tee "$out/diff_json.txt"
import os, statistics, subprocess, sys, time
from pathlib import Path

bin_dir, work, python, runs, counts = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3], int(sys.argv[4]), sys.argv[5:]
here = Path("bench").resolve()


def timed(args, out):
    """Wall time of a whole process and its peak memory (KiB), from wait4."""
    with open(out, "wb") as f:
        start = time.perf_counter()
        proc = subprocess.Popen(args, stdout=f)
        _, status, usage = os.wait4(proc.pid, 0)
        took = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    return took, usage.ru_maxrss, code


print(f"load: {os.getloadavg()[0]:.1f} on {os.cpu_count()} processors; {runs} rounds")
for n in counts:
    original, edit = work / f"o{n}.txt", work / f"e{n}.txt"
    subprocess.run([bin_dir / "mobstat-gen-sample", "--count", n, "--first-id", "1000", original], check=True)
    subprocess.run([python, here / "every_differs.py", original, edit], check=True)
    inputs = original.stat().st_size + edit.stat().st_size
    cli = [bin_dir / "quarn-mobstat-cli", "diff", original, edit, "--format", "json"]
    peer = [python, here / "peer_diff.py", original, edit]
    ratios, cli_times, peer_times, cli_peak = [], [], [], 0
    for round_ in range(runs + 1):
        pair = [("cli", cli), ("peer", peer)]
        if round_ % 2:
            pair.reverse()
        got = {}
        for name, args in pair:
            took, peak, code = timed(args, work / f"{name}.json")
            if code != (1 if name == "cli" else 0):
                sys.exit(f"{name} exited {code}")
            got[name] = (took, peak)
        if round_ == 0:
            continue  # warm-up
        cli_times.append(got["cli"][0])
        peer_times.append(got["peer"][0])
        cli_peak = max(cli_peak, got["cli"][1])
        ratios.append(got["cli"][0] / got["peer"][0])
    report = (work / "cli.json").stat().st_size
    print(f"{int(n):>6} monsters: files {inputs / 2**20:.1f} MiB, report {report / 2**20:.0f} MiB; "
          f"cli {statistics.median(cli_times):.3f} s, peer {statistics.median(peer_times):.3f} s, "
          f"ratio (median of pairs) {statistics.median(ratios):.3f}; "
          f"cli peak {cli_peak / 1024:.1f} MiB = {cli_peak * 1024 / inputs:.2f} x the two files")
PY
