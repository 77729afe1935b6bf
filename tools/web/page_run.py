"""One scripted page load of the web build: the script is served beside the page, the page is
opened (or reloaded, when the address is the one on show) with ?script= and the run's options,
and the reports of the page are gathered until the run ends: shots and trees written under
`out` by the names the script gives (as the desktop writes them), the page's performance marks,
each frame's work time, the console, and the browser's store as the run left it.
"""

import base64
import json
import os
import time
import urllib.parse


# The page's performance marks (trio-started, trio-first-frame, trio-scene-Splash,
# trio-scene-MainScene): ms from the start of the page's navigation.
MARKS = "Object.fromEntries(performance.getEntriesByType('mark').map(m => [m.name, m.startTime]))"


class RunFailed(Exception):
    pass


def write_output(out, name, data):
    path = os.path.normpath(os.path.join(out, name))
    if os.path.isabs(name) or not path.startswith(os.path.normpath(out) + os.sep):
        raise RunFailed("the script's file %r lies outside the output folder" % name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".partial", "wb") as f:
        f.write(data)
    os.replace(path + ".partial", path)


def page_address(server, script_name, params):
    query = [("script", "journey/" + script_name)] + list(params)
    return server.url("index.html") + "?" + urllib.parse.urlencode(query, quote_via=urllib.parse.quote)


def play(page, server, script_name, script_text, params, out, timeout):
    """Plays one script as one page load; the run's record (also written as <name>.run.json)."""
    server.extra["/journey/" + script_name] = script_text.encode()
    address = page_address(server, script_name, params)
    page.pump()
    page.calls.clear()
    page.console.clear()
    started = time.monotonic()
    reloaded = page.evaluate("location.href") == address
    if reloaded:
        page.reload()
    else:
        page.navigate(address)
    # Reports of the load before (a run broken off by a refused file goes on to its end) may
    # come after the new page: only this load's count.
    this_load = page.evaluate("performance.timeOrigin")
    record = {"script": script_name, "address": address, "reloaded": reloaded, "marks": {},
              "shots": [], "trees": [], "end": None}
    deadline = started + timeout

    def take_reports():
        while page.calls:
            _, payload = page.calls.pop(0)
            message = json.loads(payload)
            if message.get("page") != this_load:
                continue
            kind = message["kind"]
            if kind == "shot":
                write_output(out, message["file"], base64.b64decode(message["png"]))
                record["shots"].append({"file": message["file"], "frame": message["frame"]})
            elif kind == "tree":
                write_output(out, message["file"], message["text"].encode())
                record["trees"].append({"file": message["file"], "frame": message["frame"]})
            elif kind == "end":
                record["end"] = {"status": message["status"], "error": message["error"],
                                 "frame": message["frame"]}
        return record["end"] is not None

    try:
        page.wait_for(take_reports, max(1.0, deadline - time.monotonic()), "the end of " + script_name)
    finally:
        take_reports()
        record["seconds"] = round(time.monotonic() - started, 3)
        record["console"] = page.console[:]
        try:
            record["frameWork"] = page.evaluate("Module.trioPage ? Module.trioPage.frameWork : []")
            record["marks"] = page.evaluate(MARKS)
            record["store"] = page.evaluate(
                "Object.fromEntries(Object.keys(localStorage).map(k => [k, localStorage.getItem(k)]))")
        except Exception as e:  # the page itself may be what failed
            record["frameWork"], record["store"] = [], {}
            record["console"].append(("driver", "cannot read the page: %s" % e))
        write_output(out, script_name + ".run.json", json.dumps(record, indent=1).encode())
    return record
