// Number signs from the browser's Intl.NumberFormat, which carries the same culture data as
// ICU on desktop.
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "platform/number_symbols.h"

namespace {

// The grouping or minus sign ("group" / "minusSign") of a BCP 47 locale; null when the
// browser names no such sign. The caller frees the text.
EM_JS(char*, trio_web_number_sign, (const char* locale, const char* part), {
  var tag = UTF8ToString(locale), wanted = UTF8ToString(part);
  var parts;
  try {
    parts = new Intl.NumberFormat(tag, {useGrouping: true}).formatToParts(-1234567);
  } catch (e) {
    return 0;  // not a locale the browser can read
  }
  for (var i = 0; i < parts.length; ++i) {
    if (parts[i].type !== wanted) continue;
    var size = lengthBytesUTF8(parts[i].value) + 1, text = _malloc(size);
    stringToUTF8(parts[i].value, text, size);
    return text;
  }
  return 0;
});

std::string Sign(const std::string& tag, const char* part) {
  char* text = trio_web_number_sign(tag.c_str(), part);
  if (!text) return {};
  std::string sign(text);
  std::free(text);
  return sign;
}

}  // namespace

namespace engine {

NumberSymbols NumberSymbolsOf(std::string_view locale) {
  // ICU's ids ("zh_TW") are BCP 47 tags with underscores.
  std::string tag(locale);
  for (char& c : tag)
    if (c == '_') c = '-';
  NumberSymbols symbols;
  if (tag.empty()) return symbols;
  if (std::string group = Sign(tag, "group"); !group.empty()) symbols.group = group;
  if (std::string minus = Sign(tag, "minusSign"); !minus.empty()) symbols.minus = minus;
  return symbols;
}

}  // namespace engine
