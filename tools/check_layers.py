#!/usr/bin/env python3
"""Refuses includes that run against the layering of the code.

Each layer may include only itself and the layers below it; the three games stand side by side
and may not include one another. Headers are checked as well as sources, so an include that no
library link would catch (a header-only use) is caught here. Exit status 1 lists every offence.

usage: tools/check_layers.py [ROOT]
"""
import pathlib
import re
import sys

# Lowest first. A folder is named by its path from the root; the longest match wins.
LAYERS = [
    ("platform",),
    ("core",),
    ("ui",),
    ("services",),
    ("games/common",),
    ("games/merge", "games/drop", "games/link"),
    ("progression",),
    ("shell",),
    ("app",),
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def layer_of(path):
    """(rank, folder) of a root-relative path, or None outside the layered folders."""
    best = None
    for rank, folders in enumerate(LAYERS):
        for folder in folders:
            if path == folder or path.startswith(folder + "/"):
                if best is None or len(folder) > len(best[1]):
                    best = (rank, folder)
    return best


def offences(root):
    found = []
    for rank, folders in enumerate(LAYERS):
        for folder in folders:
            for source in sorted((root / folder).rglob("*")):
                if source.suffix not in (".h", ".cpp"):
                    continue
                here = source.relative_to(root).as_posix()
                own = layer_of(here)
                if own is None or own[1] != folder:
                    continue  # a deeper folder is checked as its own layer
                for included in INCLUDE.findall(source.read_text(encoding="utf-8")):
                    target = layer_of(included)
                    if target is None:
                        continue  # system and library headers
                    if target[0] > own[0] or (target[0] == own[0] and target[1] != own[1]):
                        found.append(f"{here}: includes {included} ({target[1]} may not be used by {own[1]})")
    return found


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    found = offences(root)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) against the layers")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
