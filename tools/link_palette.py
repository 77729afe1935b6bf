#!/usr/bin/env python3
"""Searches colour-link path colours that stay apart for every kind of colour vision.

Each candidate list is scored by its smallest CIEDE2000 difference between any two colours,
taken over normal vision and the Machado, Oliveira and Fernandes (2009) simulations of
protanopia, deuteranopia and tritanopia at severity 1.0 (applied to linear sRGB). The search is
a seeded random climb; it prints the best list as template colours and its four figures.

    python3 tools/link_palette.py --count 11 --seed 7 --steps 40000
"""
import argparse
import math
import random

MACHADO = {
    "protanopia": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779), (-0.078411, 0.930809, 0.147602),
                   (0.004733, 0.691367, 0.303900)),
}


def to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def lab(rgb_linear):
    r, g, b = (min(1.0, max(0.0, v)) for v in rgb_linear)
    x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047
    y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b
    z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883

    def f(t):
        return t ** (1 / 3) if t > 216 / 24389 else (24389 / 27 * t + 16) / 116

    fx, fy, fz = f(x), f(y), f(z)
    return 116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)


def ciede2000(a, b):
    l1, a1, b1 = a
    l2, a2, b2 = b
    c1, c2 = math.hypot(a1, b1), math.hypot(a2, b2)
    cm = (c1 + c2) / 2
    g = 0.5 * (1 - math.sqrt(cm ** 7 / (cm ** 7 + 25 ** 7)))
    a1p, a2p = a1 * (1 + g), a2 * (1 + g)
    c1p, c2p = math.hypot(a1p, b1), math.hypot(a2p, b2)
    h1p = math.degrees(math.atan2(b1, a1p)) % 360 if c1p else 0.0
    h2p = math.degrees(math.atan2(b2, a2p)) % 360 if c2p else 0.0
    dl = l2 - l1
    dc = c2p - c1p
    if c1p * c2p == 0:
        dh = 0.0
    else:
        dh = h2p - h1p
        if dh > 180:
            dh -= 360
        elif dh < -180:
            dh += 360
    dH = 2 * math.sqrt(c1p * c2p) * math.sin(math.radians(dh) / 2)
    lm = (l1 + l2) / 2
    cmp_ = (c1p + c2p) / 2
    if c1p * c2p == 0:
        hm = h1p + h2p
    elif abs(h1p - h2p) <= 180:
        hm = (h1p + h2p) / 2
    else:
        hm = (h1p + h2p + 360) / 2 if h1p + h2p < 360 else (h1p + h2p - 360) / 2
    t = (1 - 0.17 * math.cos(math.radians(hm - 30)) + 0.24 * math.cos(math.radians(2 * hm)) +
         0.32 * math.cos(math.radians(3 * hm + 6)) - 0.20 * math.cos(math.radians(4 * hm - 63)))
    dtheta = 30 * math.exp(-(((hm - 275) / 25) ** 2))
    rc = 2 * math.sqrt(cmp_ ** 7 / (cmp_ ** 7 + 25 ** 7))
    sl = 1 + 0.015 * (lm - 50) ** 2 / math.sqrt(20 + (lm - 50) ** 2)
    sc = 1 + 0.045 * cmp_
    sh = 1 + 0.015 * cmp_ * t
    rt = -math.sin(math.radians(2 * dtheta)) * rc
    return math.sqrt((dl / sl) ** 2 + (dc / sc) ** 2 + (dH / sh) ** 2 + rt * (dc / sc) * (dH / sh))


def views(rgb):
    lin = [to_linear(c / 255) for c in rgb]
    out = [lab(lin)]
    for m in MACHADO.values():
        out.append(lab([sum(m[i][j] * lin[j] for j in range(3)) for i in range(3)]))
    return out


def figures(colours):
    v = [views(c) for c in colours]
    best = [1e9] * 4
    for i in range(len(v)):
        for j in range(i + 1, len(v)):
            for k in range(4):
                best[k] = min(best[k], ciede2000(v[i][k], v[j][k]))
    return best


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--count", type=int, default=11)
    ap.add_argument("--seed", type=int, default=7)
    ap.add_argument("--steps", type=int, default=40000)
    ap.add_argument("--max-light", type=float, default=88, help="highest CIELAB lightness allowed")
    args = ap.parse_args()
    rnd = random.Random(args.seed)

    def allowed(c):
        return views(c)[0][0] <= args.max_light

    def rand_colour():
        while True:
            c = tuple(rnd.randrange(256) for _ in range(3))
            if allowed(c):
                return c

    cur = [rand_colour() for _ in range(args.count)]
    cur_score = min(figures(cur))
    best, best_score = list(cur), cur_score
    for step in range(args.steps):
        temp = 3.0 * (1 - step / args.steps) + 0.01
        cand = list(cur)
        i = rnd.randrange(args.count)
        spread = max(4, int(60 * (1 - step / args.steps)))
        c = tuple(min(255, max(0, v + rnd.randint(-spread, spread))) for v in cand[i])
        if not allowed(c):
            continue
        cand[i] = c
        s = min(figures(cand))
        if s >= cur_score or rnd.random() < math.exp((s - cur_score) / temp):
            cur, cur_score = cand, s
            if s > best_score:
                best, best_score = list(cand), s
    names = ["normal", "protanopia", "deuteranopia", "tritanopia"]
    for name, f in zip(names, figures(best)):
        print(f"{name}: {f:.2f}")
    print(", ".join('"#%02X%02X%02X"' % c for c in best))


if __name__ == "__main__":
    main()
