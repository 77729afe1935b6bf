#!/usr/bin/env python3
"""Plays game scripts in the web build, in headless Chromium, one page load per script.

    tools/web_journey.py --web build-web --out /tmp/run --param clock="2026-12-23 10:00:00" \
        --param seed=1 first.txt second.txt

Each script is one load of build-web/index.html?script=...&<params> (a reload when the address
is the one on show), all in one browser on one origin, so every load finds the store the
previous one left, as a player who closes and opens the page does. A script's `shot` and `tree`
files land under --out by the names the script gives; <script>.run.json beside them holds the
page's performance marks (ms since the page's start), each frame's work time, the frame number
of every shot and tree, the console and the browser's store at the end. `--load-param N k=v` sets a
parameter for the Nth script only (from 1). Exit status 0 when every run ends with status 0, 1 when one
does not, 77 when no browser can run (the line says why).
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "web"))

from browser import Browser, BrowserError, find_chromium  # noqa: E402
from page_run import RunFailed, play  # noqa: E402
from serve import StaticServer  # noqa: E402

SKIP = 77
# WebGL through SwiftShader: a cleared canvas read back shows its colour.
WEBGL_PROBE = """(() => { const c = document.createElement('canvas'); c.width = c.height = 4;
  const gl = c.getContext('webgl2') || c.getContext('webgl'); if (!gl) return 'no WebGL';
  gl.clearColor(0, 1, 0, 1); gl.clear(gl.COLOR_BUFFER_BIT);
  const px = new Uint8Array(4); gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, px);
  return px.join(',') === '0,255,0,255' ? 'ok' : 'WebGL reads back ' + px.join(','); })()"""


def parse_param(text):
    name, sep, value = text.partition("=")
    if not sep or not name:
        raise argparse.ArgumentTypeError("a parameter is name=value, not %r" % text)
    return name, value


def check_webgl(page):
    """Raises unless WebGL draws and reads back. The first WebGL context of a fresh browser
    can read back nothing, so this also readies the GPU process before the game's page."""
    for _ in range(3):
        answer = page.evaluate(WEBGL_PROBE)
        if answer == "ok":
            return
    raise BrowserError("WebGL does not work in this browser: " + answer)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--web", required=True, help="the web build's folder (index.html)")
    parser.add_argument("--out", required=True, help="where shots, trees and run records go")
    parser.add_argument("--param", action="append", type=parse_param, default=[],
                        help="a page parameter name=value for every script")
    parser.add_argument("--load-param", action="append", nargs=2, default=[], metavar=("N", "PARAM"),
                        help="a page parameter name=value for the Nth script only")
    parser.add_argument("--timeout", type=float, default=120, help="seconds a script may take")
    parser.add_argument("--lang", default="en-US", help="the browser's language")
    parser.add_argument("scripts", nargs="+")
    args = parser.parse_args()
    only = {}  # script number -> its own parameters
    for number, item in args.load_param:
        if not number.isdigit():
            parser.error("--load-param needs a script number, not " + number)
        only.setdefault(int(number), []).append(parse_param(item))

    if not os.path.isfile(os.path.join(args.web, "index.html")):
        print("web journey: %s/index.html is missing (make web builds it)" % args.web)
        return 1
    if not find_chromium():
        print("web journey skipped: no Chromium is installed (tools/install-deps.sh installs "
              "Debian's chromium)")
        return SKIP
    os.makedirs(args.out, exist_ok=True)
    status = 0
    with StaticServer(args.web) as server, Browser(language=args.lang) as browser:
        page = browser.new_page()
        page.add_binding("trioDriver")
        try:
            check_webgl(page)
        except BrowserError as e:
            print("web journey skipped: %s (%s)" % (e, browser.version))
            return SKIP
        print("web journey: %s, serving %s at %s" % (browser.version, args.web, server.url()))
        for number, script in enumerate(args.scripts, 1):
            with open(script, encoding="utf-8") as f:
                text = f.read()
            name = os.path.basename(script)
            try:
                record = play(page, server, name, text, args.param + only.get(number, []), args.out,
                              args.timeout)
            except (BrowserError, RunFailed) as e:
                print("web journey: %s: %s" % (name, e))
                for level, line in page.console[-20:]:
                    print("  console %s: %s" % (level, line))
                return 1
            end = record["end"]
            marks = ", ".join("%s %.0f ms" % item for item in sorted(record["marks"].items(),
                                                                     key=lambda kv: kv[1]))
            print("web journey: %s ended with status %d after %.1f s, %d frames (%s)%s" % (
                name, end["status"], record["seconds"], end["frame"], marks,
                ": " + end["error"] if end["error"] else ""))
            if end["status"] != 0:
                for level, line in record["console"][-20:]:
                    print("  console %s: %s" % (level, line))
                status = 1
                break
    return status


if __name__ == "__main__":
    sys.exit(main())
