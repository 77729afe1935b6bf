/*
 * Turns typed keys and values into tagged text and back, the leading characters telling the
 * decoder which form follows. Encoding has no failure result, while decoding gives nullopt or
 * false for text it cannot read in full. The journal functions build on the item ones: each key
 * and value is encoded as for its own item, then framed by its byte length so that many fit in one
 * text.
 */
#include "platform/store/item_coding.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/float_text.h"

namespace engine {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// The loop variable is unsigned so that c >> 4 stays within 0 to 15. As a negative char, byte 0xE9
// would index before the digit table; here it gives "e9".
std::string Hex(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out.push_back(kHexDigits[c >> 4]);
    out.push_back(kHexDigits[c & 15]);
  }
  return out;
}

// Only lower-case digits count, matching what Hex writes; "E9" is refused.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The even-size check keeps hex[i + 1] in range. "e9" gives 14 * 16 + 9 = 233, and empty input
// gives an empty string.
std::optional<std::string> FromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string out;
  out.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigit(hex[i]);
    const int low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    out.push_back(static_cast<char>(high * 16 + low));
  }
  return out;
}

// Parsing in 64 bits lets 2147483648 be read and then refused by the range check. The at != end
// test refuses trailing characters, as in "15a".
std::optional<int32_t> ParseInt(std::string_view digits) {
  int64_t value = 0;
  const char* end = digits.data() + digits.size();
  const auto [at, ec] = std::from_chars(digits.data(), end, value);
  if (digits.empty() || ec != std::errc() || at != end || value < INT32_MIN || value > INT32_MAX)
    return std::nullopt;
  return static_cast<int32_t>(value);
}

// Not ParseFloatText: its fallback refuses denormals (strtof flags them out of range), which
// are floats like any other here.
std::optional<float> ParseFloat(std::string_view digits) {
  // strtof needs a terminated text; leading spaces and a "+" it would take are not ours.
  if (digits.empty() || digits.front() == ' ' || digits.front() == '+') return std::nullopt;
  const std::string text(digits);
  char* end = nullptr;
  errno = 0;
  // strtof stops at the first character it cannot use, an embedded NUL included, so comparing
  // `end` with the full size refuses "1.5x". Infinity is accepted, whether spelled out or reached
  // by overflow.
  const float value = std::strtof(text.c_str(), &end);
  // ERANGE also flags denormals, which are values like any other; only NaN is not storable.
  if (end != text.c_str() + text.size() || std::isnan(value)) return std::nullopt;
  return value;
}

// Reads "<length>:<text>" at `at`, moving past it.
std::optional<std::string_view> ReadCounted(std::string_view text, size_t& at) {
  // In the journal "W5:k:abc2:i7", a read at 1 finds the colon at 2, returns the five bytes from 3
  // and moves `at` to 8, where the next length starts. On failure `at` does not move. The result
  // is a view into `text` and must not outlive it.
  size_t length = 0;
  const char* begin = text.data() + at;
  const char* end = text.data() + text.size();
  const auto [colon, ec] = std::from_chars(begin, end, length);
  if (ec != std::errc() || colon == begin || colon == end || *colon != ':') return std::nullopt;
  const size_t start = static_cast<size_t>(colon - text.data()) + 1;
  // Subtracting from the size, rather than adding to `start`, keeps a huge length from wrapping
  // around and passing.
  if (length > text.size() - start) return std::nullopt;
  at = start + length;
  return text.substr(start, length);
}

// The length counts bytes, so the text may itself hold colons or digits without confusing the
// reader.
void AppendCounted(std::string& out, std::string_view text) {
  out += std::to_string(text.size());
  out += ':';
  out += text;
}

}  // namespace

// The lead byte sets how many continuation bytes follow, each adding six bits: C3 A9 gives (3 <<
// 6) | 0x29 = 0xE9. C0, C1 and F5 upwards can start no valid sequence. Empty text is valid.
bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    char32_t point = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      point = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      point = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      point = c & 0x07;
    } else {
      return false;
    }
    // Makes sure the whole sequence is present before text[i + k] is read.
    if (text.size() - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      point = (point << 6) | (next & 0x3F);
    }
    // Indexed by `extra`: the least code point that needs that many continuation bytes. E0 82 A9
    // decodes to 0xA9, below 0x800, so it is refused as overlong. Surrogates are refused too.
    const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (point < smallest[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

std::string EncodeStoredValue(const StoredValue& value) {
  if (const auto* i = std::get_if<int32_t>(&value)) return "i" + std::to_string(*i);
  if (const auto* f = std::get_if<float>(&value)) return "f" + ShortestFloatText(*f);
  const std::string& text = std::get<std::string>(value);
  return IsValidUtf8(text) ? "s" + text : "x" + Hex(text);
}

// An empty text has no kind and is refused, but "s" or "x" alone is a valid empty string.
std::optional<StoredValue> DecodeStoredValue(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const std::string_view body = text.substr(1);
  switch (text.front()) {
    case 'i':
      if (const auto i = ParseInt(body)) return StoredValue(*i);
      return std::nullopt;
    case 'f':
      if (const auto f = ParseFloat(body)) return StoredValue(*f);
      return std::nullopt;
    case 's':
      return StoredValue(std::string(body));
    case 'x':
      if (auto bytes = FromHex(body)) return StoredValue(std::move(*bytes));
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::string EncodeItemKey(std::string_view key) {
  return IsValidUtf8(key) ? "k:" + std::string(key) : "x:" + Hex(key);
}

// substr clamps at the end, so a name shorter than two characters matches neither tag and does not
// throw.
std::optional<std::string> DecodeItemKey(std::string_view name) {
  if (name.substr(0, 2) == "k:") return std::string(name.substr(2));
  if (name.substr(0, 2) == "x:") return FromHex(name.substr(2));
  return std::nullopt;
}

// One leading letter is enough because PendingWrites drops earlier writes on a delete-all:
// whatever is in values() came after it.
std::string EncodeJournal(const PendingWrites& writes) {
  std::string out(1, writes.deletesAll() ? 'D' : 'W');
  for (const auto& [key, value] : writes.values()) {
    AppendCounted(out, EncodeItemKey(key));
    AppendCounted(out, EncodeStoredValue(value));
  }
  return out;
}

bool DecodeJournal(std::string_view text, PendingWrites& into) {
  if (text.empty() || (text.front() != 'D' && text.front() != 'W')) return false;
  // Everything is decoded here first, so an error halfway through leaves `into` untouched.
  std::vector<std::pair<std::string, StoredValue>> writes;
  size_t at = 1;
  while (at < text.size()) {
    const auto name = ReadCounted(text, at);
    if (!name) return false;
    const auto coded = ReadCounted(text, at);
    if (!coded) return false;
    auto key = DecodeItemKey(*name);
    auto value = DecodeStoredValue(*coded);
    if (!key || !value) return false;
    writes.emplace_back(std::move(*key), std::move(*value));
  }
  // Must come before the Put calls, since DeleteAll also clears the waiting writes.
  if (text.front() == 'D') into.DeleteAll();
  for (auto& [key, value] : writes) into.Put(key, std::move(value));
  return true;
}

}  // namespace engine
