#!/usr/bin/env python3
"""Times whole processes side by side, in rounds.

Each round runs every command once, in turn, with RESTORE run before each (not timed), so that a
change in the machine's load falls on all of them alike. The first two rounds are warm-up. For
each command it prints the median, least and greatest wall time, its peak resident set (the
largest over the rounds), and the median over the rounds of the first command's time divided by
this command's time in the same round: the paired ratio. A child's peak as the kernel reports it
is never below this script's own resident set at the start of the child (the start shares this
process's memory until its program is loaded): such a peak is shown as "<=" that figure.

    side_by_side.py RUNS RESTORE NAME=COMMAND...     RESTORE may be "" for none

A command's exit status must be 0, or one listed after a "|" at the end of it ("...|1" allows
0 and 1).
"""

import os
import resource
import shlex
import shutil
import statistics
import sys
import time


def run(argv, allowed):
    path = shutil.which(argv[0]) or argv[0]
    devnull = [(os.POSIX_SPAWN_OPEN, fd, os.devnull, os.O_WRONLY, 0) for fd in (1, 2)]
    start = time.perf_counter()
    pid = os.posix_spawn(path, argv, os.environ, file_actions=devnull)
    _, status, usage = os.wait4(pid, 0)
    elapsed = (time.perf_counter() - start) * 1000
    code = os.waitstatus_to_exitcode(status)
    if code not in allowed:
        sys.exit(f"{shlex.join(argv)} exited with {code}")
    return elapsed, usage.ru_maxrss


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__)
    runs, restore = int(argv[1]), shlex.split(argv[2])
    commands = []
    for named in argv[3:]:
        name, command = named.split("=", 1)
        allowed = {0}
        if "|" in command:
            command, extra = command.rsplit("|", 1)
            allowed |= {int(c) for c in extra.split(",")}
        commands.append((name, shlex.split(command), allowed))
    times = {name: [] for name, _, _ in commands}
    peaks = {name: 0 for name, _, _ in commands}
    for i in range(runs + 2):
        for name, command, allowed in commands:
            if restore:
                run(restore, {0})
            elapsed, peak = run(command, allowed)
            if i >= 2:
                times[name].append(elapsed)
                peaks[name] = max(peaks[name], peak)
    first = commands[0][0]
    own = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
    for name, _, _ in commands:
        t = times[name]
        ratio = statistics.median(a / b for a, b in zip(times[first], t))
        peak = f"{'<=' if peaks[name] <= own else '  '}{max(peaks[name], own) / 1024:6.1f} MiB"
        print(f"{name:32s} median {statistics.median(t):7.1f} ms  min {min(t):7.1f}  "
              f"max {max(t):7.1f}  peak {peak}  {first} / this {ratio:5.2f}")


if __name__ == "__main__":
    main(sys.argv)
