/*
 * Converts between UTF-8 bytes and code points. DecodeUtf8 calls DecodeUtf8At with one shared
 * index, which moves on by at least one byte per call, so the loop ends on malformed input too.
 * Encoding appends one code point at a time; in both directions U+FFFD stands in for what has no
 * valid form.
 */
#include "platform/text/utf8.h"

#include <cstdint>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool InRange(uint8_t b, uint8_t lo, uint8_t hi) { return b >= lo && b <= hi; }

}  // namespace

char32_t DecodeUtf8At(std::string_view text, size_t& i) {
  const auto b0 = static_cast<uint8_t>(text[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int length = 0;
  uint8_t lo = 0x80, hi = 0xBF;  // the valid range of the second byte
  char32_t cp = 0;
  // 0xC0 and 0xC1 are left out: they could only start overlong forms of ASCII.
  if (InRange(b0, 0xC2, 0xDF)) {
    length = 2;
    cp = b0 & 0x1F;
  } else if (InRange(b0, 0xE0, 0xEF)) {
    length = 3;
    cp = b0 & 0x0F;
    // A lower second byte would encode a value under 0x800, which two bytes already hold.
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;  // no surrogates
  } else if (InRange(b0, 0xF0, 0xF4)) {
    length = 4;
    cp = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
  } else {
    ++i;
    return kReplacement;
  }
  size_t j = i + 1;
  bool ok = true;
  for (int k = 1; k < length; ++k, ++j) {
    const uint8_t b = j < text.size() ? static_cast<uint8_t>(text[j]) : 0;
    const bool valid = j < text.size() && (k == 1 ? InRange(b, lo, hi) : InRange(b, 0x80, 0xBF));
    if (!valid) {
      ok = false;
      break;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // For E2 82 41 the loop stops at 41: the result is one U+FFFD, and the next call reads "A".
  i = j;  // a bad byte starts the next sequence
  return ok ? cp : kReplacement;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  // A code point takes at least one byte, so the byte count is an upper bound.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) out.push_back(DecodeUtf8At(text, i));
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : text) AppendUtf8(out, cp);
  return out;
}

}  // namespace engine
