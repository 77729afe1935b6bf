"""Headless Chromium driven over its DevTools protocol on a pipe.

Chromium started with --remote-debugging-pipe reads commands from its fd 3 and writes answers
and events to its fd 4, one JSON message each, ended by a NUL byte: no websocket needed.

    with Browser() as browser:
        page = browser.new_page(width=640, height=1136)
        page.navigate("http://127.0.0.1:8000/index.html")
        page.wait_for(lambda: page.evaluate("document.readyState") == "complete", 10)
"""

import base64
import json
import os
import select
import shutil
import subprocess
import tempfile
import time

CHROMIUM_NAMES = ("chromium", "chromium-browser", "google-chrome")
# Chromium's own GPU is absent on a server: WebGL goes through SwiftShader, on the CPU.
HEADLESS_FLAGS = ("--headless", "--use-gl=swiftshader", "--enable-unsafe-swiftshader",
                  "--no-first-run", "--no-default-browser-check", "--disable-extensions",
                  "--disable-background-networking", "--disable-component-update",
                  "--disable-sync", "--mute-audio", "--hide-scrollbars",
                  "--autoplay-policy=no-user-gesture-required",
                  # A tab without a window is never hidden, so the game is not paused under us.
                  "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                  "--disable-backgrounding-occluded-windows")


class BrowserError(Exception):
    pass


def find_chromium():
    """The path of an installed Chromium, or None."""
    for name in CHROMIUM_NAMES:
        path = shutil.which(name)
        if path:
            return path
    return None


class Browser:
    def __init__(self, executable=None, language="en-US", extra_flags=()):
        self.executable = executable or find_chromium()
        if not self.executable:
            raise BrowserError("no Chromium found (looked for %s)" % ", ".join(CHROMIUM_NAMES))
        self.language = language
        self.extra_flags = tuple(extra_flags)
        self.process = None
        self._next_id = 0
        self._buffer = b""
        self._events = []  # (sessionId, method, params) not yet taken

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.close()

    def start(self):
        self.profile = tempfile.mkdtemp(prefix="trio-chromium-")
        to_child_r, self._to_child = os.pipe()
        self._from_child, from_child_w = os.pipe()
        flags = list(HEADLESS_FLAGS) + [
            "--remote-debugging-pipe", "--user-data-dir=" + self.profile,
            "--lang=" + self.language, "--accept-lang=" + self.language]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium refuses to run its sandbox as root

        def wire_pipes():
            os.dup2(to_child_r, 3)
            os.dup2(from_child_w, 4)

        env = dict(os.environ, LANG=self.language.replace("-", "_") + ".UTF-8")
        self.stderr_path = os.path.join(self.profile, "stderr.txt")
        with open(self.stderr_path, "wb") as err:
            self.process = subprocess.Popen(
                [self.executable] + flags + list(self.extra_flags) + ["about:blank"],
                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=err,
                preexec_fn=wire_pipes, pass_fds=(3, 4), env=env)
        os.close(to_child_r)
        os.close(from_child_w)
        self.version = self.send("Browser.getVersion", timeout=30)["product"]

    def close(self):
        if not self.process:
            return
        try:
            self.send("Browser.close", timeout=5)
        except BrowserError:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self._to_child)
        os.close(self._from_child)
        self.process = None
        shutil.rmtree(self.profile, ignore_errors=True)

    def stderr_tail(self, lines=20):
        try:
            with open(self.stderr_path, errors="replace") as f:
                return "".join(f.readlines()[-lines:])
        except OSError:
            return ""

    # --- the protocol -------------------------------------------------------------------------

    def send(self, method, params=None, session=None, timeout=30):
        """Sends one command and waits for its answer; the events read meanwhile are kept."""
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        data = json.dumps(message).encode() + b"\0"
        while data:
            data = data[os.write(self._to_child, data):]
        deadline = time.monotonic() + timeout
        answer = None
        while answer is None:
            # Every message of the batch is taken: events read after the answer are kept too.
            for reply in self._read(deadline):
                if reply.get("id") == self._next_id:
                    answer = reply
                elif "method" in reply:
                    self._events.append((reply.get("sessionId"), reply["method"], reply.get("params", {})))
        if "error" in answer:
            raise BrowserError("%s: %s" % (method, answer["error"].get("message")))
        return answer.get("result", {})

    def take_events(self, session=None, wait=0.0):
        """The events that came so far (reading for up to `wait` seconds more), oldest first."""
        deadline = time.monotonic() + wait
        try:
            for reply in self._read(deadline, block=wait > 0):
                if "method" in reply:
                    self._events.append((reply.get("sessionId"), reply["method"], reply.get("params", {})))
        except BrowserError as e:
            if "timed out" not in str(e):
                raise
        taken = [e for e in self._events if session is None or e[0] == session]
        self._events = [e for e in self._events if not (session is None or e[0] == session)]
        return [(method, params) for _, method, params in taken]

    def _read(self, deadline, block=True):
        """The messages that have come; when blocking, at least one before `deadline`."""
        got = []
        while True:
            while b"\0" in self._buffer:
                raw, self._buffer = self._buffer.split(b"\0", 1)
                got.append(json.loads(raw))
            wait = 0 if got or not block else deadline - time.monotonic()
            if wait < 0:
                raise BrowserError("timed out waiting for Chromium")
            if not select.select([self._from_child], [], [], wait)[0]:
                if got or not block:
                    return got
                continue
            chunk = os.read(self._from_child, 1 << 20)
            if not chunk:
                raise BrowserError("Chromium closed its pipe:\n" + self.stderr_tail())
            self._buffer += chunk

    def new_page(self, width=640, height=1136):
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        return Page(self, target, session, width, height)


class Page:
    """One tab: navigation, script evaluation, console lines, bindings, screenshots."""

    def __init__(self, browser, target, session, width, height):
        self.browser, self.target, self.session = browser, target, session
        self.console = []   # (level, text) of every console message and uncaught exception
        self.calls = []     # (binding name, payload) of every call of a binding, oldest first
        self.loaded = 0     # load events seen
        self.send("Page.enable")
        self.send("Runtime.enable")
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})

    def send(self, method, params=None, timeout=30):
        return self.browser.send(method, params, session=self.session, timeout=timeout)

    def add_binding(self, name):
        """window[name](text) in the page, seen here as a call (name, text)."""
        self.send("Runtime.addBinding", {"name": name})

    def pump(self, wait=0.0):
        """Takes the events that came, sorting console lines and binding calls."""
        for method, params in self.browser.take_events(self.session, wait):
            if method == "Runtime.consoleAPICalled":
                text = " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
                self.console.append((params["type"], text))
            elif method == "Runtime.exceptionThrown":
                details = params["exceptionDetails"]
                text = details.get("exception", {}).get("description") or details.get("text", "")
                self.console.append(("exception", text))
            elif method == "Runtime.bindingCalled":
                self.calls.append((params["name"], params["payload"]))
            elif method == "Page.loadEventFired":
                self.loaded += 1

    def navigate(self, url, timeout=30):
        """Opens `url` and waits for its load event."""
        self.pump()
        seen = self.loaded
        result = self.send("Page.navigate", {"url": url})
        if result.get("errorText"):
            raise BrowserError("cannot open %s: %s" % (url, result["errorText"]))
        self.wait_for(lambda: self.loaded > seen, timeout, "the load of " + url)

    def reload(self, timeout=30):
        self.pump()
        seen = self.loaded
        self.send("Page.reload", {"ignoreCache": False})
        self.wait_for(lambda: self.loaded > seen, timeout, "the reload")

    def evaluate(self, expression, timeout=30):
        """The value of a JavaScript expression (promises awaited)."""
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, timeout=timeout)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise BrowserError("%s: %s" % (expression[:80], details.get("exception", {}).get(
                "description", details.get("text"))))
        return result["result"].get("value")

    def wait_for(self, condition, timeout, what="a condition"):
        deadline = time.monotonic() + timeout
        while True:
            self.pump()
            if condition():
                return
            if time.monotonic() > deadline:
                raise BrowserError("timed out after %g s waiting for %s" % (timeout, what))
            self.pump(wait=0.02)

    def screenshot(self, clip=None):
        """PNG bytes of the viewport, or of `clip` (x, y, width, height in CSS pixels)."""
        params = {"format": "png"}
        if clip:
            params["clip"] = dict(zip(("x", "y", "width", "height"), clip), scale=1)
        return base64.b64decode(self.send("Page.captureScreenshot", params)["data"])
