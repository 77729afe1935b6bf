/*
 * Splits a locale name at '-' and '_' and recognises language, script and region by the length and
 * characters of each piece. A POSIX name first loses its modifier and codeset, the rest goes
 * through ParseLocaleTag, and the modifier then supplies a script if none was found. No list of
 * real languages is consulted, so a well-shaped unknown code is accepted. Failure shows as an
 * empty LocaleName, with no error text.
 */
#include "platform/system_locale.h"

#include <vector>

namespace engine {

namespace {

bool IsAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool AllAlpha(std::string_view s) {
  for (char c : s)
    if (!IsAsciiAlpha(c)) return false;
  return true;
}
bool AllDigits(std::string_view s) {
  for (char c : s)
    if (!IsAsciiDigit(c)) return false;
  return true;
}

// Empty pieces are kept ("zh__CN" gives "zh", "", "CN"), so even an empty tag yields one element
// and ParseLocaleTag may call front() unchecked.
std::vector<std::string_view> SplitSubtags(std::string_view tag) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= tag.size(); ++i) {
    if (i == tag.size() || tag[i] == '-' || tag[i] == '_') {
      parts.push_back(tag.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// The script a POSIX modifier stands for; empty for the ones that say nothing about it
// ("@euro").
std::string ScriptOfModifier(std::string_view modifier) {
  std::string lower;
  for (char c : modifier) lower += Lower(c);
  if (lower == "latin") return "Latn";
  if (lower == "cyrillic") return "Cyrl";
  if (lower == "devanagari") return "Deva";
  return {};
}

}  // namespace

std::string LocaleName::Tag() const {
  if (language.empty()) return {};
  std::string tag = language;
  if (!script.empty()) tag += "-" + script;
  if (!region.empty()) tag += "-" + region;
  return tag;
}

LocaleName ParseLocaleTag(std::string_view tag) {
  LocaleName out;
  const std::vector<std::string_view> parts = SplitSubtags(tag);
  const std::string_view language = parts.front();
  if (language.size() < 2 || language.size() > 3 || !AllAlpha(language)) return {};
  for (char c : language) out.language += Lower(c);
  if (out.language == "und") return {};  // "undetermined" names no language

  // `i` moves past the script only when there is one: the region is read at index 2 in
  // "zh-Hant-TW" but at index 1 in "pt-BR".
  size_t i = 1;
  if (i < parts.size() && parts[i].size() == 4 && AllAlpha(parts[i])) {
    out.script += Upper(parts[i][0]);
    for (char c : parts[i].substr(1)) out.script += Lower(c);
    ++i;
  }
  if (i < parts.size()) {
    const std::string_view region = parts[i];
    if ((region.size() == 2 && AllAlpha(region)) || (region.size() == 3 && AllDigits(region)))
      for (char c : region) out.region += Upper(c);
  }
  // Variants and extensions ("POSIX", "u-nu-latn") do not change the language.
  return out;
}

LocaleName ParsePosixLocale(std::string_view name) {
  std::string_view modifier;
  if (size_t at = name.find('@'); at != std::string_view::npos) {
    modifier = name.substr(at + 1);
    name = name.substr(0, at);
  }
  // The modifier has to be taken before this cut, which in "sr_RS.UTF-8@latin" would drop it along
  // with the codeset. "C.UTF-8" becomes "C", too short for a language, and so gives an empty name.
  if (size_t dot = name.find('.'); dot != std::string_view::npos) name = name.substr(0, dot);
  LocaleName out = ParseLocaleTag(name);
  if (!out.empty() && out.script.empty()) out.script = ScriptOfModifier(modifier);
  return out;
}

}  // namespace engine
