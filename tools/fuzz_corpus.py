#!/usr/bin/env python3
"""Seed corpora for the fuzz targets, made from the shipped configuration tables.

    tools/fuzz_corpus.py ASSETS_DIR OUT_DIR MAX_LEN

OUT_DIR/config_<table>_fuzz/ gets the table's file when it fits in MAX_LEN bytes, else runs
of its records cut into arrays that fit; OUT_DIR/board_texts_fuzz/ gets the checkpoint maps
of the colour-link table. Nothing here is kept: the corpora are rebuilt at every fuzz run.
"""

import json
import os
import sys

# Files cut from one big table: enough variety of records without fuzzing the whole table.
MAX_PIECES = 40


def write(directory, name, text):
    os.makedirs(directory, exist_ok=True)
    with open(os.path.join(directory, name), "w", encoding="utf-8") as f:
        f.write(text)


def pieces(records, max_len):
    """Consecutive records as JSON arrays of at most max_len bytes each."""
    piece = []
    for record in records:
        candidate = json.dumps(piece + [record], ensure_ascii=False)
        if piece and len(candidate.encode()) > max_len:
            yield json.dumps(piece, ensure_ascii=False)
            piece = []
        piece.append(record)
    if piece:
        yield json.dumps(piece, ensure_ascii=False)


def main():
    assets, out, max_len = sys.argv[1], sys.argv[2], int(sys.argv[3])
    config = os.path.join(assets, "Config")
    for file in sorted(os.listdir(config)):
        table, ext = os.path.splitext(file)
        if ext != ".json":
            continue
        with open(os.path.join(config, file), encoding="utf-8") as f:
            text = f.read()
        target = os.path.join(out, f"config_{table.lower()}_fuzz")
        if len(text.encode()) <= max_len:
            write(target, file, text)
            continue
        for n, piece in enumerate(pieces(json.loads(text), max_len)):
            if n == MAX_PIECES:
                break
            write(target, f"{table}_{n:02}.json", piece)
    with open(os.path.join(config, "G00301.json"), encoding="utf-8") as f:
        checkpoints = json.load(f)
    for record in checkpoints[:MAX_PIECES]:
        write(os.path.join(out, "board_texts_fuzz"), f"maps_{record['ID']}.txt", record["Maps"])


if __name__ == "__main__":
    main()
