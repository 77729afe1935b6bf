// The desktop's locale: the POSIX environment, then ICU's default.
#include <unicode/locid.h>

#include <cstdlib>

#include "platform/system_locale.h"

namespace engine {

LocaleName SystemLocale(const std::function<const char*(const char*)>& getenv) {
  // The first variable that is set decides, as for any POSIX program; one that names no
  // language ("C") leaves the answer to ICU, which reads it as American English.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv ? getenv(variable) : nullptr;
    if (!value || !*value) continue;
    LocaleName parsed = ParsePosixLocale(value);
    if (!parsed.empty()) return parsed;
    break;
  }
  return ParseLocaleTag(icu::Locale::getDefault().getName());
}

LocaleName SystemLocale() {
  return SystemLocale([](const char* name) -> const char* { return std::getenv(name); });
}

}  // namespace engine
