#!/usr/bin/env python3
"""The command line and the window write the same bytes.

For a few seeds: generated original and edit databases (mobstat-gen-sample; monsters missing,
extra and reordered), made awkward (display names with commas and quotes, bytes that are not
code page 932, long values, a record over two lines, a duplicate Mob ID); then the same steps
both ways, `quarn-mobstat-cli rewrite` / `add-missing` / `merge` and a driver script that does
what a user does in the window, and the files they write compared byte for byte. Also ORIGINAL
and BASE from standard input (`-`), and the dry runs: they write nothing and report what the run
then reports.
"""

import argparse
import json
import random
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

# Paste items mnuKakikae01..03 select columns 3, 2, 1; the others their own number.
ITEM_OF_COLUMN = {3: 1, 2: 2, 1: 3, **{c: c for c in range(4, 30)}}


class Mismatch(Exception):
    pass


EMULATOR = []  # the command a cross-built program runs under (wine), when there is one


def run(args, stdin=None, expect=0):
    args = [str(a) for a in args]
    done = subprocess.run(EMULATOR + args, input=stdin, capture_output=True)
    if done.returncode != expect:
        raise Mismatch(f"{args[0]} exited {done.returncode}: {done.stderr.decode(errors='replace')}")
    return done.stdout


def fields_of(line):
    """The fields of a generated saved line as they stand, quotes kept: commas inside quotes
    (the generator's display names hold some) do not split."""
    fields, start, quoted = [], 0, False
    for i, byte in enumerate(line):
        if byte == ord('"'):
            quoted = not quoted
        elif byte == ord(",") and not quoted:
            fields.append(line[start:i])
            start = i + 1
    fields.append(line[start:])
    return fields


def awkward(path, rng, first_row):
    """Rewrites some records of a generated file with values at the edges of the format; returns
    a record left as it was."""
    lines = path.read_bytes().split(b"\r\n")
    assert lines[-1] == b""
    lines = lines[:-1]
    rows = list(range(first_row, len(lines)))
    rng.shuffle(rows)
    edits = [
        lambda f: f.__setitem__(2, '"コ,ン"'.encode("cp932")),  # a comma in the quoted name
        lambda f: f.__setitem__(2, 'ab"c'.encode("cp932")),  # a bare name holding a quote
        lambda f: f.__setitem__(1, b"\xfd\xfe\x80Link"),  # bytes no character of code page 932
        lambda f: f.__setitem__(1, b"L" * 300),  # a long value (no maximum length)
        lambda f: f.__setitem__(1, b'"x,y"'),  # a comma in a quoted link name
        lambda f: f.__setitem__(2, ("長" * 120).encode("cp932")),  # a long display name
        lambda f: f.__setitem__(26, b" 300"),  # a space before a bare field
    ]
    for edit, row in zip(edits, rows):
        f = fields_of(lines[row])
        edit(f)
        lines[row] = b",".join(f)
    # A record that runs on over a line end after its tenth field.
    split = rows[len(edits)]
    f = fields_of(lines[split])
    lines[split] = b",".join(f[:10]) + b"\r\n" + b",".join(f[10:])
    path.write_bytes(b"\r\n".join(lines) + b"\r\n")
    return lines[rows[-1]]


def driver_rewrite(tools, work, original, edit, columns):
    prog = work / "prog"
    prog.mkdir(exist_ok=True)
    shutil.copy(original, prog / "mob_stat_db.txt")
    script = [f"start {prog}", f"file {edit}", "key Ctrl+O", "click mnuChackCls"]
    script += [f"click mnuKakikae{ITEM_OF_COLUMN[c]:02d}" for c in sorted(columns)]
    script += ["answer yes", "key Ctrl+T", "key Ctrl+W"]
    return drive(tools, script)


def drive(tools, script):
    out = run([tools.driver], ("\n".join(script) + "\n").encode()).decode()
    results = [json.loads(line) for line in out.splitlines()]
    errors = [r for r in results if "error" in r]
    boxes = [r for r in results if r.get("event") == "msgbox" and r["title"] == "不明なエラー"]
    if errors or boxes:
        raise Mismatch(f"driver: {errors or boxes}")
    return results


def driver_add(tools, work, original, edit, missing_ids):
    prog = work / "prog"
    prog.mkdir(exist_ok=True)
    shutil.copy(original, prog / "mob_stat_db.txt")
    # The pages: where the original table holds each Mob ID (page p is row p + 1).
    rows = drive(tools, [f"start {prog}", "table original"])[-1]["result"]["rows"]
    page_of = {}
    for index, row in enumerate(rows[1:], start=1):
        page_of.setdefault(row[0].strip(), index)
    paired = next(p for i, p in sorted(page_of.items(), key=lambda x: x[1]) if i not in missing_ids)
    script = [f"start {prog}", f"file {edit}", "key Ctrl+O"]
    for mob_id in missing_ids:
        # The add button is offered after a page with a partner, as a user pages to it.
        script += [f"settext Text0 {paired}", f"settext Text0 {page_of[mob_id]}"]
        script += ["answer yes", "click Command1"]
    drive(tools, script)


def variant(path, rng, first_new_id, shuffle):
    """Changes the generated file at `path` as a release or an edit changes it: some values of some
    monsters, a few monsters removed, a few new ones after the rest, the rows reordered or not."""
    lines = path.read_bytes().split(b"\r\n")[:-1]
    header, rows = lines[0], []
    for line in lines[1:]:
        if rng.random() < 0.04:
            continue
        f = fields_of(line)
        if rng.random() < 0.4:
            for _ in range(rng.randint(1, 3)):
                f[rng.randint(3, 28)] = str(rng.randint(1, 999)).encode()
        rows.append(b",".join(f))
    template = fields_of(lines[1])
    for k in range(rng.randint(2, 5)):
        rows.append(b",".join([str(first_new_id + k).encode()] + template[1:]))
    if shuffle:
        rng.shuffle(rows)
    path.write_bytes(b"\r\n".join([header] + rows) + b"\r\n")


def driver_merge(tools, work, base, upstream, edit, prefer, drop):
    prog = work / "prog"
    prog.mkdir(exist_ok=True)
    shutil.copy(upstream, prog / "mob_stat_db.txt")
    apply = f"merge apply {prefer}" + (" drop" if drop else "")
    script = [f"start {prog}", f"file {edit}", "key Ctrl+O", f"file {base}", apply,
              "click mnuMerge", "key Ctrl+W"]
    results = drive(tools, script)
    if not any(r.get("event") == "merge" and r["answer"] for r in results):
        raise Mismatch(f"driver: no merge applied: {results}")


def merge_seed(tools, work, seed, count, rng):
    """merge in place and with --output (BASE from standard input), against the window's
    更新を取り込む... and Ctrl+W."""
    base, upstream, edit = work / "base.txt", work / "upstream.txt", work / "m-edit.txt"
    run([tools.gen, "--count", str(count), "--first-id", "1000", str(base)])
    shutil.copy(base, upstream)
    shutil.copy(base, edit)
    variant(upstream, rng, 90000, shuffle=False)
    variant(edit, rng, 80000, shuffle=True)
    awkward(upstream, rng, 1)
    awkward(edit, rng, 1)
    prefer = "upstream" if seed % 2 else "edit"
    drop = seed % 3 == 0
    options = ["--prefer", prefer] + (["--removed", "drop"] if drop else [])
    by_cli, by_drive, output = work / "m-cli.txt", work / "m-drive.txt", work / "m-out.txt"
    for copy in (by_cli, by_drive):
        shutil.copy(edit, copy)
    dry = json.loads(run([tools.cli, "merge", str(base), str(upstream), str(by_cli),
                          "--format", "json", "--dry-run"] + options, expect=1))
    if by_cli.read_bytes() != edit.read_bytes() or dry["written"]:
        raise Mismatch(f"seed {seed}: merge --dry-run wrote something")
    report = json.loads(run([tools.cli, "merge", str(base), str(upstream), str(by_cli),
                             "--format", "json"] + options, expect=1))
    if {**dry, "written": True} != report:
        raise Mismatch(f"seed {seed}: merge --dry-run reports otherwise than the run")
    if not (report["taken"] and report["conflicts"] and report["added"]):
        raise Mismatch(f"seed {seed}: the merge has no taken, conflicting or added monsters")
    run([tools.cli, "merge", "-", str(upstream), str(edit), "--output", str(output)] + options,
        stdin=base.read_bytes(), expect=1)
    driver_merge(tools, work, base, upstream, by_drive, prefer, drop)
    if by_cli.read_bytes() != by_drive.read_bytes():
        raise Mismatch(f"seed {seed}: merge {' '.join(options)} differs from the window")
    if output.read_bytes() != by_drive.read_bytes():
        raise Mismatch(f"seed {seed}: merge --output differs from the window")
    return f"merge {' '.join(options)}"


def one_seed(tools, seed, count):
    rng = random.Random(seed)
    with tempfile.TemporaryDirectory(prefix="mobstat-one-truth-") as tmp:
        work = Path(tmp)
        original, edit = work / "original.txt", work / "edit.txt"
        run([tools.gen, "--count", str(count), "--first-id", "1000", str(original)])
        run([tools.gen, "--count", str(count), "--first-id", "1000", "--edit", "--shuffle",
             str(seed), str(edit)])
        awkward(original, rng, 1)
        untouched = awkward(edit, rng, 1)
        # A second row of a Mob ID that already has one: it pairs with nothing.
        with open(edit, "ab") as f:
            f.write(untouched + b"\r\n")
        pristine = edit.read_bytes()

        # rewrite, in place and with --output, against the driver's Ctrl+T and Ctrl+W.
        columns = sorted(rng.sample(range(1, 30), rng.randint(1, 12)))
        listed = ",".join(map(str, columns))
        by_cli, by_drive, output = work / "e-cli.txt", work / "e-drive.txt", work / "out.txt"
        for copy in (by_cli, by_drive):
            shutil.copy(edit, copy)
        run([tools.cli, "rewrite", str(original), str(by_cli), "--columns", listed])
        run([tools.cli, "rewrite", str(original), str(edit), "--columns", listed,
             "--output", str(output)])
        driver_rewrite(tools, work, original, by_drive, columns)
        if by_cli.read_bytes() != by_drive.read_bytes():
            raise Mismatch(f"seed {seed}: rewrite --columns {listed} differs from the window")
        if output.read_bytes() != by_drive.read_bytes():
            raise Mismatch(f"seed {seed}: rewrite --output differs from the window")
        # ORIGINAL from standard input, with a report: the same bytes; a dry run reports the
        # same and writes nothing.
        piped = work / "e-piped.txt"
        shutil.copy(edit, piped)
        dry = json.loads(run([tools.cli, "rewrite", "-", str(piped), "--columns", listed,
                              "--dry-run", "--format", "json"], original.read_bytes()))
        if piped.read_bytes() != pristine or any(p.name.startswith(".") for p in work.iterdir()):
            raise Mismatch(f"seed {seed}: rewrite --dry-run wrote something")
        done = json.loads(run([tools.cli, "rewrite", "-", str(piped), "--columns", listed,
                               "--format", "json"], original.read_bytes()))
        if piped.read_bytes() != by_drive.read_bytes():
            raise Mismatch(f"seed {seed}: rewrite of ORIGINAL from standard input differs")
        if dry["written"] or not done["written"] or dry["changed"] != done["changed"]:
            raise Mismatch(f"seed {seed}: rewrite --dry-run reports otherwise than the run")
        # A reading failure of standard input names it so, on one line.
        cut = original.read_bytes()[: len(original.read_bytes()) // 2]
        failed = subprocess.run(EMULATOR + [str(tools.cli), "diff", "-", str(edit)], input=cut,
                                capture_output=True)
        err = failed.stderr.decode()
        if failed.returncode != 2 or err.count("\n") != 1 or "標準入力:" not in err:
            raise Mismatch(f"seed {seed}: a cut standard input gave {failed.returncode}: {err!r}")
        # Every paired monster that differs in the pasted columns is a row the rewrite changed.
        differing = json.loads(run([tools.cli, "diff", str(original), str(edit), "--columns",
                                    listed, "--format", "json"], expect=1))["changed"]
        if not {m["id"] for m in differing} <= {r["id"] for r in done["changed"]}:
            raise Mismatch(f"seed {seed}: rewrite's report leaves out rows it changed")

        # add-missing against the window's add command on each missing monster's page.
        diff = json.loads(run([tools.cli, "diff", str(original), str(edit), "--format", "json"],
                              expect=1))
        missing = [m["id"] for m in diff["missing"]]
        if not missing:
            raise Mismatch(f"seed {seed}: the generated edit file lacks no monster")
        add_cli, add_drive = work / "a-cli.txt", work / "a-drive.txt"
        for copy in (add_cli, add_drive):
            shutil.copy(edit, copy)
        added = work / "added.txt"
        dry = json.loads(run([tools.cli, "add-missing", "-", str(add_cli), "--dry-run",
                              "--format", "json"], original.read_bytes()))
        if [m["id"] for m in dry["added"]] != missing or dry["written"]:
            raise Mismatch(f"seed {seed}: add-missing --dry-run reports otherwise than diff")
        if add_cli.read_bytes() != pristine:
            raise Mismatch(f"seed {seed}: add-missing --dry-run wrote something")
        lines = run([tools.cli, "add-missing", str(original), str(add_cli)]).decode().splitlines()
        if len(lines) != len(missing):
            raise Mismatch(f"seed {seed}: add-missing printed {len(lines)} lines for "
                           f"{len(missing)} monsters")
        run([tools.cli, "add-missing", str(original), str(edit), "--output", str(added)])
        driver_add(tools, work, original, add_drive, missing)
        if add_cli.read_bytes() != add_drive.read_bytes():
            raise Mismatch(f"seed {seed}: add-missing differs from the window")
        if added.read_bytes() != add_drive.read_bytes():
            raise Mismatch(f"seed {seed}: add-missing --output differs from the window")
        merged = merge_seed(tools, work, seed, count, rng)
        if edit.read_bytes() != pristine:
            raise Mismatch(f"seed {seed}: --output changed EDIT")
        print(f"seed {seed}: {len(columns)} columns ({listed}), {len(done['changed'])} rows "
              f"rewritten, {len(missing)} added, {merged}: same bytes, reports and dry runs as "
              "the runs")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--driver", required=True)
    parser.add_argument("--gen", required=True)
    parser.add_argument("--seeds", type=int, default=4)
    parser.add_argument("--count", type=int, default=300)
    parser.add_argument("--emulator", action="append", default=[])
    tools = parser.parse_args()
    EMULATOR.extend(tools.emulator)
    try:
        for seed in range(1, tools.seeds + 1):
            one_seed(tools, seed, tools.count)
    except Mismatch as e:
        print(f"FAILED: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
