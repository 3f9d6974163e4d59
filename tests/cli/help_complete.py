#!/usr/bin/env python3
"""The help stands alone: every JSON key the commands print, every CSV kind of diff and every
problem kind of check is named in that command's --help and in both manual pages, so that a user
never needs a document that is not installed. The keys are taken from what the commands print.
"""

import argparse
import json
import subprocess
import sys
import tempfile
from pathlib import Path

PROBLEM_KINDS = ["duplicate-id", "not-a-number", "unknown-code", "not-round-trip",
                 "not-plain-number"]


def keys_of(value, found):
    if isinstance(value, dict):
        for k, v in value.items():
            found.add(k)
            keys_of(v, found)
    elif isinstance(value, list):
        for v in value:
            keys_of(v, found)
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--gen", required=True)
    parser.add_argument("--man", required=True, action="append")
    parser.add_argument("--emulator", action="append", default=[])
    args = parser.parse_args()

    def cli(*words, expect=(0, 1)):
        done = subprocess.run(args.emulator + [args.cli] + [str(w) for w in words],
                              capture_output=True)
        if done.returncode not in expect:
            sys.exit(f"{' '.join(map(str, words))}: exit {done.returncode}: {done.stderr!r}")
        return done.stdout.decode("utf-8")

    with tempfile.TemporaryDirectory(prefix="mobstat-help-") as tmp:
        work = Path(tmp)
        original, edit = work / "original.txt", work / "edit.txt"
        subprocess.run(args.emulator + [args.gen, "--count", "60", "--first-id", "1000",
                                        original], check=True)
        subprocess.run(args.emulator + [args.gen, "--count", "60", "--first-id", "1000",
                                        "--edit", "--shuffle", "2", edit], check=True)
        # A duplicated Mob ID in each file, so that their lists have items.
        for path in (original, edit):
            lines = path.read_bytes().split(b"\r\n")
            path.write_bytes(b"\r\n".join(lines[:-1] + [lines[1], b""]))
        # A merge with something of every kind: upstream changes taken, a conflict, a monster
        # added upstream, one removed in each, a duplicated Mob ID.
        base, upstream, mine = work / "base.txt", work / "upstream.txt", work / "mine.txt"
        lines = original.read_bytes().split(b"\r\n")[:-1]

        def with_hp(line, hp):
            fields = line.split(b'",')
            rest = fields[1].split(b",")
            rest[1] = hp
            return fields[0] + b'",' + b",".join(rest)

        base.write_bytes(b"\r\n".join(lines[:20]) + b"\r\n")
        up = [lines[0], with_hp(lines[1], b"7"), with_hp(lines[2], b"8")] + lines[3:9] + \
            lines[10:20] + [lines[25]]
        upstream.write_bytes(b"\r\n".join(up) + b"\r\n")
        ed = [lines[0], lines[1], with_hp(lines[2], b"9")] + lines[3:11] + lines[12:20] + \
            [lines[3]]
        mine.write_bytes(b"\r\n".join(ed) + b"\r\n")
        merged = cli("merge", base, upstream, mine, "--dry-run", "--format", "json",
                     "--prefer", "edit")
        merge_kinds = {line.split(",")[0] for line in
                       cli("merge", base, upstream, mine, "--dry-run", "--format", "csv",
                           "--prefer", "edit").splitlines()[1:]}
        printed = {
            "merge": [json.loads(merged)],
            "diff": [json.loads(cli("diff", original, edit, "--format", "json"))],
            "check": [json.loads(cli("check", original, work / "none.txt", "--format", "json",
                                     expect=(2,)))],
            "rewrite": [json.loads(cli("rewrite", original, edit, "--columns", "all",
                                       "--dry-run", "--format", "json"))],
            "add-missing": [json.loads(cli("add-missing", original, edit, "--dry-run",
                                           "--format", "json"))],
        }
        csv_kinds = {line.split(",")[0] for line in
                     cli("diff", original, edit, "--format", "csv").splitlines()[1:]}
    missing = []
    manuals = {m: Path(m).read_text(encoding="utf-8").replace("\\-", "-") for m in args.man}
    for command, outputs in printed.items():
        names = set()
        for output in outputs:
            keys_of(output, names)
        if command == "diff":
            names |= csv_kinds | {"duplicate-original", "duplicate-edit"}
        if command == "check":
            names |= set(PROBLEM_KINDS)
        if command == "merge":
            names |= merge_kinds
        help_text = cli(command, "--help")
        for name in sorted(names):
            if name not in help_text:
                missing.append(f"{command} --help lacks {name}")
            for manual, text in manuals.items():
                if name not in text:
                    missing.append(f"{Path(manual).parent.name}/{Path(manual).name} lacks {name}")
    for m in missing:
        print("FAIL " + m)
    print(f"{len(printed) - len({m.split()[0] for m in missing})} passed, "
          f"{len({m.split()[0] for m in missing})} failed")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
