#!/usr/bin/env python3
"""The all-rows rewrite as a user would script it without the program.

Reads the original and the edit database (code page 932) with the csv module, copies all 29
columns of each original row into the edit row with the same Mob ID, and writes the edit file
(code page 932, CR LF). The header line and edit rows whose Mob ID the original lacks stay as
they are.

    peer_rewrite.py ORIGINAL EDIT [OUT]     OUT defaults to EDIT, written over
"""

import csv
import sys


def main(argv):
    if len(argv) not in (3, 4):
        sys.exit(__doc__)
    original_path, edit_path = argv[1], argv[2]
    out_path = argv[3] if len(argv) == 4 else edit_path

    with open(original_path, newline="", encoding="cp932") as f:
        rows = csv.reader(f)
        next(rows)  # header
        original = {}
        for row in rows:
            original.setdefault(row[0], row[:29])

    with open(edit_path, newline="", encoding="cp932") as f:
        edit = list(csv.reader(f))
    for i in range(1, len(edit)):
        source = original.get(edit[i][0])
        if source is not None:
            edit[i] = source

    with open(out_path, "w", newline="", encoding="cp932") as f:
        csv.writer(f, lineterminator="\r\n").writerows(edit)


if __name__ == "__main__":
    main(sys.argv)
