#!/usr/bin/env python3
"""Runs driver scenarios and compares their output with the expected files.

A scenario NAME.drive is a quarn-mobstat-drive script; its comment lines starting "#!" are
directives for this runner (README.md lists them). Each scenario runs in a fresh temporary folder
that is the driver's working folder, so paths in scripts are relative and output is stable.
"""

import argparse
import difflib
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
FIXTURES = HERE / "fixtures"
DATA = HERE.parent.parent / "data"
SKIP = 77  # CTest's SKIP_RETURN_CODE for this runner


class ScenarioError(Exception):
    pass


class SkipScenario(Exception):
    pass


def decode_text(text, encoding):
    """The bytes of an escaped directive text: \\\\ \\s \\t \\r \\n as in the driver, plus \\xHH
    for one raw byte; everything else is encoded in `encoding`."""
    out = bytearray()
    plain = []

    def flush():
        out.extend("".join(plain).encode(encoding))
        plain.clear()

    i = 0
    simple = {"\\": "\\", "s": " ", "t": "\t", "r": "\r", "n": "\n"}
    while i < len(text):
        c = text[i]
        if c != "\\":
            plain.append(c)
            i += 1
            continue
        if i + 1 >= len(text):
            raise ScenarioError("backslash at the end of a directive text")
        e = text[i + 1]
        if e in simple:
            plain.append(simple[e])
            i += 2
        elif e == "x":
            digits = text[i + 2 : i + 4]
            if len(digits) != 2 or any(d not in "0123456789abcdefABCDEF" for d in digits):
                raise ScenarioError("bad \\x escape: " + text[i : i + 4])
            flush()
            out.append(int(digits, 16))
            i += 4
        else:
            raise ScenarioError("unknown escape \\" + e)
    flush()
    return bytes(out)


def source_path(name):
    """A fixture file: under fixtures/, or under the repository's data/ for "data/..."."""
    path = DATA / name[len("data/") :] if name.startswith("data/") else FIXTURES / name
    if not path.is_file():
        raise ScenarioError("no such fixture: " + name)
    return path


def scratch_path(scratch, name):
    path = (scratch / name).resolve()
    if scratch.resolve() not in path.parents and path != scratch.resolve():
        raise ScenarioError("path leaves the scratch folder: " + name)
    return path


class Scenario:
    def __init__(self, script):
        self.script = script
        self.expected = script.with_suffix(".expected")
        self.directives = []
        for number, line in enumerate(script.read_text(encoding="utf-8").splitlines(), 1):
            if line.startswith("#!"):
                words = line[2:].strip().split(" ", 2)
                self.directives.append((number, words))

    def prepare(self, scratch):
        """Runs the set-up directives; returns the checks to make after the run."""
        checks = []
        for number, words in self.directives:
            try:
                checks.extend(self.apply(scratch, words))
            except ScenarioError as error:
                raise ScenarioError("%s:%d: %s" % (self.script.name, number, error))
        return checks

    def apply(self, scratch, words):
        op, args = words[0], words[1:]

        def need(n):
            if len(args) < n:
                raise ScenarioError("%s needs %d arguments" % (op, n))

        if op == "copy":
            need(2)
            dest = scratch_path(scratch, args[1])
            dest.parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(source_path(args[0]), dest)
        elif op == "mkdir":
            need(1)
            scratch_path(scratch, args[0]).mkdir(parents=True, exist_ok=True)
        elif op in ("write", "write932"):
            need(1)
            dest = scratch_path(scratch, args[0])
            dest.parent.mkdir(parents=True, exist_ok=True)
            text = args[1] if len(args) > 1 else ""
            dest.write_bytes(decode_text(text, "utf-8" if op == "write" else "cp932"))
        elif op == "chmod":
            need(2)
            os.chmod(scratch_path(scratch, args[1]), int(args[0], 8))
        elif op == "unless-root":
            # Permission scenarios mean nothing to root, who may open any file.
            if hasattr(os, "geteuid") and os.geteuid() == 0:
                raise SkipScenario("runs as root")
        elif op == "expect-file":
            need(2)
            return [("file", args[0], source_path(args[1]))]
        elif op == "expect-absent":
            need(1)
            return [("absent", args[0], None)]
        else:
            raise ScenarioError("unknown directive: " + op)
        return []


def check_files(scratch, checks):
    problems = []
    for kind, name, fixture in checks:
        path = scratch / name
        if kind == "absent":
            if path.exists():
                problems.append("%s exists, but should not" % name)
        elif not path.is_file():
            problems.append("%s was not written" % name)
        elif path.read_bytes() != fixture.read_bytes():
            got, want = path.read_bytes(), fixture.read_bytes()
            at = next((i for i, (a, b) in enumerate(zip(got, want)) if a != b), min(len(got), len(want)))
            problems.append(
                "%s differs from fixture %s from byte %d on:\n    got      %r\n    expected %r"
                % (name, fixture.name, at, got, want)
            )
    return problems


def run(driver, scenario, update):
    """Returns "pass", "fail" or "skip"."""
    with tempfile.TemporaryDirectory(prefix="mobstat-scenario-") as tmp:
        scratch = Path(tmp)
        try:
            checks = scenario.prepare(scratch)
        except SkipScenario as why:
            print("SKIP %s: %s" % (scenario.script.name, why))
            return "skip"
        proc = subprocess.run(
            [driver, str(scenario.script)], cwd=scratch, stdout=subprocess.PIPE,
            stderr=subprocess.PIPE, check=False,
        )
        problems = []
        if proc.returncode != 0:
            problems.append("driver exit status %d" % proc.returncode)
        if proc.stderr:
            problems.append("driver wrote to stderr:\n" + proc.stderr.decode("utf-8", "replace"))
        got = proc.stdout
        if update:
            old = scenario.expected.read_bytes() if scenario.expected.exists() else b""
            if got != old:
                scenario.expected.write_bytes(got)
                print("UPDATED %s (review the change before committing):" % scenario.expected.name)
                print(unified_diff(old, got, scenario.expected.name))
        elif not scenario.expected.exists():
            problems.append("no %s; write it with --update and review it" % scenario.expected.name)
        elif got != scenario.expected.read_bytes():
            problems.append("output differs from %s:\n%s" % (
                scenario.expected.name,
                unified_diff(scenario.expected.read_bytes(), got, scenario.expected.name)))
        problems.extend(check_files(scratch, checks))
        if problems:
            print("FAIL %s" % scenario.script.name)
            for p in problems:
                print("  " + p)
            return "fail"
        print("PASS %s" % scenario.script.name)
        return "pass"


def unified_diff(expected, got, name):
    lines = difflib.unified_diff(
        expected.decode("utf-8", "replace").splitlines(keepends=True),
        got.decode("utf-8", "replace").splitlines(keepends=True),
        fromfile=name, tofile="actual output",
    )
    return "".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--driver", required=True, help="path of quarn-mobstat-drive")
    parser.add_argument("--update", action="store_true",
                        help="rewrite the .expected files from the actual output (review them!)")
    parser.add_argument("scenarios", nargs="*", help=".drive files (default: all beside this)")
    options = parser.parse_args()
    files = [Path(s).resolve() for s in options.scenarios] or sorted(HERE.glob("*.drive"))
    driver = str(Path(options.driver).resolve())
    outcomes = []
    for f in files:
        try:
            outcomes.append(run(driver, Scenario(f), options.update))
        except ScenarioError as error:
            print("FAIL %s: %s" % (f.name, error))
            outcomes.append("fail")
    if "fail" in outcomes:
        return 1
    if outcomes and all(o == "skip" for o in outcomes):
        return SKIP
    return 0


if __name__ == "__main__":
    sys.exit(main())
