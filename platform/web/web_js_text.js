// Texts between the C++ side and the browser: UTF-8 bytes with a length in, and blocks of
// [byte length (32 bits)][bytes] out, which the C++ side takes and frees (web_js_text.h).
mergeInto(LibraryManager.library, {
  $trioText__deps: ['malloc'],
  $trioText: {
    // Made on first use: emscripten writes library objects out as literals, where a coder
    // made here would arrive as an empty object.
    decoder: null,
    encoder: null,
    read: function (ptr, length) {
      if (!trioText.decoder) trioText.decoder = new TextDecoder();
      return trioText.decoder.decode(HEAPU8.subarray(ptr, ptr + length));
    },
    give: function (text) {
      if (text === null || text === undefined) return 0;
      if (!trioText.encoder) trioText.encoder = new TextEncoder();
      var bytes = trioText.encoder.encode(String(text));
      var block = _malloc(4 + bytes.length);
      if (!block) return 0;
      HEAPU32[block >> 2] = bytes.length;
      HEAPU8.set(bytes, block + 4);
      return block;
    },
  },
});
