// The pictures and sounds the devices play from, loaded by the browser before the module's main
// starts (a run dependency), since a picture must be drawn within the frame that asks for it.
// The page names them in Module.trioMedia = {assetsUrl: 'assets/', pictures: [...], sounds: [...]}
// (files under the assets folder: 'images/tile.svg', 'sounds/button.wav'), or leaves them to
// the manifest <assetsUrl>media.json, {"pictures": [...], "sounds": [...]}.
// Pictures are decoded images by resource path ('images/tile'); sound effects are fetched with
// them and decoded once Web Audio exists (web_audio.js), without holding the start back; the
// music (its own list, "music") is fetched only when it is to play.
mergeInto(LibraryManager.library, {
  $trioMedia__postset: 'trioMedia.start();',
  $trioMedia: {
    assetsUrl: 'assets/',
    pictures: {},  // resource path -> {image, width, height}
    soundFiles: {},  // resource path -> file under the assets folder
    soundBytes: {},  // resource path -> Promise of an ArrayBuffer
    failures: [],  // what could not be loaded, for the developer log
    resourcePath: function (file) {
      return file.replace(/\.[^./]*$/, '');
    },
    svgSize: function (text) {
      // An SVG without width and height has no natural size of its own in every browser: its viewBox gives it.
      var root = new DOMParser().parseFromString(text, 'image/svg+xml').documentElement;
      // Only lengths in pixels are sizes of its own ("96", "96px"); "100%" or "2em" are not.
      var pixels = function (value) {
        var match = /^\s*(\d+(?:\.\d+)?)(?:px)?\s*$/.exec(value || '');
        return match ? parseFloat(match[1]) : NaN;
      };
      var width = pixels(root.getAttribute('width')), height = pixels(root.getAttribute('height'));
      var box = (root.getAttribute('viewBox') || '').split(/[\s,]+/).map(parseFloat);
      if (!(width > 0) && box.length === 4) width = box[2];
      if (!(height > 0) && box.length === 4) height = box[3];
      return { width: Math.round(width) || 0, height: Math.round(height) || 0 };
    },
    loadPicture: function (file) {
      var url = trioMedia.assetsUrl + file;
      var isSvg = /\.svg$/i.test(file);
      return fetch(url).then(function (response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return isSvg ? response.text() : response.blob();
      }).then(function (body) {
        var image = new Image();
        var blob = isSvg ? new Blob([body], { type: 'image/svg+xml' }) : body;
        var address = URL.createObjectURL(blob);
        image.src = address;
        return image.decode().then(function () {
          URL.revokeObjectURL(address);
          var size = isSvg ? trioMedia.svgSize(body) : { width: image.naturalWidth, height: image.naturalHeight };
          if (!size.width || !size.height) size = { width: image.naturalWidth, height: image.naturalHeight };
          var path = trioMedia.resourcePath(file);
          // An SVG and a PNG of one name: the SVG, as on desktop.
          if (!trioMedia.pictures[path] || isSvg) trioMedia.pictures[path] = { image: image, width: size.width, height: size.height };
        });
      }).catch(function (e) {
        trioMedia.failures.push(file + ': ' + (e && e.message || e));
      });
    },
    fetchSound: function (path) {
      if (!trioMedia.soundBytes[path]) {
        var file = trioMedia.soundFiles[path];
        trioMedia.soundBytes[path] = file ? fetch(trioMedia.assetsUrl + file).then(function (response) {
          if (!response.ok) throw new Error('HTTP ' + response.status);
          return response.arrayBuffer();
        }) : Promise.reject(new Error('no such sound resource'));
      }
      return trioMedia.soundBytes[path];
    },
    start: function () {
      var options = Module['trioMedia'] || {};
      if (options.assetsUrl) trioMedia.assetsUrl = options.assetsUrl;
      addRunDependency('trio-media');
      var effects = [];
      var lists = options.pictures ? Promise.resolve(options) :
        fetch(trioMedia.assetsUrl + 'media.json').then(function (response) {
          if (!response.ok) throw new Error('HTTP ' + response.status);
          return response.json();
        });
      lists.then(function (media) {
        (media.sounds || []).concat(media.music || []).forEach(function (file) {
          trioMedia.soundFiles[trioMedia.resourcePath(file)] = file;
        });
        effects = (media.sounds || []).map(trioMedia.resourcePath);
        return Promise.all((media.pictures || []).map(trioMedia.loadPicture));
      }).catch(function (e) {
        trioMedia.failures.push('media.json: ' + (e && e.message || e));
      }).then(function () {
        effects.forEach(function (path) { trioMedia.fetchSound(path).catch(function () {}); });
        removeRunDependency('trio-media');
      });
    },
  },

  // What could not be loaded, one a line, then forgotten.
  trio_media_failures__deps: ['$trioMedia', '$trioText'],
  trio_media_failures: function () {
    if (!trioMedia.failures.length) return 0;
    var lines = trioMedia.failures.join('\n');
    trioMedia.failures = [];
    return trioText.give(lines);
  },
  // 1 with the picture's natural size, 0 when no picture of that path was loaded.
  trio_picture_size__deps: ['$trioMedia', '$trioText'],
  trio_picture_size: function (pathPtr, pathLength, sizePtr) {
    var picture = trioMedia.pictures[trioText.read(pathPtr, pathLength)];
    if (!picture) return 0;
    HEAP32[sizePtr >> 2] = picture.width;
    HEAP32[(sizePtr >> 2) + 1] = picture.height;
    return 1;
  },
  // Draws the picture stretched to width x height and copies its RGBA (straight alpha) to `pixels`.
  trio_picture_draw__deps: ['$trioMedia', '$trioText'],
  trio_picture_draw: function (pathPtr, pathLength, width, height, pixels) {
    var picture = trioMedia.pictures[trioText.read(pathPtr, pathLength)];
    if (!picture) return 0;
    if (!trioMedia.canvas) {
      trioMedia.canvas = document.createElement('canvas');
      trioMedia.context = trioMedia.canvas.getContext('2d', { willReadFrequently: true });
    }
    var canvas = trioMedia.canvas, context = trioMedia.context;
    canvas.width = width;
    canvas.height = height;
    context.clearRect(0, 0, width, height);
    context.imageSmoothingQuality = 'high';
    context.drawImage(picture.image, 0, 0, width, height);
    HEAPU8.set(context.getImageData(0, 0, width, height).data, pixels);
    return 1;
  },
});
