#!/usr/bin/env python3
"""Makes an edit file in which every monster of ORIGINAL differs in every column but its Mob ID,
rows in a random order: the worst case of a diff, where every field is reported.

  every_differs.py ORIGINAL EDIT [--seed N]
"""

import argparse
import random


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("original")
    parser.add_argument("edit")
    parser.add_argument("--seed", type=int, default=7)
    args = parser.parse_args()
    with open(args.original, "rb") as f:
        lines = f.read().split(b"\r\n")
    header, rows = lines[0], [l for l in lines[1:] if l]
    changed = []
    for row in rows:
        # The generator's display name is quoted and may hold commas: split around it.
        first, rest = row.split(b',"', 1)
        name, tail = rest.split(b'",', 1)
        mob_id, link = first.split(b",", 1)
        numbers = [str(int(v) + 1).encode() for v in tail.split(b",")]
        changed.append(b",".join([mob_id, link + b"X", b'"' + name + "改".encode("cp932") + b'"']
                                 + numbers))
    random.Random(args.seed).shuffle(changed)
    with open(args.edit, "wb") as f:
        f.write(b"\r\n".join([header] + changed) + b"\r\n")


if __name__ == "__main__":
    main()
