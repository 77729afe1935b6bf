#include "platform/float_text.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

std::string ShortestFloatText(float value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec == std::errc()) return std::string(buffer, end);
  return std::to_string(value);
#else
  // A standard library without floating-point to_chars (the browser build's): the fewest
  // significant digits that read back, written without an exponent where to_chars would.
  if (!std::isfinite(value)) return std::to_string(value);
  char buffer[64];
  int digits = 1;
  for (; digits < 9; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value) break;
  }
  const float magnitude = std::fabs(value);
  if (magnitude >= 1.0f && magnitude < 1e15f) {
    const int whole = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    if (whole > digits) std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
  } else if (magnitude > 0 && magnitude < 1.0f && magnitude >= 1e-4f) {
    const int leadingZeros = -static_cast<int>(std::floor(std::log10(magnitude))) - 1;
    std::snprintf(buffer, sizeof buffer, "%.*f", leadingZeros + digits, static_cast<double>(value));
  } else {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
  }
  return buffer;
#endif
}

bool ParseFloatText(std::string_view text, float& out) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
#else
  if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  const std::string_view digits = text[0] == '-' ? text.substr(1) : text;
  if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return false;
  const std::string copy(text);  // strtof needs the end marked
  char* end = nullptr;
  errno = 0;
  const float value = std::strtof(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
  out = value;
  return true;
#endif
}

}  // namespace engine
