/*
 * Works out where lines may break from character classes, plus word starts for scripts that put no
 * spaces between words. The caller asks NeedsWordSegments first, turns the segmenter's UTF-16
 * offsets into flags per code point with WordStartsFromUtf16, and passes those to
 * BreakPointsFromWords, which tests each position.
 */
#include "platform/text/word_breaks.h"

#include "platform/text/line_wrap.h"
#include "platform/text/text_chars.h"

namespace engine {

namespace {

bool WrittenWithoutSpaces(char32_t c) {
  return (c >= 0x0E00 && c <= 0x0EFF) ||  // Thai, Lao
         (c >= 0x1000 && c <= 0x109F) ||  // Myanmar
         (c >= 0x1780 && c <= 0x17FF);    // Khmer
}

bool IsHyphen(char32_t c) { return c == U'-' || c == 0x2010; }

// Digits and punctuation belong to no script of their own.
bool IsLetter(char32_t c) { return ScriptOf(c) != nullptr; }

// Needs 1 <= i < text.size(). The first rule that matches wins, so the prohibitions must stay
// ahead of the CJK rule, which would otherwise allow a break before a closing bracket.
bool MayBreakBefore(std::u32string_view text, size_t i, const std::vector<bool>& wordStarts) {
  const char32_t before = text[i - 1];
  const char32_t at = text[i];
  if (before == U'\n') return true;
  if (!StartsCluster(text, i) || IsGlue(before) || IsGlue(at) || IsBreakSpace(at)) return false;
  if (IsBreakSpace(before)) return true;
  if (IsNoBreakBefore(at) || IsNoBreakAfter(before)) return false;
  if (IsCjk(before) || IsCjk(at)) return true;
  // "well-known" may break before the "k", but "-5" and "3-4" stay whole, since digits have no
  // script.
  if (IsHyphen(before)) return i >= 2 && IsLetter(text[i - 2]) && IsLetter(at);
  const bool wordStart = i < wordStarts.size() && wordStarts[i];
  return wordStart && WrittenWithoutSpaces(before) && WrittenWithoutSpaces(at);
}

}  // namespace

bool NeedsWordSegments(std::u32string_view text) {
  for (char32_t c : text)
    if (WrittenWithoutSpaces(c)) return true;
  return false;
}

std::vector<bool> WordStartsFromUtf16(std::u32string_view text, const std::vector<size_t>& utf16Offsets) {
  std::vector<bool> starts(text.size() + 1, false);
  size_t next = 0;  // into the offsets, which come in order
  size_t offset = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    while (next < utf16Offsets.size() && utf16Offsets[next] < offset) ++next;
    // For U+1F600 followed by "a", offsets {0, 2} set flags 0 and 1. An offset inside a surrogate
    // pair matches nothing and is skipped.
    if (next < utf16Offsets.size() && utf16Offsets[next] == offset) starts[i] = true;
    if (i < text.size()) offset += text[i] >= 0x10000 ? 2 : 1;
  }
  return starts;
}

std::vector<bool> BreakPointsFromWords(std::u32string_view text, const std::vector<bool>& wordStarts) {
  std::vector<bool> breaks(text.size() + 1, false);
  for (size_t i = 1; i < text.size(); ++i) breaks[i] = MayBreakBefore(text, i, wordStarts);
  if (!text.empty() && text.back() == U'\n') breaks[text.size()] = true;
  return breaks;
}

}  // namespace engine
