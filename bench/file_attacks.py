#!/usr/bin/env python3
"""Attacks on the program's writes, counted: what another program's append during a save loses,
what a kill during each writing command leaves, and what a full disk leaves.

    python3 bench/file_attacks.py --driver build/bin/quarn-mobstat-drive \
        --cli build/bin/quarn-mobstat-cli --gen build/bin/mobstat-gen-sample [--count 50000]
        [--tries 40] [--only append,kill,full]

The writing commands: the window's Save (Ctrl+W after a commit), Save As to a new file (Ctrl+A)
and add command (Command1), driven through the driver on the headless window, and the command
line's rewrite and add-missing. Files are the generator's (--count monsters; the edit file made
with --edit --shuffle 7). Everything happens in one temporary folder, removed at the end; the
full-disk part mounts a small tmpfs there (root only, skipped with a message elsewhere).

Reported:
- append: a line appended by another program (open, append, close) at a random moment of a save
  is lost when the file afterwards does not hold it. Also how often the save saw it and asked.
- kill: the process killed (SIGKILL) at a random moment of its run. A torn file is one that is
  neither the old file nor the file an uninterrupted run writes; leftovers are the names beside
  the target that were not there before, right after the kill and after the next run of the
  same command into the same folder.
- full: the disk filled to leave less room than the command needs; a torn file as above,
  leftovers the names beside the target afterwards.
"""

import argparse
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

EDIT = "edit.txt"
LINE = b"999999,appended,by,another,program\r\n"


def gen(args, out, *extra):
    subprocess.run([args.gen, "--count", str(args.count), "--first-id", "1000", *extra, str(out)],
                   check=True)


def missing_page(original, edit):
    """A page whose monster the edit file lacks (page p shows original line p + 1)."""
    ids = {line.split(b",", 1)[0].strip().lower() for line in edit.read_bytes().splitlines()[1:]}
    for page, line in enumerate(original.read_bytes().splitlines()[1:], 1):
        if line.split(b",", 1)[0].strip().lower() not in ids:
            return page
    raise SystemExit("the edit file lacks no monster")


class Command:
    """One writing command: how to run it in folder `work`, and which file it writes."""

    def __init__(self, name, target, driver_lines=None, cli_args=None):
        self.name = name
        self.target = target
        self.driver_lines = driver_lines
        self.cli_args = cli_args

    def argv(self, args, work):
        if self.driver_lines is not None:
            return [args.driver]
        return [args.cli] + [str(work / a) if a.endswith(".txt") else a for a in self.cli_args]

    def stdin(self):
        return ("\n".join(self.driver_lines) + "\n").encode() if self.driver_lines else None

    def run(self, args, work):
        return subprocess.run(self.argv(args, work), cwd=work, input=self.stdin(),
                              capture_output=True)

    def start(self, args, work):
        p = subprocess.Popen(self.argv(args, work), cwd=work, stdin=subprocess.PIPE,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if self.driver_lines:
            p.stdin.write(self.stdin())
        p.stdin.close()
        return p


def commands(page):
    opened = ["start .", "file " + EDIT, "key Ctrl+O"]
    return [
        Command("window Save", EDIT, opened + ["settext Text1(2) 111", "key Ctrl+S", "key Ctrl+W"]),
        Command("window Save As", "new.txt",
                opened + ["settext Text1(2) 111", "key Ctrl+S", "file new.txt", "key Ctrl+A"]),
        Command("window add", EDIT, opened + ["settext Text0 %d" % page, "answer yes",
                                              "click Command1"]),
        Command("cli rewrite", EDIT, cli_args=["rewrite", "mob_stat_db.txt", EDIT, "--columns", "all"]),
        Command("cli add-missing", EDIT, cli_args=["add-missing", "mob_stat_db.txt", EDIT]),
    ]


def timed(fn):
    start = time.monotonic()
    fn()
    return time.monotonic() - start


def append_attack(args, work, old):
    """Saves with another program's append at a random moment of the save."""
    rows = []
    window_save = ["start .", "file " + EDIT, "key Ctrl+O", "settext Text1(2) 111", "key Ctrl+S"]
    # How long the window's save takes, after the set-up: the moment for the append is drawn
    # from it.
    def window_try(delay):
        (work / EDIT).write_bytes(old)
        p = subprocess.Popen([args.driver], cwd=work, stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        p.stdin.write(("\n".join(window_save) + "\n").encode())
        p.stdin.flush()
        results = 0
        while results < len(window_save):
            if p.stdout.readline().startswith(b'{"result"'):
                results += 1
        start = time.monotonic()
        p.stdin.write(b"key Ctrl+W\n")
        p.stdin.flush()
        if delay is not None:
            time.sleep(delay)
            with open(work / EDIT, "ab") as f:
                f.write(LINE)
        p.stdin.close()
        out = p.stdout.read()
        p.wait()
        return time.monotonic() - start, "上書き保存確認".encode() in out

    save_time = sorted(window_try(None)[0] for _ in range(3))[1]
    asked = lost = 0
    for _ in range(args.tries):
        _, was_asked = window_try(random.uniform(0, save_time))
        asked += was_asked
        lost += LINE not in (work / EDIT).read_bytes()
    rows.append(("window Save", args.tries, asked, lost, save_time))

    cli = [args.cli, "rewrite", "mob_stat_db.txt", EDIT, "--columns", "all"]
    def cli_run():
        (work / EDIT).write_bytes(old)
        subprocess.run(cli, cwd=work, capture_output=True)
    run_time = sorted(timed(cli_run) for _ in range(3))[1]
    asked = lost = 0
    for _ in range(args.tries):
        (work / EDIT).write_bytes(old)
        p = subprocess.Popen(cli, cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        time.sleep(random.uniform(0, run_time))
        with open(work / EDIT, "ab") as f:
            f.write(LINE)
        err = p.communicate()[1]
        asked += p.returncode == 2 and "他のプログラム".encode() in err
        lost += LINE not in (work / EDIT).read_bytes()
    rows.append(("cli rewrite", args.tries, asked, lost, run_time))
    print("\nSaves with another program's append at a random moment (%d monsters)" % args.count)
    print("%-16s %6s %10s %6s %12s" % ("command", "tries", "seen", "lost", "run (s)"))
    for name, tries, seen, lost_, t in rows:
        print("%-16s %6d %10d %6d %12.3f" % (name, tries, seen, lost_, t))


def names(folder):
    return set(os.listdir(folder))


def kill_attack(args, work, old, page):
    print("\nKilled (SIGKILL) at a random moment of the run (%d monsters)" % args.count)
    print("%-16s %6s %6s %6s %6s %12s %12s" % ("command", "tries", "old", "new", "torn",
                                              "left (kill)", "left (next)"))
    for command in commands(page):
        (work / EDIT).write_bytes(old)
        if (work / "new.txt").exists():
            (work / "new.txt").unlink()
        before = names(work)
        run_time = timed(lambda: command.run(args, work))
        new = (work / command.target).read_bytes()
        counts = {"old": 0, "new": 0, "torn": 0, "left": 0, "left_next": 0}
        for _ in range(args.tries):
            (work / EDIT).write_bytes(old)
            if (work / "new.txt").exists():
                (work / "new.txt").unlink()
            p = command.start(args, work)
            time.sleep(random.uniform(0, run_time))
            p.send_signal(signal.SIGKILL)
            p.wait()
            target = work / command.target
            got = target.read_bytes() if target.exists() else None
            is_old = got == (old if command.target == EDIT else None)
            counts["old" if is_old else "new" if got == new else "torn"] += 1
            counts["left"] += len(names(work) - before - {command.target})
            # The next run of the same command into the same folder.
            (work / EDIT).write_bytes(old)
            command.run(args, work)
            counts["left_next"] += len(names(work) - before - {command.target})
            for name in names(work) - before - {command.target}:
                (work / name).unlink()
        print("%-16s %6d %6d %6d %6d %12d %12d" % (command.name, args.tries, counts["old"],
                                                   counts["new"], counts["torn"], counts["left"],
                                                   counts["left_next"]))
        if (work / "new.txt").exists():
            (work / "new.txt").unlink()


def full_attack(args, work, old, page):
    print("\nFull disk: the edit file on a small tmpfs, the rest of it filled")
    if os.geteuid() != 0:
        print("skipped: mounting a tmpfs needs an administrator")
        return
    disk = work / "disk"
    disk.mkdir()
    size = len(old) * 3 // 2 + (1 << 20)  # the file once and a half: never room for two
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=%d" % size, "tmpfs", str(disk)],
                      capture_output=True).returncode != 0:
        print("skipped: tmpfs cannot be mounted here")
        return
    # One more record at the end, long enough that the file's last page keeps only 10 bytes
    # free: the add command's line then needs a new page, which a full tmpfs does not have.
    tail = b',"pad",' + b",".join([b"1"] * 26) + b"\r\n"
    base = len(old) + len(b"99999,P") + len(tail)
    old = old + b"99999,P" + b"x" * ((-(base + 10)) % 4096) + tail
    try:
        print("%-16s %6s %8s %6s %6s %6s %10s" % ("command", "tries", "failed", "old", "new",
                                                 "torn", "leftovers"))
        for command in commands(page):
            # The commands run in the disk's folder, with the original beside the edit file.
            for name in ("new.txt", "filler"):
                if (disk / name).exists():
                    (disk / name).unlink()
            # The original stays off the small disk: a link to it takes no room there.
            if not (disk / "mob_stat_db.txt").is_symlink():
                os.symlink(work / "mob_stat_db.txt", disk / "mob_stat_db.txt")
            # What an uninterrupted run writes, made off the small disk (Save As needs room for
            # a second file, which the disk never has).
            ref = work / "ref"
            shutil.rmtree(ref, ignore_errors=True)
            ref.mkdir()
            os.symlink(work / "mob_stat_db.txt", ref / "mob_stat_db.txt")
            (ref / EDIT).write_bytes(old)
            command.run(args, ref)
            new = (ref / command.target).read_bytes()
            shutil.rmtree(ref)
            counts = {"failed": 0, "old": 0, "new": 0, "torn": 0, "left": 0}
            for _ in range(args.tries):
                (disk / EDIT).write_bytes(old)
                for name in ("new.txt", "filler"):
                    if (disk / name).exists():
                        (disk / name).unlink()
                before = names(disk)
                # Fill the disk, then free a random few bytes up to a little less than a file.
                with open(disk / "filler", "wb") as f:
                    try:
                        while True:
                            f.write(b"\0" * 65536)
                            f.flush()
                    except OSError:
                        pass
                room = 0 if command.name == "window add" else random.randint(
                    0, max(1, len(old) - 4096))
                with open(disk / "filler", "r+b") as f:
                    f.truncate(max(0, os.path.getsize(disk / "filler") - room))
                r = command.run(args, disk)
                target = disk / command.target
                got = target.read_bytes() if target.exists() else None
                is_old = got == (old if command.target == EDIT else None)
                failed = r.returncode != 0 or b"61" in r.stdout or b"61" in r.stderr
                counts["failed"] += failed
                counts["old" if is_old else "new" if got == new else "torn"] += 1
                counts["left"] += len(names(disk) - before - {command.target, "filler"})
                for name in names(disk) - before - {command.target, "filler"}:
                    (disk / name).unlink()
            print("%-16s %6d %8d %6d %6d %6d %10d" % (command.name, args.tries, counts["failed"],
                                                     counts["old"], counts["new"],
                                                     counts["torn"], counts["left"]))
    finally:
        subprocess.run(["umount", str(disk)])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--driver", required=True)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--gen", required=True)
    parser.add_argument("--count", type=int, default=50000)
    parser.add_argument("--tries", type=int, default=40)
    parser.add_argument("--only", default="append,kill,full")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    for tool in ("driver", "cli", "gen"):
        setattr(args, tool, os.path.abspath(getattr(args, tool)))
    random.seed(args.seed)
    parts = args.only.split(",")
    with tempfile.TemporaryDirectory(prefix="mobstat-file-attacks-") as tmp:
        work = Path(tmp)
        gen(args, work / "mob_stat_db.txt")
        gen(args, work / EDIT, "--edit", "--shuffle", "7")
        old = (work / EDIT).read_bytes()
        page = missing_page(work / "mob_stat_db.txt", work / EDIT)
        if "append" in parts:
            append_attack(args, work, old)
        if "kill" in parts:
            kill_attack(args, work, old, page)
        if "full" in parts:
            full_attack(args, work, old, page)
    return 0


if __name__ == "__main__":
    sys.exit(main())
