#!/usr/bin/env python3
"""Runs the same scripts on two builds of the driver with `trace all` and reports any difference:
every handler run (order and depth), every value change, every result, and every byte of every
file left in the scratch folder. A change meant only to make the program faster must show none.

  python3 tools/drive/trace_compare.py --old OLD/quarn-mobstat-drive --new NEW/quarn-mobstat-drive \\
      [--gen-sample BUILD/bin/mobstat-gen-sample] [--counts 1000,9000] [SCENARIO.drive ...]

Without scenario files every scenario of tests/scenarios runs. With --gen-sample, the whole job
(start, Ctrl+O, all 29 paste items, Ctrl+T answered Yes, Ctrl+W) runs on generated databases of
each count, once with the generator's edit file and once with one where every value differs. Exits 1 when anything differs."""

import argparse
import filecmp
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
SCENARIOS = HERE.parent.parent / "tests" / "scenarios"
sys.path.insert(0, str(SCENARIOS))

import run_scenarios  # noqa: E402  (the scenario runner's set-up directives and driver feed)


def traced(scenario):
    """The scenario with the trace on for all from its first line; its own trace commands go, so
    that every run is traced from start to end."""
    segments = []
    for i, (lines, step) in enumerate(scenario.segments):
        kept = ["# " + l if l.startswith("trace ") else l for l in lines]
        if i == 0:
            kept = ["trace all"] + kept
        segments.append((kept, step))
    scenario.segments = segments
    return scenario


def files_of(folder):
    """Every file below `folder` as {relative path: digest}; links as their target."""
    found = {}
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = Path(root) / name
            rel = str(path.relative_to(folder))
            if path.is_symlink():
                found[rel] = "link " + os.readlink(path)
            elif path.is_file():
                try:
                    found[rel] = hashlib.sha256(path.read_bytes()).hexdigest()
                except PermissionError:
                    found[rel] = "unreadable"
    return found


def run_scenario(driver, script):
    scenario = traced(run_scenarios.Scenario(script))
    with tempfile.TemporaryDirectory(prefix="mobstat-trace-") as tmp:
        scratch = Path(tmp)
        try:
            scenario.prepare(scratch)
        except run_scenarios.SkipScenario:
            return None
        code, out, err = run_scenarios.run_driver([driver], scenario, scratch)
        return code, out, err, files_of(scratch)


def job_script(folder):
    return "\n".join([
        "trace all",
        "start " + str(folder),
        "file " + str(folder / "edit" / "mob_stat_db.txt"),
        "key Ctrl+O",
        "click mnuChackAll",
        "answer yes",
        "key Ctrl+T",
        "key Ctrl+W",
        "table edit",
        "",
    ])


def run_job(driver, gen_sample, count, work, tag, kind):
    """Runs the job in work/job (the same path for both builds, since the trace shows it), on the
    generator's edit file ("gen") or on one where every value differs ("hard")."""
    folder = work / "job"
    shutil.rmtree(folder, ignore_errors=True)
    (folder / "edit").mkdir(parents=True, exist_ok=True)
    subprocess.run([gen_sample, "--count", str(count), "--first-id", "1000",
                    str(folder / "mob_stat_db.txt")], check=True)
    hard = ["--all-differ"] if kind == "hard" else []
    subprocess.run([gen_sample, "--count", str(count), "--first-id", "1000", "--edit", *hard,
                    "--shuffle", "7", str(folder / "edit" / "mob_stat_db.txt")], check=True)
    out_path = work / ("job-%d-%s-%s.out" % (count, kind, tag))
    with open(out_path, "wb") as out:
        proc = subprocess.run([driver], input=job_script(folder).encode(), stdout=out,
                              stderr=subprocess.PIPE)
    return proc.returncode, out_path, proc.stderr, files_of(folder)


def first_difference(a, b):
    with open(a, "rb") as fa, open(b, "rb") as fb:
        for number, (la, lb) in enumerate(zip(fa, fb), 1):
            if la != lb:
                return "line %d:\n    old %r\n    new %r" % (number, la[:300], lb[:300])
    return "one output is a prefix of the other"


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--old", required=True)
    parser.add_argument("--new", required=True)
    parser.add_argument("--gen-sample")
    parser.add_argument("--counts", default="1000,9000")
    parser.add_argument("scenarios", nargs="*")
    args = parser.parse_args()
    scripts = [Path(s) for s in args.scenarios] or sorted(SCENARIOS.glob("*.drive"))
    failures = 0
    compared = 0
    for script in scripts:
        old = run_scenario(os.path.abspath(args.old), script)
        new = run_scenario(os.path.abspath(args.new), script)
        if old is None or new is None:
            print("SKIP %s" % script.name)
            continue
        compared += 1
        if old != new:
            failures += 1
            print("DIFFERS %s" % script.name)
            if old[1] != new[1]:
                for number, (a, b) in enumerate(zip(old[1].splitlines(), new[1].splitlines()), 1):
                    if a != b:
                        print("  line %d:\n    old %r\n    new %r" % (number, a, b))
                        break
            if old[3] != new[3]:
                print("  files differ: old %r new %r" % (old[3], new[3]))
    if args.gen_sample:
        with tempfile.TemporaryDirectory(prefix="mobstat-trace-job-") as tmp:
            jobs = [(int(c), kind) for c in args.counts.split(",") for kind in ("gen", "hard")]
            for count, kind in jobs:
                old = run_job(os.path.abspath(args.old), args.gen_sample, count, Path(tmp), "old",
                              kind)
                new = run_job(os.path.abspath(args.new), args.gen_sample, count, Path(tmp), "new",
                              kind)
                compared += 1
                lines = sum(1 for _ in open(old[1], "rb"))
                same_out = filecmp.cmp(old[1], new[1], shallow=False)
                if old[0] != new[0] or old[2] != new[2] or not same_out or old[3] != new[3]:
                    failures += 1
                    print("DIFFERS job at %d (%s)" % (count, kind))
                    if not same_out:
                        print("  " + first_difference(old[1], new[1]))
                    if old[3] != new[3]:
                        print("  files differ")
                else:
                    print("SAME job at %d (%s, %d trace lines)" % (count, kind, lines))
                os.remove(old[1])
                os.remove(new[1])
    print("%d compared, %d differ" % (compared, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
