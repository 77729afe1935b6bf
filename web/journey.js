// The page's side of a scripted run (the module's pre-js). The page's address carries what the
// command line carries on the desktop:
//   index.html?script=journey.txt&clock=2026-12-23%2010:00:00&seed=1&lang=en-US
// `script` is fetched before the module starts and played by the game's own script player;
// `lang` stands in for the browser's languages; `fast=N` plays a script N frames a display
// refresh, drawing only the last (the script's time is frames of 1/60 s all the same); every
// other parameter is the option of its name (index.html makes the command line). Shots, trees
// and the end of the run are reported to the driver that opened the page (a binding named
// trioDriver, from the DevTools protocol), or written on the console when no driver listens.
var TrioPage = {
  scriptText: null,
  framesPerRefresh: 1,  // the page's `fast`: frames a display refresh runs while a script plays
  frameWork: [],  // each frame's work in milliseconds, from the first frame on
  marked: {},     // the marks made

  report: function (message) {
    message.frame = TrioPage.frameWork.length;
    // Which load of the page speaks: a report of the load before may still be on its way.
    message.page = performance.timeOrigin;
    if (typeof trioDriver === "function") {
      trioDriver(JSON.stringify(message));
    } else if (message.kind === "end") {
      console.log("trio: run ended with status " + message.status + (message.error ? ": " + message.error : ""));
    } else {
      console.log("trio: " + message.kind + " " + message.file);
    }
  },

  // The frame's pixels as a PNG, by way of a 2D canvas; the rows come top first.
  shot: function (file, rgba, width, height) {
    var canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    var context = canvas.getContext("2d");
    context.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
    var url = canvas.toDataURL("image/png");
    TrioPage.report({kind: "shot", file: file, png: url.substring(url.indexOf(",") + 1)});
  },

  // Each frame's work, from the main loop: kept from the first frame for as long as the page
  // plays a script, so the driver finds any stretch of the run by the frame numbers of its
  // reports.
  frame: function (workMs) {
    TrioPage.mark("first-frame");
    if (TrioPage.scriptText !== null) TrioPage.frameWork.push(workMs);
  },

  // The first frame of each scene ("trio-scene-MainScene" is the main page).
  scene: function (name) {
    TrioPage.mark("scene-" + name);
  },

  // A performance mark "trio-<name>", once: ms since the page's navigation began.
  mark: function (name) {
    if (name in TrioPage.marked) return;
    TrioPage.marked[name] = true;
    performance.mark("trio-" + name);
  },

  fail: function (line) {
    console.error("trio: " + line);
    TrioPage.report({kind: "end", status: 2, error: line});
  },
};
Module["trioPage"] = TrioPage;

(function () {
  var params = new URLSearchParams(location.search);
  // The page makes the command line of every parameter; these two are the page's own.
  var args = Module["arguments"] || [];
  ["lang", "fast"].forEach(function (name) {
    var at = args.indexOf("--" + name);
    if (at >= 0) args.splice(at, params.get(name) === "" ? 1 : 2);
  });
  TrioPage.framesPerRefresh = Math.max(1, parseInt(params.get("fast") || "1", 10) || 1);

  // The module is in and every file the page preloads: main() comes next.
  var initialized = Module["onRuntimeInitialized"];
  Module["onRuntimeInitialized"] = function () {
    TrioPage.mark("started");
    if (initialized) initialized();
  };

  var lang = params.get("lang");
  if (lang) {
    var languages = lang.split(",");
    Object.defineProperty(navigator, "languages", {get: function () { return languages; }});
    Object.defineProperty(navigator, "language", {get: function () { return languages[0]; }});
  }

  var script = params.get("script");
  if (!script) return;
  Module["preRun"] = [].concat(Module["preRun"] || [], function () {
    addRunDependency("trio-script");
    fetch(script, {cache: "no-store"})
      .then(function (response) {
        if (!response.ok) throw new Error("HTTP " + response.status);
        return response.text();
      })
      .then(function (text) {
        TrioPage.scriptText = text;
        removeRunDependency("trio-script");
      }, function (error) {
        TrioPage.fail(script + ": cannot read the script (" + error.message + ")");
      });
  });
})();
