// Canvas 2D text: the browser shapes each line and draws what the first fonts lack with its
// fallback fonts. The C++ side lays the lines out (web_text_rasterizer.cpp); this side measures,
// finds the word boundaries of scripts written without spaces, and draws white glyphs whose
// coverage becomes the bitmap's alpha.
mergeInto(LibraryManager.library, {
  $trioTextCanvas: {
    context: null,
    words: null,  // the word segmenter, made on first use
    font: '',
    get: function () {
      if (!trioTextCanvas.context) {
        trioTextCanvas.canvas = document.createElement('canvas');
        trioTextCanvas.context = trioTextCanvas.canvas.getContext('2d', { willReadFrequently: true });
      }
      return trioTextCanvas.context;
    },
    use: function (context) {
      if (context.font !== trioTextCanvas.font) context.font = trioTextCanvas.font;
      context.textBaseline = 'alphabetic';
      context.textAlign = 'left';
      return context;
    },
  },

  // Sets the CSS font ("bold 24px \"Noto Sans\", sans-serif") and gives its ascent and descent in pixels.
  trio_text_font__deps: ['$trioTextCanvas', '$trioText'],
  trio_text_font: function (fontPtr, fontLength, metrics) {
    var context = trioTextCanvas.get();
    context.font = trioText.read(fontPtr, fontLength);
    trioTextCanvas.font = context.font;
    var m = trioTextCanvas.use(context).measureText('M');
    HEAPF64[metrics >> 3] = m.fontBoundingBoxAscent;
    HEAPF64[(metrics >> 3) + 1] = m.fontBoundingBoxDescent;
  },
  // Width, and how far the glyphs reach above and below the baseline.
  trio_text_extent__deps: ['$trioTextCanvas', '$trioText'],
  trio_text_extent: function (textPtr, textLength, extent) {
    var m = trioTextCanvas.use(trioTextCanvas.get()).measureText(trioText.read(textPtr, textLength));
    HEAPF64[extent >> 3] = m.width;
    HEAPF64[(extent >> 3) + 1] = m.actualBoundingBoxAscent;
    HEAPF64[(extent >> 3) + 2] = m.actualBoundingBoxDescent;
  },
  // The UTF-16 offsets where Intl.Segmenter's words start, as a JSON array; null without one.
  trio_text_word_starts__deps: ['$trioTextCanvas', '$trioText'],
  trio_text_word_starts: function (textPtr, textLength) {
    if (typeof Intl === 'undefined' || !Intl.Segmenter) return 0;
    if (!trioTextCanvas.words) trioTextCanvas.words = new Intl.Segmenter(undefined, { granularity: 'word' });
    var starts = [];
    var segments = trioTextCanvas.words.segment(trioText.read(textPtr, textLength));
    for (var segment of segments) starts.push(segment.index);
    return trioText.give(JSON.stringify(starts));
  },
  trio_text_begin__deps: ['$trioTextCanvas'],
  trio_text_begin: function (width, height) {
    var context = trioTextCanvas.get();
    trioTextCanvas.canvas.width = width;  // clears it, and resets the font
    trioTextCanvas.canvas.height = height;
    trioTextCanvas.use(context).fillStyle = '#ffffff';
  },
  trio_text_line__deps: ['$trioTextCanvas', '$trioText'],
  trio_text_line: function (textPtr, textLength, x, baseline) {
    trioTextCanvas.get().fillText(trioText.read(textPtr, textLength), x, baseline);
  },
  // The coverage of what was drawn into the alpha of the RGBA `pixels`.
  trio_text_end__deps: ['$trioTextCanvas'],
  trio_text_end: function (pixels, width, height) {
    var data = trioTextCanvas.get().getImageData(0, 0, width, height).data;
    for (var i = 3; i < data.length; i += 4) HEAPU8[pixels + i] = data[i];
  },
});
