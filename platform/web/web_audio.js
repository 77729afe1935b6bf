// Sound through Web Audio: one music source (looping or not, paused where it stood) and up to
// 16 overlapping effects, each through its gain; the destination sums and clamps them.
// Browsers hold audio back until the player touches the page: the context is resumed on the
// first pointer, touch or key event. A hidden page is silent until it shows again.
mergeInto(LibraryManager.library, {
  $trioAudio__deps: ['$trioMedia'],
  $trioAudio: {
    maxEffects: 16,
    context: null,
    buffers: {},  // resource path -> Promise of an AudioBuffer
    effects: [],  // sounding effect sources, oldest first
    music: { path: '', loop: false, wanted: false, paused: false, offset: 0, source: null, startedAt: 0, token: 0 },
    open: function () {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return false;
      var context = trioAudio.context = new Context();
      trioAudio.musicGain = context.createGain();
      trioAudio.effectGain = context.createGain();
      trioAudio.musicGain.connect(context.destination);
      trioAudio.effectGain.connect(context.destination);
      var resume = function () {
        if (context.state !== 'suspended') return;
        context.resume().then(function () {
          ['pointerdown', 'touchend', 'keydown'].forEach(function (type) { window.removeEventListener(type, resume, true); });
        });
      };
      ['pointerdown', 'touchend', 'keydown'].forEach(function (type) { window.addEventListener(type, resume, true); });
      // A hidden page falls silent, as an app sent to the background does, and sounds again when shown.
      var hiddenWhileRunning = false;
      document.addEventListener('visibilitychange', function () {
        if (document.hidden && context.state === 'running') {
          hiddenWhileRunning = true;
          context.suspend();
        } else if (!document.hidden && hiddenWhileRunning) {
          hiddenWhileRunning = false;
          context.resume();
        }
      });
      return true;
    },
    // Runs `then` once the context runs (the player's first touch resumed it).
    whenRunning: function (then) {
      var context = trioAudio.context;
      var check = function () {
        if (context.state !== 'running') return;
        context.removeEventListener('statechange', check);
        then();
      };
      context.addEventListener('statechange', check);
    },
    buffer: function (path) {
      if (!trioAudio.buffers[path]) {
        trioAudio.buffers[path] = trioMedia.fetchSound(path).then(function (bytes) {
          // decodeAudioData detaches its argument; the fetched bytes may be asked for again.
          return trioAudio.context.decodeAudioData(bytes.slice(0));
        });
        trioAudio.buffers[path].catch(function (e) {
          trioMedia.failures.push(path + ': ' + (e && e.message || e));
        });
      }
      return trioAudio.buffers[path];
    },
    startMusic: function () {
      var music = trioAudio.music, token = ++music.token;
      // Before the first touch nothing sounds: the music, the largest download, waits for it.
      if (trioAudio.context.state === 'suspended' && !document.hidden) {
        trioAudio.whenRunning(function () {
          if (token === music.token && music.wanted && !music.paused) trioAudio.startMusic();
        });
        return;
      }
      trioAudio.buffer(music.path).then(function (buffer) {
        if (token !== music.token || !music.wanted || music.paused) return;
        var source = trioAudio.context.createBufferSource();
        source.buffer = buffer;
        source.loop = music.loop;
        source.connect(trioAudio.musicGain);
        var offset = music.offset % buffer.duration;
        source.onended = function () {
          if (music.source !== source) return;
          music.source = null;
          music.wanted = false;
          music.offset = 0;
        };
        music.source = source;
        music.startedAt = trioAudio.context.currentTime - offset;
        source.start(0, offset);
      }, function () {
        if (token === music.token) music.wanted = false;
      });
    },
    haltMusic: function () {
      var music = trioAudio.music;
      ++music.token;
      if (music.source) {
        var source = music.source;
        music.source = null;
        source.stop();
      }
    },
  },

  trio_audio_open__deps: ['$trioAudio'],
  trio_audio_open: function () {
    return trioAudio.context || trioAudio.open() ? 1 : 0;
  },
  trio_audio_set_music__deps: ['$trioAudio', '$trioText'],
  trio_audio_set_music: function (pathPtr, pathLength) {
    var path = trioText.read(pathPtr, pathLength), music = trioAudio.music;
    if (path === music.path) return;
    trioAudio.haltMusic();
    music.path = path;
    music.wanted = music.paused = false;
    music.offset = 0;
  },
  trio_audio_set_music_loop__deps: ['$trioAudio'],
  trio_audio_set_music_loop: function (loop) {
    trioAudio.music.loop = !!loop;
    if (trioAudio.music.source) trioAudio.music.source.loop = !!loop;
  },
  trio_audio_play_music__deps: ['$trioAudio'],
  trio_audio_play_music: function () {
    var music = trioAudio.music;
    if (music.wanted && !music.paused) return;
    if (!music.wanted) music.offset = 0;
    music.wanted = true;
    music.paused = false;
    if (music.path) trioAudio.startMusic();
    else music.wanted = false;
  },
  trio_audio_stop_music__deps: ['$trioAudio'],
  trio_audio_stop_music: function () {
    var music = trioAudio.music;
    trioAudio.haltMusic();
    music.wanted = music.paused = false;
    music.offset = 0;
  },
  trio_audio_pause_music__deps: ['$trioAudio'],
  trio_audio_pause_music: function () {
    var music = trioAudio.music;
    if (!music.wanted || music.paused) return;
    if (music.source) music.offset = trioAudio.context.currentTime - music.startedAt;
    trioAudio.haltMusic();
    music.paused = true;
  },
  trio_audio_music_playing__deps: ['$trioAudio'],
  trio_audio_music_playing: function () {
    return trioAudio.music.wanted && !trioAudio.music.paused ? 1 : 0;
  },
  trio_audio_set_gains__deps: ['$trioAudio'],
  trio_audio_set_gains: function (music, effects) {
    trioAudio.musicGain.gain.value = music;
    trioAudio.effectGain.gain.value = effects;
  },
  // 0 when the clip is known to be missing or undecodable; 1 when it sounds or will as soon as it is decoded.
  trio_audio_play_effect__deps: ['$trioAudio', '$trioText'],
  trio_audio_play_effect: function (pathPtr, pathLength) {
    var path = trioText.read(pathPtr, pathLength);
    if (!trioMedia.soundFiles[path]) return 0;
    var asked = trioAudio.context.currentTime;
    trioAudio.buffer(path).then(function (buffer) {
      // An effect decoded too late to belong to its moment is left out.
      if (trioAudio.context.currentTime - asked > 0.25) return;
      var effects = trioAudio.effects;
      if (effects.length >= trioAudio.maxEffects) effects.shift().stop();
      var source = trioAudio.context.createBufferSource();
      source.buffer = buffer;
      source.connect(trioAudio.effectGain);
      source.onended = function () {
        var at = effects.indexOf(source);
        if (at >= 0) effects.splice(at, 1);
      };
      effects.push(source);
      source.start();
    }, function () {});
    return 1;
  },
});
