#!/usr/bin/env python3
"""Makes the upstream release and the edited copy of a merge from BASE: in each, every monster
differs from BASE somewhere (a few columns changed, so that some changes meet in a column and
conflict), about one in a hundred is removed and as many new ones are appended; the rows of both
are shuffled. The worst case of a merge at its size: every monster reported.

  merge_inputs.py BASE UPSTREAM EDIT [--seed N]
"""

import argparse
import random


def split(row):
    # The generator's display name is quoted and may hold commas: split around it.
    first, rest = row.split(b',"', 1)
    name, tail = rest.split(b'",', 1)
    mob_id, link = first.split(b",", 1)
    return mob_id, link, name, tail.split(b",")


def variant(header, rows, rng, step, new_ids):
    out = []
    for row in rows:
        if rng.random() < 0.01:
            continue
        mob_id, link, name, numbers = split(row)
        for column in rng.sample(range(len(numbers)), 3):
            numbers[column] = str(int(numbers[column]) + step).encode()
        out.append(b",".join([mob_id, link, b'"' + name + b'"'] + numbers))
    template = split(rows[0])
    for mob_id in new_ids:
        out.append(b",".join([str(mob_id).encode(), template[1], b'"' + template[2] + b'"']
                             + template[3]))
    rng.shuffle(out)
    return b"\r\n".join([header] + out) + b"\r\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("base")
    parser.add_argument("upstream")
    parser.add_argument("edit")
    parser.add_argument("--seed", type=int, default=7)
    args = parser.parse_args()
    with open(args.base, "rb") as f:
        lines = f.read().split(b"\r\n")
    header, rows = lines[0], [l for l in lines[1:] if l]
    rng = random.Random(args.seed)
    extra = max(1, len(rows) // 100)
    top = 10_000_000
    with open(args.upstream, "wb") as f:
        f.write(variant(header, rows, rng, 1, range(top, top + extra)))
    with open(args.edit, "wb") as f:
        f.write(variant(header, rows, rng, 2, range(top + extra, top + 2 * extra)))


if __name__ == "__main__":
    main()
