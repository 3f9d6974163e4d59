#!/usr/bin/env python3
"""Fails on an #include that goes against the layers: each folder of src/ (and the driver in
tools/drive) may include only from itself and the folders below it, and only the Qt binding and
the desktop program include Qt. A subsystem's state (its state.h) is included only from its own
folder: what its handlers keep between runs is theirs alone. Every folder of src/ is also named in
README.md's folder list and in docs/design.md's drawing of the layers, and its CMakeLists.txt
starts with a comment that says what it holds.

    include_direction.py REPO_ROOT
"""

import re
import sys
from pathlib import Path

# From the bottom up. A folder includes from its own layer's earlier folders and every layer
# below; hosts (one layer) do not include each other. A new folder of src/ must be placed here.
LAYERS = [
    ["db"],
    ["ui"],
    # the subsystems, in order
    ["coded", "compare", "merge", "browse", "edit", "paste", "persist", "differences", "history",
     "upstream"],
    ["app"],
    ["gui", "drive", "cli"],  # hosts of the window, side by side
    ["desktop"],
]
ORDERED_WITHIN = set(LAYERS[2])
QT_ALLOWED = {"gui", "desktop"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def position(folder):
    for layer, members in enumerate(LAYERS):
        if folder in members:
            return layer, members.index(folder)
    return None


def allowed(source, target):
    if source == target:
        return True
    s, t = position(source), position(target)
    if s is None or t is None:
        return False
    if t[0] < s[0]:
        return True
    return t[0] == s[0] and source in ORDERED_WITHIN and t[1] < s[1]


def checked_files(root):
    for path in sorted((root / "src").rglob("*")):
        if path.suffix in (".h", ".cpp", ".inc"):
            yield path, path.relative_to(root / "src").parts[0]
    for path in sorted((root / "tools" / "drive").rglob("*")):
        if path.suffix in (".h", ".cpp"):
            yield path, "drive"


def main():
    root = Path(sys.argv[1]).resolve()
    faults = []
    folders = {p.name for p in (root / "src").iterdir() if p.is_dir()}
    # A newcomer finds every folder in the README's folder list and in the design's drawing of
    # the layers.
    readme = (root / "README.md").read_text(encoding="utf-8")
    design = (root / "docs" / "design.md").read_text(encoding="utf-8")
    for folder in sorted(folders):
        if position(folder) is None:
            faults.append(f"src/{folder}/: not placed in a layer of {Path(__file__).name}")
        if f"| `src/{folder}/` |" not in readme:
            faults.append(f"src/{folder}/: not in the folder list of README.md")
        if f"src/{folder}/" not in design:
            faults.append(f"src/{folder}/: not in the layers of docs/design.md")
        cmake = root / "src" / folder / "CMakeLists.txt"
        if cmake.exists() and not cmake.read_text(encoding="utf-8").startswith("# "):
            faults.append(f"src/{folder}/CMakeLists.txt: no first line saying what the folder holds")
    for path, folder in checked_files(root):
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            bracket, name = match.groups()
            where = f"{path.relative_to(root)}:{number}"
            if bracket == "<":
                if name.split("/")[0].startswith("Q") and folder not in QT_ALLOWED:
                    faults.append(f"{where}: <{name}>: only gui and desktop use Qt")
                continue
            target = name.split("/")[0] if "/" in name else folder
            if target not in folders and target != "drive":
                continue  # a path of another root (a test's support folder), not a layer
            if not allowed(folder, target):
                faults.append(f'{where}: "{name}": {folder} may not include from {target}')
            elif name == f"{target}/state.h" and target != folder:
                faults.append(f'{where}: "{name}": the state of {target} is its own')
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
