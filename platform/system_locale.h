// The device's locale: which language (and, where it tells the written form apart, which
// script or region) the user has set up. On desktop it comes from the environment, the way
// POSIX programs pick their messages language (LC_ALL, then LC_MESSAGES, then LANG); when none
// of them names a language, ICU's default locale answers.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct LocaleName {
  std::string language;  // ISO 639, lower case: "zh", "ja", "en"; empty when unknown
  std::string script;    // ISO 15924, title case: "Hant", "Latn"; empty when not given
  std::string region;    // ISO 3166 or UN M.49, upper case: "CN", "TW", "419"; empty when not given

  bool empty() const { return language.empty(); }
  // BCP 47 form: "zh-CN", "zh-Hant-TW", "ja"; empty when the language is unknown.
  std::string Tag() const;
  bool operator==(const LocaleName&) const = default;
};

// A POSIX locale name, language[_territory][.codeset][@modifier]: "zh_CN.UTF-8" gives zh / CN,
// "sr_RS@latin" gives sr / Latn / RS. "C", "POSIX" and anything without a language give an
// empty name.
LocaleName ParsePosixLocale(std::string_view name);

// A BCP 47 tag or an ICU locale id: "zh-Hant-TW", "zh_Hans_CN", "pt-BR", "en_US_POSIX".
LocaleName ParseLocaleTag(std::string_view tag);

// The device's locale now: on desktop from the environment and ICU, in a browser from the
// browser's languages.
LocaleName SystemLocale();
// The desktop's answer with the environment read through `getenv` (null or empty = not set).
LocaleName SystemLocale(const std::function<const char*(const char*)>& getenv);

}  // namespace engine
