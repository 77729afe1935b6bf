#!/usr/bin/env python3
"""Orders the tile colours of the number-merge game so that neighbouring numbers stay apart.

A board is mostly 1 to 5, each number lying next to the ones just above and below it, so an
order of the twenty tile colours is scored by the smallest CIEDE2000 difference between the
colours of numbers one and two apart (the list repeats every 20) and between any two of the
numbers 1 to 5, over normal vision and the Machado 2009 simulations of protanopia,
deuteranopia and tritanopia. The colours themselves are a fixed set of our own, vivid and dark
enough for a white number; the search only orders them (seeded swaps with restarts). It prints
the list in template order (entry k colours the numbers k, k + 20, ...) and its figures.

    python3 tools/merge_palette.py --seed 1
"""
import argparse
import random

import colour_vision as cv

TILE_COLOURS = (
    "#E53935", "#F4511E", "#FB8C00", "#F2A516", "#AFB42B", "#7CB342", "#43A047", "#00897B",
    "#00ACC1", "#039BE5", "#1E88E5", "#3949AB", "#5E35B1", "#8E24AA", "#D81B60", "#8D6E63",
    "#546E7A", "#EC407A", "#AB47BC", "#26A69A",
)
COUNT = len(TILE_COLOURS)
# Pairs that meet on a board: numbers one and two apart (the list repeats), and all of 1 to 5.
PAIRS = sorted({tuple(sorted((i, (i + d) % COUNT))) for i in range(COUNT) for d in (1, 2)} |
               {(i, j) for i in range(1, 6) for j in range(i + 1, 6)})


def smallest(order, view):
    return min(cv.ciede2000(cv.views(order[i])[view], cv.views(order[j])[view]) for i, j in PAIRS)


def score(order):
    return min(smallest(order, v) for v in range(len(cv.VIEW_NAMES)))


def climb(order, rnd, steps):
    best = score(order)
    for _ in range(steps):
        i, j = rnd.sample(range(COUNT), 2)
        order[i], order[j] = order[j], order[i]
        s = score(order)
        if s >= best:
            best = s
        else:
            order[i], order[j] = order[j], order[i]
    return order, best


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--restarts", type=int, default=20)
    parser.add_argument("--steps", type=int, default=3000)
    args = parser.parse_args()
    rnd = random.Random(args.seed)
    colours = [cv.parse_hex(c) for c in TILE_COLOURS]
    best_order, best = None, -1.0
    for _ in range(args.restarts):
        order = colours[:]
        rnd.shuffle(order)
        order, s = climb(order, rnd, args.steps)
        if s > best:
            best_order, best = order[:], s
    print(", ".join(f'"#{r:02X}{g:02X}{b:02X}"' for r, g, b in best_order))
    for v, name in enumerate(cv.VIEW_NAMES):
        print(f"{name}: smallest difference of neighbouring numbers {smallest(best_order, v):.1f}")
    print(f"least contrast of a white number: {min(cv.contrast_with_white(c) for c in best_order):.2f}")


if __name__ == "__main__":
    main()
