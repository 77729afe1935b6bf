/*
 * Turns integers into display text through small composite formats such as "{0:D2}". Compose walks
 * the format, ParseSpecifier reads the part after the colon into a Specifier, and AppendNumber
 * writes the digits with the minus and group signs of the given symbols. FormatNumbers returns the
 * text or an error, IsNumberFormat runs the same walk without numbers, and the short Format
 * functions at the end pass fixed formats, apart from FormatLevel, which prefers the translated
 * one.
 */
#include "ui/number_format.h"

#include <map>
#include <vector>

#include "core/configs.h"
#include "core/language.h"
#include "platform/log/dev_log.h"

namespace trio {

namespace {

constexpr size_t kMaxDigits = 64;  // a minimum beyond this is a slip, not a display

// The defaults describe a bare "{0}": at least one digit, no grouping.
struct Specifier {
  size_t minDigits = 1;
  bool grouped = false;
};

// Accepts an empty specifier, 'D' with a digit count, or a picture of places. "D2" gives 2 digits,
// "0,00" gives 3 with grouping, and "#,##0" gives 1 with grouping, since counting starts at the
// first '0'.
bool ParseSpecifier(std::string_view specifier, Specifier& out, std::string& error) {
  out = {};
  if (specifier.empty()) return true;
  if (specifier[0] == 'D' || specifier[0] == 'd') {
    size_t digits = 0;
    for (char c : specifier.substr(1)) {
      if (c < '0' || c > '9') {
        error = "\"" + std::string(specifier) + "\" is not a digit count";
        return false;
      }
      digits = digits * 10 + static_cast<size_t>(c - '0');
      // Tested after each digit, so a long run of digits is refused before the sum can overflow.
      if (digits > kMaxDigits) {
        error = "\"" + std::string(specifier) + "\" asks for too many digits";
        return false;
      }
    }
    // "D" and "D0" both mean one digit, so that zero still shows.
    out.minDigits = digits == 0 ? 1 : digits;
    return true;
  }
  // A picture of digit places: '0' always shown, '#' only when needed, ',' between two
  // places turns grouping on.
  size_t places = 0;
  size_t fromFirstZero = 0;
  bool sawZero = false;
  for (size_t i = 0; i < specifier.size(); ++i) {
    const char c = specifier[i];
    if (c == '0' || c == '#') {
      ++places;
      sawZero = sawZero || c == '0';
      // After the first '0' each place counts, even a '#': "0##" asks for three digits.
      if (sawZero) ++fromFirstZero;
    } else if (c == ',') {
      const bool between = places > 0 && specifier.find_first_of("0#", i + 1) != std::string_view::npos;
      if (!between) {
        error = "\"" + std::string(specifier) + "\": a ',' must stand between digit places";
        return false;
      }
      out.grouped = true;
    } else {
      error = "\"" + std::string(specifier) + "\" is not a number format this game writes";
      return false;
    }
  }
  if (fromFirstZero > kMaxDigits) {
    error = "\"" + std::string(specifier) + "\" asks for too many digits";
    return false;
  }
  // Zero for a picture of '#' alone, in which case the value 0 writes no digits.
  out.minDigits = fromFirstZero;
  return true;
}

void AppendNumber(std::string& out, int64_t value, const Specifier& specifier, const NumberSymbols& symbols) {
  // Negating in unsigned arithmetic also works for the smallest int64_t, whose positive
  // counterpart does not fit the signed type.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string digits;
  while (magnitude != 0) {
    digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
    magnitude /= 10;
  }
  // The loop above leaves zero without digits, so this padding is what writes its "0". It comes
  // before the minus, so -5 with two digits reads "-05".
  if (digits.size() < specifier.minDigits) digits.insert(0, specifier.minDigits - digits.size(), '0');
  if (value < 0) out += symbols.minus;
  if (!specifier.grouped) {
    out += digits;
    return;
  }
  for (size_t i = 0; i < digits.size(); ++i) {
    // A group sign goes in wherever the digits left are a multiple of three: 1234567 gets one with
    // 6 left and one with 3 left, giving 1,234,567 with a comma.
    if (i != 0 && (digits.size() - i) % 3 == 0) out += symbols.group;
    out += digits[i];
  }
}

// Walks `format`; with `args` null it only checks. Returns false with `error` set.
bool Compose(std::string_view format, const std::vector<int64_t>* args, size_t argCount,
             const NumberSymbols& symbols, std::string& out, std::string& error) {
  auto fail = [&](const std::string& why) {
    error = "number format \"" + std::string(format) + "\": " + why;
    return false;
  };
  for (size_t i = 0; i < format.size();) {
    const char c = format[i];
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      return fail("'}' without '{' (write \"}}\" for a brace)");
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    const size_t close = format.find('}', i + 1);
    if (close == std::string_view::npos) return fail("'{' is not closed");
    const std::string_view item = format.substr(i + 1, close - i - 1);
    const size_t colon = item.find(':');
    const std::string_view index = item.substr(0, colon);
    const std::string_view specifier =
        colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);
    // At most three digits, which keeps the stoi below in range.
    if (index.empty() || index.size() > 3 || index.find_first_not_of("0123456789") != std::string_view::npos)
      return fail("\"{" + std::string(item) + "}\" does not start with an argument number");
    const size_t n = static_cast<size_t>(std::stoi(std::string(index)));
    if (n >= argCount)
      return fail("argument {" + std::to_string(n) + "} is not given (" + std::to_string(argCount) +
                  " given)");
    Specifier parsed;
    std::string why;
    if (!ParseSpecifier(specifier, parsed, why)) return fail(why);
    if (args) AppendNumber(out, (*args)[n], parsed, symbols);
    i = close + 1;
  }
  return true;
}

std::string FormatKnown(std::string_view format, std::initializer_list<int64_t> args) {
  std::string error;
  std::optional<std::string> text = FormatNumbers(format, args, &error);
  if (!text) {
    // Only the formats of this file come here; a slip in one must not empty the screen.
    engine::DevLog::Write(error);
    return {};
  }
  return *text;
}

}  // namespace

// The returned reference stays good across later calls: map entries do not move when others are
// added, and none is erased here.
const NumberSymbols& CurrentNumberSymbols() {
  // Symbols only depend on the locale, so each is asked of the device once per run.
  static std::map<std::string, NumberSymbols, std::less<>> known;
  const std::string_view locale = Language::LocaleOf(Language::GetInstance().Id());
  auto it = known.find(locale);
  if (it == known.end()) it = known.emplace(std::string(locale), NumberSymbolsOf(locale)).first;
  return it->second;
}

std::optional<std::string> FormatNumbers(std::string_view format, std::initializer_list<int64_t> args,
                                         const NumberSymbols& symbols, std::string* error) {
  const std::vector<int64_t> values(args);
  std::string out, why;
  if (!Compose(format, &values, values.size(), symbols, out, why)) {
    if (error) *error = why;
    return std::nullopt;
  }
  return out;
}

std::optional<std::string> FormatNumbers(std::string_view format, std::initializer_list<int64_t> args,
                                         std::string* error) {
  return FormatNumbers(format, args, CurrentNumberSymbols(), error);
}

bool IsNumberFormat(std::string_view format, size_t argCount, std::string& error) {
  std::string ignored;
  // Default symbols will do, because with null args no number is written.
  return Compose(format, nullptr, argCount, NumberSymbols{}, ignored, error);
}

std::string FormatInteger(int64_t value) { return FormatKnown("{0}", {value}); }
std::string FormatGrouped(int64_t value) { return FormatKnown("{0:0,00}", {value}); }
// Small values avoid the grouped format because it pads to three digits: 7 would read "007".
std::string FormatScore(int64_t value) { return value < 1000 ? FormatInteger(value) : FormatGrouped(value); }
std::string FormatTwoDigits(int64_t value) { return FormatKnown("{0:D2}", {value}); }
// Minutes are not carried into hours: 599 reads "09:59" and 3600 reads "60:00".
std::string FormatCountdown(int64_t seconds) {
  return FormatKnown("{0:D2}:{1:D2}", {seconds / 60, seconds % 60});
}
std::string FormatProgress(int64_t done, int64_t total) { return FormatKnown("{0}/{1}", {done, total}); }
std::string FormatBonus(int64_t value) { return FormatKnown("+{0}", {value}); }

std::string FormatLevel(int64_t level) {
  static constexpr std::string_view kId = "TXT_NO_60031";
  static constexpr std::string_view kEnglish = "Level {0}";
  std::string error;
  // The translated format comes from the language table, so it can be absent or malformed; the
  // first case goes straight to the English words, the second is logged before doing so.
  if (Configs::TLanguages.ContainsKey(kId)) {
    if (std::optional<std::string> shown = FormatNumbers(Language::GetText(kId), {level}, &error))
      return *shown;
    engine::DevLog::Write(std::string(kId) + ": " + error);
  }
  return FormatKnown(kEnglish, {level});
}

}  // namespace trio
