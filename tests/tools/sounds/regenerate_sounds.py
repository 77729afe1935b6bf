#!/usr/bin/env python3
"""Synthesises every clip again into a scratch folder and compares it byte for byte with the
shipped one: the tool is seeded, so a difference means a clip was changed without being
regenerated (or the tool lost its determinism)."""
import filecmp
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
SHIPPED = os.path.join(ROOT, "assets", "sounds")

with tempfile.TemporaryDirectory() as scratch:
    subprocess.run([sys.executable, os.path.join(ROOT, "tools", "synth_sounds.py"), "--out", scratch], check=True)
    names = sorted(n for n in os.listdir(scratch) if n.endswith(".wav"))
    differ = [n for n in names if not filecmp.cmp(os.path.join(scratch, n), os.path.join(SHIPPED, n), shallow=False)]
    for n in differ:
        print("differs from the shipped file: " + n)
    print("%d of %d clips regenerate byte for byte" % (len(names) - len(differ), len(names)))
    sys.exit(1 if differ or not names else 0)
