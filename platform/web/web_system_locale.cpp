// In a browser the device's locale is the first of the browser's languages.
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "platform/system_locale.h"

namespace {

// navigator.languages[0] (navigator.language where the list is missing); the caller frees it.
EM_JS(char*, trio_web_first_language, (), {
  var list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
  var size = lengthBytesUTF8(list[0]) + 1, text = _malloc(size);
  stringToUTF8(list[0], text, size);
  return text;
});

}  // namespace

namespace engine {

LocaleName SystemLocale() {
  char* tag = trio_web_first_language();
  const std::string first(tag ? tag : "");
  std::free(tag);
  return first.empty() ? LocaleName{} : ParseLocaleTag(first);
}

}  // namespace engine
