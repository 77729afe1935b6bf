#!/usr/bin/env python3
"""Searches colour-link path colours that stay apart for every kind of colour vision.

A list is scored by its smallest CIEDE2000 difference between any two colours, taken over normal
vision and the Machado, Oliveira and Fernandes (2009) simulations of protanopia, deuteranopia and
tritanopia at severity 1.0 (tools/colour_vision.py). Every colour must also sit well on the board:
its CIELAB lightness within --min-light and --max-light (the upper bound keeps the white letters of
the "Symbols" option readable, the lower one keeps paths from reading as black holes), and at least
--surface-gap away from the board and from the empty cell drawn on it, in every view.

Each restart anneals a random list under a soft minimum of all the differences (so every close
pair pulls, not only the closest), then polishes it: coordinate descent on the true minimum, small
random moves of the closest pair's colours, descent again. The best restart wins. Everything follows
from --seed, so a command line always gives the same list; colours come out most vivid first,
since levels with few paths use the first numbers.

    python3 tools/link_palette.py --seed 1
"""
import argparse
import math
import random

from colour_vision import VIEW_NAMES, ciede2000, contrast_with_white, over, parse_hex, views

SOFTNESS = 1.0  # ΔE00 scale of the soft minimum; smaller follows the true minimum more closely
POLISH_STEPS = (8, 4, 2, 1)
NUDGE_TRIES = 4000  # random small moves of the closest pair's colours after the descent


class Palette:
    """A colour list with the differences of every pair in every view kept up to date."""

    def __init__(self, colours):
        self.colours = list(colours)
        n = len(self.colours)
        self.diffs = [[None] * n for _ in range(n)]
        for i in range(n):
            for j in range(i + 1, n):
                self._set_pair(i, j, self._pair(self.colours[i], self.colours[j]))

    @staticmethod
    def _pair(a, b):
        va, vb = views(a), views(b)
        return tuple(ciede2000(va[k], vb[k]) for k in range(len(VIEW_NAMES)))

    def _set_pair(self, i, j, d):
        self.diffs[i][j] = self.diffs[j][i] = d

    def row_with(self, i, colour):
        return [None if j == i else self._pair(colour, c) for j, c in enumerate(self.colours)]

    def put(self, i, colour, row):
        self.colours[i] = colour
        for j, d in enumerate(row):
            if d is not None:
                self._set_pair(i, j, d)

    def pairs(self):
        n = len(self.colours)
        return (self.diffs[i][j] for i in range(n) for j in range(i + 1, n))

    def figures(self):
        return [min(d[k] for d in self.pairs()) for k in range(len(VIEW_NAMES))]

    def closest(self):
        """The two indices of the pair with the smallest difference in any view."""
        n = len(self.colours)
        return min(((i, j) for i in range(n) for j in range(i + 1, n)), key=lambda p: min(self.diffs[p[0]][p[1]]))

    def score(self):
        """(smallest difference, soft minimum): the second breaks ties of the first."""
        values = [v for d in self.pairs() for v in d]
        low = min(values)
        soft = low - SOFTNESS * math.log(sum(math.exp((low - v) / SOFTNESS) for v in values))
        return low, soft


class Rules:
    """Which colours may go on the board."""

    def __init__(self, args):
        self.min_light, self.max_light = args.min_light, args.max_light
        board = parse_hex(args.board)
        empty = parse_hex(args.empty)
        self.surfaces = [board, over(empty, board, int(args.empty[7:9], 16) / 255)]
        self.gap = args.surface_gap

    def surface_gap(self, colour):
        v = views(colour)
        return min(ciede2000(v[k], views(s)[k]) for s in self.surfaces for k in range(len(VIEW_NAMES)))

    def allows(self, colour):
        light = views(colour)[0][0]
        return self.min_light <= light <= self.max_light and self.surface_gap(colour) >= self.gap


def random_colour(rnd, rules):
    while True:
        c = tuple(rnd.randrange(256) for _ in range(3))
        if rules.allows(c):
            return c


def nudge(colour, rnd, spread):
    return tuple(min(255, max(0, round(v + rnd.gauss(0, spread)))) for v in colour)


def try_move(palette, i, colour, score, rules):
    """Keeps the move and returns the new score when it raises the score, else undoes it."""
    if colour == palette.colours[i] or not rules.allows(colour):
        return None
    old, old_row = palette.colours[i], list(palette.diffs[i])
    palette.put(i, colour, palette.row_with(i, colour))
    cand = palette.score()
    if cand > score:
        return cand
    palette.put(i, old, old_row)
    return None


def anneal(palette, rnd, rules, steps, start_temp):
    """Simulated annealing on the soft minimum; returns the best list met."""
    n = len(palette.colours)
    score = palette.score()
    best, best_score = list(palette.colours), score
    for step in range(steps):
        progress = step / steps
        temp = start_temp * (0.01 ** progress)
        spread = 48 * ((2 / 48) ** progress)
        i = rnd.randrange(n)
        c = random_colour(rnd, rules) if rnd.random() < 0.02 else nudge(palette.colours[i], rnd, spread)
        if c == palette.colours[i] or not rules.allows(c):
            continue
        old, old_row = palette.colours[i], list(palette.diffs[i])
        palette.put(i, c, palette.row_with(i, c))
        cand = palette.score()
        if cand[1] >= score[1] or rnd.random() < math.exp((cand[1] - score[1]) / temp):
            score = cand
            if cand > best_score:
                best, best_score = list(palette.colours), cand
        else:
            palette.put(i, old, old_row)
    return best


def descend(palette, rules):
    """Coordinate descent: moves one channel of one colour while that raises the score."""
    score = palette.score()
    improved = True
    while improved:
        improved = False
        for step in POLISH_STEPS:
            for i in range(len(palette.colours)):
                for ch in range(3):
                    for sign in (-1, 1):
                        c = list(palette.colours[i])
                        c[ch] = min(255, max(0, c[ch] + sign * step))
                        moved = try_move(palette, i, tuple(c), score, rules)
                        if moved:
                            score, improved = moved, True


def polish(palette, rnd, rules):
    """Descent, then small random moves of the closest pair's colours, then descent again."""
    descend(palette, rules)
    score = palette.score()
    for _ in range(NUDGE_TRIES):
        i = rnd.choice(palette.closest())
        score = try_move(palette, i, nudge(palette.colours[i], rnd, rnd.uniform(1, 6)), score, rules) or score
    descend(palette, rules)
    return palette


def search(args, rules):
    best = None
    for restart in range(args.restarts):
        rnd = random.Random(args.seed * 1000 + restart)
        start = Palette(random_colour(rnd, rules) for _ in range(args.count))
        found = polish(Palette(anneal(start, rnd, rules, args.steps, args.temperature)), rnd, rules)
        if args.verbose:
            print(f"restart {restart}: " + ", ".join(f"{f:.2f}" for f in found.figures()))
        if best is None or found.score() > best.score():
            best = found
    return best


def report(palette, rules):
    for name, f in zip(VIEW_NAMES, palette.figures()):
        print(f"{name}: {f:.2f}")
    # Vivid colours first: levels with few paths use the first numbers.
    colours = sorted(palette.colours, key=lambda c: -math.hypot(*views(c)[0][1:]))
    lights = [views(c)[0][0] for c in colours]
    print(f"lightness {min(lights):.1f} to {max(lights):.1f}; "
          f"white letters at contrast {min(contrast_with_white(c) for c in colours):.2f} or more; "
          f"at least {min(rules.surface_gap(c) for c in colours):.1f} from the board and the empty cell")
    print(", ".join('"#%02X%02X%02X"' % c for c in colours))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--count", type=int, default=11)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--restarts", type=int, default=6)
    ap.add_argument("--steps", type=int, default=50000, help="annealing steps per restart")
    ap.add_argument("--temperature", type=float, default=0.3, help="starting annealing temperature (ΔE00)")
    ap.add_argument("--min-light", type=float, default=20, help="lowest CIELAB lightness allowed")
    ap.add_argument("--max-light", type=float, default=88, help="highest CIELAB lightness allowed")
    ap.add_argument("--surface-gap", type=float, default=12,
                    help="smallest difference from the board and the empty cell, every view")
    ap.add_argument("--board", default="#FFF6EC", help="board colour (Prefabs/G00301)")
    ap.add_argument("--empty", default="#D6C2AD99", help="empty cell colour (Prefabs/G00302)")
    ap.add_argument("--verbose", action="store_true", help="print each restart's figures")
    args = ap.parse_args()
    rules = Rules(args)
    report(search(args, rules), rules)


if __name__ == "__main__":
    main()
