// The device's locale and number signs in a browser: navigator.languages and Intl.NumberFormat.
#include <string>

#include "platform/log/dev_log.h"
#include "platform/number_symbols.h"
#include "platform/system_locale.h"
#include "platform/web/web_devices.h"
#include "platform/web/web_js_text.h"

extern "C" {
void* trio_browser_languages();
void* trio_number_symbols(const char* tag, size_t length);
}

namespace engine {

LocaleName WebSystemLocale() {
  const std::string languages = web::TakeJsText(trio_browser_languages()).value_or("");
  // The first language the user put first that names a language at all.
  size_t start = 0;
  while (start <= languages.size()) {
    size_t end = languages.find('\n', start);
    if (end == std::string::npos) end = languages.size();
    LocaleName name = ParseLocaleTag(std::string_view(languages).substr(start, end - start));
    if (!name.empty()) return name;
    start = end + 1;
  }
  return {};
}

LocaleName SystemLocale() { return WebSystemLocale(); }

NumberSymbols NumberSymbolsOf(std::string_view locale) {
  // Locales come as ICU names too ("zh_TW"); the browser reads BCP 47 tags.
  std::string tag(locale);
  for (char& c : tag)
    if (c == '_') c = '-';
  NumberSymbols symbols;
  const std::optional<std::string> answer = web::TakeJsText(trio_number_symbols(tag.data(), tag.size()));
  const size_t split = answer ? answer->find('\n') : std::string::npos;
  if (split == std::string::npos) {
    DevLog::Write("number format: the browser knows no locale \"" + tag + "\", using \"-\" and \",\"");
  } else {
    symbols.minus = answer->substr(0, split);
    symbols.group = answer->substr(split + 1);
  }
  return symbols;
}

}  // namespace engine
