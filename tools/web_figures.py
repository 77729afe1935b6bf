#!/usr/bin/env python3
"""The web build's figures for the README, measured in headless Chromium.

    tools/web_figures.py --web build-web [--journey DIR] [--loads 5]

- Download: the bytes of every file the page fetches until the main page shows (the module,
  its packed resources, the pictures and sounds), as served and gzip-compressed (level 9);
  and the module alone (trio.wasm + trio.js).
- Start: page load (the navigation's start) to the game's main() (the module compiled and
  everything the page preloads in), to the first frame and to the main page's first frame, on
  a first start (the store emptied before each load), median of --loads loads.
- Frame work: the time of each frame's work (update, drawing, the store's writes), measured in
  the page with performance.now() around it; on the main page, and during each game's heaviest
  animation. The scripts of a browser journey (--journey: the folder TRIO_WEB_JOURNEY_OUT gave
  the WebJourney test, with scripts/ and page/) are played again at the display's pace, every
  frame drawn, and the frames are read between the marks the scripts leave:
    main page       main_from.jsonl to main.jsonl (the card list at rest)
    game 1 merge    merge_from.jsonl to merged.jsonl (the tutorial merge: paths, fall, refill)
    game 2 shots    shots_from.jsonl to guide.jsonl (the guide's three shots and merge)
    game 3 wave     wave_from.jsonl to solved.jsonl (the victory wave over the board)
Prints Markdown rows.
"""

import argparse
import gzip
import json
import os
import statistics
import sys
import tempfile
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "web"))

from browser import Browser  # noqa: E402
from page_run import MARKS, play  # noqa: E402
from serve import StaticServer  # noqa: E402
from web_journey import check_webgl  # noqa: E402

CLOCK = "2026-12-23 10:00:00"
RANGES = (("main page", "first.txt", "main_from.jsonl", "main.jsonl"),
          ("game 1: the tutorial merge", "first.txt", "merge_from.jsonl", "merged.jsonl"),
          ("game 2: the guide's shots and merge", "fourth.txt", "shots_from.jsonl", "guide.jsonl"),
          ("game 3: the victory wave", "third.txt", "wave_from.jsonl", "solved.jsonl"))


def sizes(root, paths):
    raw = packed = 0
    for path in paths:
        with open(os.path.join(root, path.lstrip("/")), "rb") as f:
            data = f.read()
        raw += len(data)
        packed += len(gzip.compress(data, 9))
    return raw, packed


def timed_loads(web, loads):
    starts, firsts, mains, fetched = [], [], [], set()
    with StaticServer(web) as server, Browser() as browser:
        page = browser.new_page()
        check_webgl(page)
        address = server.url("index.html") + "?clock=" + CLOCK.replace(" ", "%20") + "&seed=1"
        for _ in range(loads):
            page.navigate(server.url("favicon.ico"))  # off the game's page, so it stops
            page.send("Storage.clearDataForOrigin", {"origin": server.url().rstrip("/"),
                                                      "storageTypes": "all"})
            del server.requests[:]
            page.navigate(address)
            marks = {}

            def main_shown():
                marks.update(page.evaluate(MARKS))
                return "trio-scene-MainScene" in marks
            page.wait_for(main_shown, 60, "the main page")
            starts.append(marks["trio-started"])
            firsts.append(marks["trio-first-frame"])
            mains.append(marks["trio-scene-MainScene"])
            fetched.update(p for p in server.requests if os.path.isfile(os.path.join(web, p.lstrip("/"))))
    return starts, firsts, mains, sorted(fetched)


def replay(web, journey):
    """The run records of the journey's scripts played again, one frame a display refresh."""
    records = {}
    scripts = sorted({script for _, script, _, _ in RANGES}, key=lambda n: ("first", "second", "third",
                                                                         "fourth").index(n[:-4]))
    with StaticServer(web) as server, Browser() as browser, tempfile.TemporaryDirectory() as out:
        page = browser.new_page()
        page.add_binding("trioDriver")
        check_webgl(page)
        for script in scripts:
            with open(os.path.join(journey, "page", script + ".run.json")) as f:
                address = json.load(f)["address"]
            params = [(k, v) for k, v in urllib.parse.parse_qsl(urllib.parse.urlsplit(address).query)
                      if k not in ("script", "fast")]
            with open(os.path.join(journey, "scripts", script), encoding="utf-8") as f:
                records[script] = play(page, server, script, f.read(), params, out, 300)
    return records


def frame_rows(records):
    rows = []
    for label, script, start, end in RANGES:
        run = records[script]
        trees = {t["file"]: t["frame"] for t in run["trees"]}
        first, last = trees.get(start), trees.get(end)
        work = run["frameWork"][first:last] if first is not None and last is not None else []
        rows.append((label, work))
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--web", default="build-web")
    parser.add_argument("--journey", help="a browser journey's output folder")
    parser.add_argument("--loads", type=int, default=5)
    args = parser.parse_args()

    starts, firsts, mains, fetched = timed_loads(args.web, args.loads)
    module = [p for p in ("trio.wasm", "trio.js") if os.path.isfile(os.path.join(args.web, p))]
    raw, packed = sizes(args.web, module)
    print("| figure | value |\n|---|---|")
    print("| module (%s) | %d bytes, %d gzip-compressed |" % (" + ".join(module), raw, packed))
    raw, packed = sizes(args.web, fetched)
    print("| everything fetched until the main page (%d files) | %d bytes, %d gzip-compressed |" % (
        len(fetched), raw, packed))
    for kind, test in (("the packed resources (trio.data)", lambda p: p.endswith(".data")),
                       ("pictures", lambda p: p.startswith("/assets/images/")),
                       ("sounds", lambda p: p.startswith("/assets/sounds/"))):
        part = [p for p in fetched if test(p)]
        raw, packed = sizes(args.web, part)
        print("| of which %s (%d files) | %d bytes, %d gzip-compressed |" % (kind, len(part), raw, packed))
    for label, times in (("the game's start (main, everything loaded)", starts),
                         ("the first frame", firsts), ("the main page", mains)):
        print("| page load to %s, median of %d | %.0f ms (%s) |" % (
            label, len(times), statistics.median(times), ", ".join("%.0f" % t for t in times)))
    if args.journey:
        for label, work in frame_rows(replay(args.web, args.journey)):
            if not work:
                print("| frame work, %s | not in the journey's records |" % label)
                continue
            ordered = sorted(work)
            p95 = ordered[min(len(ordered) - 1, int(0.95 * len(ordered)))]
            print("| frame work, %s (%d frames) | median %.2f ms, 95th percentile %.2f ms, longest %.2f ms |" % (
                label, len(work), statistics.median(work), p95, ordered[-1]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
