/*
 * Converts floats to their shortest round-trip text and back. A compile-time switch sends the
 * public functions either to the standard library's charconv or to the portable pair, which goes
 * through snprintf and strtof and is compiled in both cases.
 */
#include "platform/float_text.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define TRIO_FLOAT_CHARCONV 1
#else
#define TRIO_FLOAT_CHARCONV 0
#endif

namespace engine {

namespace portable {

std::string ShortestFloatText(float value) {
  if (!std::isfinite(value)) return std::to_string(value);
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  // The fewest significant digits that read back (nine always do), then as to_chars writes
  // them: fixed or with an exponent, whichever is shorter, fixed on a tie.
  char buffer[64];
  // For 12.5 the tries are 1e+01, 1.2e+01 and 1.25e+01; the third reads back as the same float, so
  // digits ends at 3.
  int digits = 1;
  for (;; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
    if (digits == 9 || std::strtof(buffer, nullptr) == value) break;
  }
  const std::string scientific = buffer;
  const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
  // The decimals keep the same significant digits: 12.5 has exponent 1 and gets 3 - 1 - 1 = 1
  // decimal. For 1e+10 the count is cut to 0, and the 11 characters of 10000000000 lose to the 5
  // of the exponent form.
  std::snprintf(buffer, sizeof buffer, "%.*f", std::max(0, digits - 1 - exponent), static_cast<double>(value));
  const std::string fixed = buffer;
  return fixed.size() <= scientific.size() ? fixed : scientific;
}

bool ParseFloatText(std::string_view text, float& out) {
  if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  const std::string_view digits = text[0] == '-' ? text.substr(1) : text;
  if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return false;
  const std::string copy(text);  // strtof needs the end marked
  char* end = nullptr;
  errno = 0;
  const float value = std::strtof(copy.c_str(), &end);
  // Text left over, as in "1.5x", and values out of range, such as 1e50, are refused before `out`
  // is touched.
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
  out = value;
  return true;
}

}  // namespace portable

std::string ShortestFloatText(float value) {
#if TRIO_FLOAT_CHARCONV
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec == std::errc()) return std::string(buffer, end);
  return std::to_string(value);
#else
  return portable::ShortestFloatText(value);
#endif
}

bool ParseFloatText(std::string_view text, float& out) {
#if TRIO_FLOAT_CHARCONV
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // For "1.5x" from_chars reports no error and stops at the x; the end check refuses it.
  return ec == std::errc() && ptr == end;
#else
  return portable::ParseFloatText(text, out);
#endif
}

}  // namespace engine
