// The page's side of the game's window (platform/web/web_app_window.h): pointer events of the
// mouse, a pen or a finger as one tracked pointer, Escape and the browser's back gesture as
// the back key, page visibility as pause and resume, focus, and the canvas kept at its
// displayed size in device pixels. Events go to the game as WindowEvent types.
mergeInto(LibraryManager.library, {
  $TrioWindow: {
    // WindowEvent::Type, in its order.
    type: {down: 0, move: 1, up: 2, back: 3, quit: 4, pause: 5, resume: 6, focusLost: 7, focusGained: 8, resized: 9},
    target: 0,
    canvas: null,
    pointer: null,  // the id of the tracked pointer
    last: [0, 0],
    hidden: false,
    listeners: [],

    send: function(type, x, y) {
      if (TrioWindow.target) _trio_web_window_event(TrioWindow.target, type, x || 0, y || 0);
    },
    // A client position in the canvas's drawable pixels.
    toPixels: function(e) {
      var c = TrioWindow.canvas, r = c.getBoundingClientRect();
      var x = r.width > 0 ? (e.clientX - r.left) * c.width / r.width : 0;
      var y = r.height > 0 ? (e.clientY - r.top) * c.height / r.height : 0;
      TrioWindow.last = [x, y];
      return TrioWindow.last;
    },
    // A press that can no longer end normally ends where the pointer was last seen.
    cancelPress: function() {
      if (TrioWindow.pointer === null) return;
      TrioWindow.pointer = null;
      TrioWindow.send(TrioWindow.type.up, TrioWindow.last[0], TrioWindow.last[1]);
    },
    fitCanvas: function() {
      var c = TrioWindow.canvas, ratio = window.devicePixelRatio || 1;
      var w = Math.max(1, Math.round(c.clientWidth * ratio)), h = Math.max(1, Math.round(c.clientHeight * ratio));
      if (c.width === w && c.height === h) return false;
      c.width = w;
      c.height = h;
      return true;
    },
    listen: function(target, name, handler, options) {
      target.addEventListener(name, handler, options);
      TrioWindow.listeners.push([target, name, handler, options]);
    },
  },

  trio_web_window_open__deps: ['$TrioWindow', 'trio_web_window_event'],
  trio_web_window_open: function(target, selectorPtr) {
    var canvas = document.querySelector(UTF8ToString(selectorPtr));
    if (!canvas) return 0;
    var W = TrioWindow, T = W.type;
    W.target = target;
    W.canvas = canvas;
    W.fitCanvas();

    W.listen(canvas, 'pointerdown', function(e) {
      e.preventDefault();
      if (W.pointer !== null || (e.pointerType === 'mouse' && e.button !== 0)) return;
      W.pointer = e.pointerId;
      try { canvas.setPointerCapture(e.pointerId); } catch (ignored) {}
      var p = W.toPixels(e);
      W.send(T.down, p[0], p[1]);
    });
    W.listen(canvas, 'pointermove', function(e) {
      if (e.pointerId !== W.pointer) return;
      e.preventDefault();
      var p = W.toPixels(e);
      W.send(T.move, p[0], p[1]);
    });
    var release = function(e) {
      if (e.pointerId !== W.pointer) return;
      e.preventDefault();
      W.pointer = null;
      var p = W.toPixels(e);
      W.send(T.up, p[0], p[1]);
    };
    W.listen(canvas, 'pointerup', release);
    W.listen(canvas, 'pointercancel', release);
    W.listen(canvas, 'contextmenu', function(e) { e.preventDefault(); });

    W.listen(window, 'keydown', function(e) {
      if (e.key !== 'Escape' || e.repeat) return;
      e.preventDefault();
      W.send(T.back);
    });
    // The browser's back button or gesture: one history entry of ours is always on top, and
    // stepping back from it is the back key, after which it is put back.
    if (!(history.state && history.state.trio === 'game')) history.pushState({trio: 'game'}, '');
    W.listen(window, 'popstate', function() {
      history.pushState({trio: 'game'}, '');
      W.send(T.back);
    });

    var show = function(hidden) {
      if (hidden === W.hidden) return;
      W.hidden = hidden;
      if (hidden) W.cancelPress();
      W.send(hidden ? T.pause : T.resume);
    };
    W.listen(document, 'visibilitychange', function() { show(document.visibilityState === 'hidden'); });
    // Closing the tab may come without a visibility change first; a page kept by the
    // browser's cache comes back with pageshow.
    W.listen(window, 'pagehide', function() { show(true); });
    W.listen(window, 'pageshow', function() { show(document.visibilityState === 'hidden'); });
    W.listen(window, 'blur', function() {
      W.cancelPress();
      W.send(T.focusLost);
    });
    W.listen(window, 'focus', function() { W.send(T.focusGained); });

    // The game's textures do not survive a lost WebGL context: the player is told to reload,
    // the store already holds every frame's progress.
    W.listen(canvas, 'webglcontextlost', function() {
      var line = 'The browser stopped the game\'s graphics: reload the page to play on.';
      if (typeof Module['trioNotice'] === 'function') Module['trioNotice'](line);
      else console.warn(line);
    });

    var resized = function() {
      if (W.fitCanvas()) W.send(T.resized, canvas.width, canvas.height);
    };
    W.listen(window, 'resize', resized);
    if (typeof ResizeObserver === 'function') {
      W.observer = new ResizeObserver(resized);
      W.observer.observe(canvas);
    }
    return 1;
  },

  trio_web_window_close__deps: ['$TrioWindow'],
  trio_web_window_close: function() {
    TrioWindow.listeners.forEach(function(l) { l[0].removeEventListener(l[1], l[2], l[3]); });
    TrioWindow.listeners = [];
    if (TrioWindow.observer) TrioWindow.observer.disconnect();
    TrioWindow.observer = null;
    TrioWindow.target = 0;
    TrioWindow.pointer = null;
  },

  trio_web_open_url: function(urlPtr) {
    window.open(UTF8ToString(urlPtr), '_blank', 'noopener');
  },

  trio_web_set_title: function(titlePtr) {
    document.title = UTF8ToString(titlePtr);
  },

});
