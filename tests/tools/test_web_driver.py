#!/usr/bin/env python3
"""The browser journey's driver (tools/web_journey.py, tools/web/) against a stand-in page that
carries the page's own web/journey.js: shots and trees land by their names, the store lasts
from load to load, a repeated address is a reload, page parameters reach the command line or
stay out of it, failures end the run with their status. Skipped where no Chromium runs."""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools"))
sys.path.insert(0, os.path.join(ROOT, "tools", "web"))
import web_journey  # noqa: E402
from browser import Browser, find_chromium  # noqa: E402
from page_run import RunFailed, play  # noqa: E402
from serve import StaticServer  # noqa: E402


def png_pixels(data):
    """(width, height, rows of RGBA tuples) of an 8-bit RGBA PNG."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert (depth, colour) == (8, 6), (depth, colour)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows, previous = zlib.decompress(idat), width * 4, [], bytes(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up, corner = previous[i], previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(width)])
        previous = bytes(line)
    return width, height, rows


@unittest.skipUnless(find_chromium(), "no Chromium is installed")
class Driver(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = tempfile.mkdtemp(prefix="trio-web-driver-")
        shutil.copy(os.path.join(HERE, "web_fixture", "index.html"), cls.site)
        shutil.copy(os.path.join(ROOT, "web", "journey.js"), cls.site)
        cls.server = StaticServer(cls.site).__enter__()
        cls.browser = Browser().__enter__()
        cls.page = cls.browser.new_page(width=8, height=4)
        cls.page.add_binding("trioDriver")
        web_journey.check_webgl(cls.page)

    @classmethod
    def tearDownClass(cls):
        cls.browser.__exit__(None, None, None)
        cls.server.__exit__(None, None, None)
        shutil.rmtree(cls.site, ignore_errors=True)

    def setUp(self):
        self.out = tempfile.mkdtemp(prefix="trio-web-driver-out-")
        self.addCleanup(shutil.rmtree, self.out, True)

    def play(self, name, script, params=()):
        return play(self.page, self.server, name, script, list(params), self.out, 30)

    def test_shots_and_trees_land_by_their_names_with_the_frames_top_row_first(self):
        record = self.play("shots.txt", "shot a/b/frame.png\ntree a/tree.jsonl\n", [("seed", "3")])
        self.assertEqual(record["end"]["status"], 0)
        with open(os.path.join(self.out, "a", "b", "frame.png"), "rb") as f:
            width, height, rows = png_pixels(f.read())
        self.assertEqual((width, height), (8, 4))
        for row in rows:
            self.assertEqual(row[:4], [(255, 0, 0, 255)] * 4)
            self.assertEqual(row[4:], [(0, 0, 255, 255)] * 4)
        with open(os.path.join(self.out, "a", "tree.jsonl")) as f:
            self.assertEqual(json.loads(f.read()), ["--script", "journey/shots.txt", "--seed", "3"])
        self.assertEqual([s["file"] for s in record["shots"]], ["a/b/frame.png"])
        self.assertEqual([t["frame"] for t in record["trees"]], [1], "the tree came after one frame")
        self.assertIn("trio-started", record["marks"])
        self.assertIn("trio-first-frame", record["marks"])
        self.assertTrue(os.path.isfile(os.path.join(self.out, "shots.txt.run.json")))

    def test_the_store_lasts_from_load_to_load_and_the_same_address_reloads(self):
        first = self.play("keep.txt", "store trio/k:x s1\n")
        again = self.play("keep.txt", "store trio/k:y i2\n")
        self.assertEqual(again["store"].get("trio/k:x"), "s1")
        self.assertEqual(again["store"].get("trio/k:y"), "i2")
        self.assertTrue(again["reloaded"])
        self.assertNotEqual(first["address"], self.play("other.txt", "")["address"])

    def test_the_language_and_the_pace_stay_off_the_command_line(self):
        self.play("lang.txt", "tree args.jsonl\n", [("lang", "pt-BR"), ("fast", "4"), ("verbose", "")])
        with open(os.path.join(self.out, "args.jsonl")) as f:
            self.assertEqual(json.loads(f.read()), ["--script", "journey/lang.txt", "--verbose"])
        self.assertEqual(self.page.evaluate("navigator.languages"), ["pt-BR"])
        self.assertEqual(self.page.evaluate("Module.trioPage.framesPerRefresh"), 4)

    def test_a_file_outside_the_output_folder_is_refused(self):
        for name in ("../escape.png", "/tmp/escape.png"):
            with self.subTest(name=name), self.assertRaises(RunFailed):
                self.play("escape.txt", "shot %s\n" % name)

    def test_a_failed_run_and_a_missing_script_end_with_their_status(self):
        self.assertEqual(self.play("fail.txt", "fail\n")["end"], {"status": 1, "error": "script.txt:1: it failed",
                                                                "frame": 0})
        self.page.navigate(self.server.url("index.html?script=nowhere.txt"))
        self.page.wait_for(lambda: self.page.calls, 10, "the failed fetch")
        message = json.loads(self.page.calls.pop()[1])
        self.assertEqual((message["kind"], message["status"]), ("end", 2))
        self.assertIn("nowhere.txt: cannot read the script", message["error"])


class CommandLine(unittest.TestCase):
    def run_driver(self, env, *args):
        return subprocess.run([sys.executable, os.path.join(ROOT, "tools", "web_journey.py")] + list(args),
                              env=env, capture_output=True, text=True, timeout=120)

    def test_without_a_browser_the_journey_is_skipped_with_its_reason(self):
        site = tempfile.mkdtemp(prefix="trio-web-driver-")
        self.addCleanup(shutil.rmtree, site, True)
        open(os.path.join(site, "index.html"), "w").close()
        done = self.run_driver({"PATH": site}, "--web", site, "--out", site, "nothing.txt")
        self.assertEqual(done.returncode, 77)
        self.assertIn("no Chromium is installed", done.stdout)

    def test_a_missing_web_build_fails(self):
        site = tempfile.mkdtemp(prefix="trio-web-driver-")
        self.addCleanup(shutil.rmtree, site, True)
        done = self.run_driver(os.environ, "--web", site, "--out", site, "nothing.txt")
        self.assertEqual(done.returncode, 1)
        self.assertIn("index.html is missing", done.stdout)

    @unittest.skipUnless(find_chromium(), "no Chromium is installed")
    def test_a_failed_script_fails_the_journey_and_names_its_line(self):
        site = tempfile.mkdtemp(prefix="trio-web-driver-")
        self.addCleanup(shutil.rmtree, site, True)
        shutil.copy(os.path.join(HERE, "web_fixture", "index.html"), site)
        shutil.copy(os.path.join(ROOT, "web", "journey.js"), site)
        with open(os.path.join(site, "one.txt"), "w") as f:
            f.write("tree t.jsonl\n")
        with open(os.path.join(site, "two.txt"), "w") as f:
            f.write("fail\n")
        done = self.run_driver(os.environ, "--web", site, "--out", os.path.join(site, "out"),
                               os.path.join(site, "one.txt"), os.path.join(site, "two.txt"))
        self.assertEqual(done.returncode, 1, done.stdout)
        self.assertIn("one.txt ended with status 0", done.stdout)
        self.assertIn("two.txt ended with status 1", done.stdout)
        self.assertIn("script.txt:1: it failed", done.stdout)


if __name__ == "__main__":
    unittest.main()
