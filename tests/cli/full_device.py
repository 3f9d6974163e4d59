#!/usr/bin/env python3
"""Every command with its standard output on a full device: exit status 2, exactly one line on
standard error naming standard output and the failure (61, disk full), and no file changed or
left behind. The device is a node made in the scratch folder (character device 1,7, as the
system's full device is), so this needs root; without it the test is skipped (exit 77).
"""

import argparse
import os
import shutil
import stat
import subprocess
import sys
import tempfile
from pathlib import Path

SKIP = 77


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--gen", required=True)
    parser.add_argument("--emulator", action="append", default=[])
    args = parser.parse_args()
    if args.emulator:
        print("SKIP: a full device is not what the emulated program writes to")
        return SKIP
    if not hasattr(os, "geteuid") or os.geteuid() != 0:
        print("SKIP: making a device node needs root")
        return SKIP
    with tempfile.TemporaryDirectory(prefix="mobstat-full-device-") as tmp:
        work = Path(tmp)
        full = work / "full"
        try:
            os.mknod(full, 0o666 | stat.S_IFCHR, os.makedev(1, 7))
        except OSError as e:
            print(f"SKIP: cannot make a device node here: {e}")
            return SKIP
        original, edit = work / "original.txt", work / "edit.txt"
        subprocess.run([args.gen, "--count", "300", "--first-id", "1000", original], check=True)
        subprocess.run([args.gen, "--count", "300", "--first-id", "1000", "--edit", "--shuffle",
                        "3", edit], check=True)
        pristine = {p.name: p.read_bytes() for p in (original, edit)}
        out = work / "out.txt"
        commands = [
            ["--help"], ["--version"], ["diff", "--help"],
            ["diff", original, edit], ["diff", original, edit, "--format", "csv"],
            ["diff", original, edit, "--format", "json"],
            ["check", original, edit], ["check", edit, "--format", "json"],
            ["check", edit, work / "none.txt"],
            ["rewrite", original, edit, "--columns", "all"],
            ["rewrite", original, edit, "--format", "json"],
            ["rewrite", original, edit, "--output", out],
            ["rewrite", original, edit, "--dry-run", "--format", "json"],
            ["add-missing", original, edit], ["add-missing", original, edit, "--format", "json"],
            ["add-missing", original, edit, "--output", out, "--dry-run"],
        ]
        failures = []
        for command in commands:
            with open(full, "wb") as sink:
                done = subprocess.run([args.cli] + [str(a) for a in command], stdout=sink,
                                      stderr=subprocess.PIPE)
            err = done.stderr.decode("utf-8", "replace")
            name = " ".join(str(a).replace(tmp + "/", "") for a in command)
            if done.returncode != 2:
                failures.append(f"{name}: exit {done.returncode}, not 2")
            if err.count("\n") != 1 or "標準出力" not in err or "エラー番号 61" not in err:
                failures.append(f"{name}: standard error {err!r}")
            now = sorted(p.name for p in work.iterdir())
            if now != ["edit.txt", "full", "original.txt"]:
                failures.append(f"{name}: the folder holds {now}")
            for p in (original, edit):
                if p.read_bytes() != pristine[p.name]:
                    failures.append(f"{name}: {p.name} changed")
                    p.write_bytes(pristine[p.name])
            if out.exists():
                out.unlink()
        for f in failures:
            print("FAIL " + f)
        print(f"{len(commands) - len(set(f.split(':')[0] for f in failures))} passed, "
              f"{len(set(f.split(':')[0] for f in failures))} failed")
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
