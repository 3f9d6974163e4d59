#!/usr/bin/env python3
"""The yardstick of `quarn-mobstat-cli diff --format json`: a plain keyed diff in Python, as a
user would write it and made as fast as such a script goes (C-accelerated csv and json, the
files decoded once, no per-field function calls beyond the comparison).

  peer_diff.py ORIGINAL EDIT > differences.json
"""

import csv
import json
import sys


def rows(path):
    with open(path, encoding="cp932", errors="surrogateescape", newline="") as f:
        reader = csv.reader(f, skipinitialspace=True)
        next(reader, None)  # the header line
        return [r for r in reader if r]


def main():
    original, edit = rows(sys.argv[1]), rows(sys.argv[2])
    by_id = {}
    for r in edit:
        by_id.setdefault(r[0].strip().lower(), r)
    changed, missing = [], []
    for o in original:
        e = by_id.get(o[0].strip().lower())
        if e is None:
            missing.append({"id": o[0], "name": o[2]})
            continue
        fields = [{"column": c + 1, "original": a, "edit": b}
                  for c, (a, b) in enumerate(zip(o, e)) if a != b]
        if fields:
            changed.append({"id": o[0], "name": o[2], "fields": fields})
    # dumps, not dump: only the one-shot encoder is the C one.
    sys.stdout.write(json.dumps({"changed": changed, "missing": missing}, ensure_ascii=False))
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
