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
import stat
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
FIXTURES = HERE / "fixtures"
DATA = HERE.parent.parent / "data"
SKIP = 77  # CTest's SKIP_RETURN_CODE for this runner
NOBODY = 65534  # uid and gid that "#! unprivileged" runs the driver as under root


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


def is_command(line):
    """Whether the driver runs this script line (it skips blank lines and comments)."""
    return line.strip() != "" and not line.startswith("#")


class Scenario:
    def __init__(self, script):
        self.script = script
        self.expected = script.with_suffix(".expected")
        self.directives = []
        # The script cut at its "#! now" directives: [(command lines, (number, words) or None)].
        self.segments = []
        self.unprivileged = False
        lines = []
        for number, line in enumerate(script.read_text(encoding="utf-8").splitlines(), 1):
            lines.append(line)
            if not line.startswith("#!"):
                continue
            words = line[2:].strip().split(" ", 2)
            if words[0] == "now":
                # A set-up directive run between driver lines, once the driver has done all
                # commands before it.
                self.segments.append((lines, (number, line[2:].strip()[3:].strip().split(" ", 2))))
                lines = []
            elif words[0] == "unprivileged":
                self.unprivileged = True
            else:
                self.directives.append((number, words))
        self.segments.append((lines, None))

    def prepare(self, scratch):
        """Runs the set-up directives; returns the checks to make after the run."""
        checks = []
        for number, words in self.directives:
            checks.extend(self.apply_at(scratch, number, words))
        return checks

    def apply_at(self, scratch, number, words):
        try:
            return self.apply(scratch, words)
        except ScenarioError as error:
            raise ScenarioError("%s:%d: %s" % (self.script.name, number, error))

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
        elif op == "mkfifo":
            need(1)
            dest = scratch_path(scratch, args[0])
            dest.parent.mkdir(parents=True, exist_ok=True)
            os.mkfifo(dest)
        elif op == "mknod":
            # A character device of the scratch folder's own, so that no scenario names one of
            # the machine's devices; only an administrator may make one.
            need(2)
            dest = scratch_path(scratch, args[0])
            dest.parent.mkdir(parents=True, exist_ok=True)
            major, minor = (int(n) for n in args[1].split(","))
            try:
                os.mknod(dest, 0o666 | stat.S_IFCHR, os.makedev(major, minor))
            except (PermissionError, AttributeError):
                raise SkipScenario("making a device node is not permitted here")
        elif op == "symlink":
            need(2)
            dest = scratch_path(scratch, args[1])
            dest.parent.mkdir(parents=True, exist_ok=True)
            os.symlink(args[0], dest)
        elif op == "chmod":
            need(2)
            os.chmod(scratch_path(scratch, args[1]), int(args[0], 8))
        elif op == "remove":
            need(1)
            path = scratch_path(scratch, args[0])
            if path.is_dir() and not path.is_symlink():
                shutil.rmtree(path)
            else:
                path.unlink()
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
        elif op == "expect-device":
            need(2)
            major, minor = (int(n) for n in args[1].split(","))
            return [("device", args[0], os.makedev(major, minor))]
        elif op == "expect-only":
            need(1)
            names = " ".join(args[1:]).split()
            return [("only", args[0], sorted(names))]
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
        elif kind == "device":
            st = os.lstat(path) if os.path.lexists(path) else None
            if st is None or not stat.S_ISCHR(st.st_mode) or st.st_rdev != fixture:
                problems.append("%s is no longer the device node it was" % name)
        elif kind == "only":
            held = sorted(os.listdir(path)) if path.is_dir() else None
            if held != fixture:
                problems.append("%s holds %s, expected exactly %s" % (name, held, fixture))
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
            if scenario.unprivileged and driver[:-1] and runs_as_root():
                # Another user's run cannot be had through an emulator such as wine.
                raise SkipScenario("runs as another user, which the emulator cannot")
            checks = scenario.prepare(scratch)
        except SkipScenario as why:
            print("SKIP %s: %s" % (scenario.script.name, why))
            return "skip"
        try:
            returncode, got, stderr = run_driver(driver, scenario, scratch)
        except ScenarioError as error:
            print("FAIL %s: %s" % (scenario.script.name, error))
            return "fail"
        problems = []
        if returncode != 0:
            problems.append("driver exit status %d" % returncode)
        if stderr:
            problems.append("driver wrote to stderr:\n" + stderr.decode("utf-8", "replace"))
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


def runs_as_root():
    return hasattr(os, "geteuid") and os.geteuid() == 0


def give_to_nobody(scratch):
    """Makes the scratch folder and everything in it belong to user nobody, modes kept."""
    for root, dirs, files in os.walk(scratch):
        os.chown(root, NOBODY, NOBODY)
        for f in files:
            os.chown(os.path.join(root, f), NOBODY, NOBODY, follow_symlinks=False)


def run_driver(driver, scenario, scratch):
    """Runs the driver on the script in `scratch`; returns (exit status, stdout, stderr).

    With "#! unprivileged" under root, the driver runs as user nobody, who owns the scratch
    folder, so that permission bits stop its writes as they stop a user's. `driver` is the
    command that runs the driver: its path, after an emulator's command when there is one. The
    script goes to
    the driver's standard input one segment at a time: before each "#! now" directive the runner
    waits until the driver has printed the result of every command so far."""
    command = list(driver)
    as_nobody = scenario.unprivileged and runs_as_root()
    if as_nobody:
        give_to_nobody(scratch)
        # The build may lie in a folder that nobody cannot enter (a clone under /root): a copy of
        # the driver in a folder of its own can be run from anywhere.
        driver_dir = tempfile.mkdtemp(prefix="mobstat-driver-")
        os.chmod(driver_dir, 0o755)
        copy = os.path.join(driver_dir, os.path.basename(driver[-1]))
        shutil.copy2(driver[-1], copy)
        os.chmod(copy, 0o755)
        command = ["setpriv", "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY, "--clear-groups",
                   copy]
    try:
        return run_driver_command(command, scenario, scratch, as_nobody)
    finally:
        if as_nobody:
            shutil.rmtree(driver_dir, ignore_errors=True)


def run_driver_command(command, scenario, scratch, as_nobody):
    """Runs the driver command in `scratch`, feeding the script segment by segment."""
    with tempfile.TemporaryFile() as err:
        proc = subprocess.Popen(command, cwd=scratch, stdin=subprocess.PIPE,
                                stdout=subprocess.PIPE, stderr=err)
        out = bytearray()
        try:
            for lines, step in scenario.segments:
                proc.stdin.write("".join(l + "\n" for l in lines).encode("utf-8"))
                proc.stdin.flush()
                if step is None:
                    continue
                # Each command ends with exactly one result or error line.
                pending = sum(1 for l in lines if is_command(l))
                while pending:
                    line = proc.stdout.readline()
                    if not line:
                        break
                    out.extend(line)
                    if line.startswith(b'{"result"') or line.startswith(b'{"error"'):
                        pending -= 1
                number, words = step
                scenario.apply_at(scratch, number, words)
                if as_nobody:
                    give_to_nobody(scratch)
            proc.stdin.close()
            out.extend(proc.stdout.read())
        finally:
            proc.wait()
        err.seek(0)
        return proc.returncode, bytes(out), err.read()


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
    parser.add_argument("--emulator", action="append", default=[],
                        help="a word of the command that runs the driver (wine for a Windows "
                             "build); repeat for more words")
    parser.add_argument("--update", action="store_true",
                        help="rewrite the .expected files from the actual output (review them!)")
    parser.add_argument("scenarios", nargs="*", help=".drive files (default: all beside this)")
    options = parser.parse_args()
    files = [Path(s).resolve() for s in options.scenarios] or sorted(HERE.glob("*.drive"))
    driver = options.emulator + [str(Path(options.driver).resolve())]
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
