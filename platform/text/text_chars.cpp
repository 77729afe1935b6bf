/*
 * Answers the questions that line breaking and shaping ask about single code points, and cleans
 * text before layout. Larger sets are sorted range tables searched by halves; short ones are plain
 * comparisons or character lists searched from the front. The functions share nothing but these
 * constant tables, so they may be called in any order. The sets overlap: a variation selector, for
 * instance, both extends a cluster and is ignorable.
 */
#include "platform/text/text_chars.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace engine {

namespace {

// Both ends are included, so a single code point has `first` equal to `last`.
struct Range {
  char32_t first;
  char32_t last;
};

// The search gives the first range whose end is not below `c`, and the start decides. For 0x0490
// in `kExtend` that is 0x0591 to 0x05BD, which starts too late, so the answer is no. A table that
// is unsorted or has overlapping ranges breaks this.
template <size_t N>
bool InRanges(char32_t c, const Range (&ranges)[N]) {
  // Tables are sorted, so a binary search on the last code point finds the candidate.
  const Range* it = std::lower_bound(std::begin(ranges), std::end(ranges), c,
                                     [](const Range& r, char32_t v) { return r.last < v; });
  return it != std::end(ranges) && c >= it->first;
}

bool InList(char32_t c, std::u32string_view list) { return list.find(c) != std::u32string_view::npos; }

// Besides combining marks this holds the joiners 0x200C and 0x200D, variation selectors and the
// emoji skin tones from 0x1F3FB, so these stay with the character before them.
constexpr Range kExtend[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD},   {0x05BF, 0x05BF},   {0x05C1, 0x05C2},
    {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x0610, 0x061A},   {0x064B, 0x065F},   {0x0670, 0x0670},
    {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8},   {0x06EA, 0x06ED},   {0x0900, 0x0903},
    {0x093A, 0x093C}, {0x093E, 0x094F}, {0x0951, 0x0957},   {0x0962, 0x0963},   {0x0981, 0x0983},
    {0x09BC, 0x09BC}, {0x09BE, 0x09CD}, {0x09D7, 0x09D7},   {0x09E2, 0x09E3},   {0x0E31, 0x0E31},
    {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF},   {0x1DC0, 0x1DFF},   {0x200C, 0x200D},
    {0x20D0, 0x20FF}, {0x302A, 0x302F}, {0x3099, 0x309A},   {0xA8E0, 0xA8F1},   {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F}, {0xFF9E, 0xFF9F}, {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F}, {0xE0100, 0xE01EF},
};

constexpr Range kCjk[] = {
    {0x1100, 0x11FF},   {0x2E80, 0x2FDF},   {0x2FF0, 0x303F},   {0x3040, 0x30FF}, {0x3100, 0x312F},
    {0x3130, 0x318F},   {0x3190, 0x31FF},   {0x3200, 0x33FF},   {0x3400, 0x4DBF}, {0x4E00, 0x9FFF},
    {0xA960, 0xA97F},   {0xAC00, 0xD7AF},   {0xF900, 0xFAFF},   {0xFE30, 0xFE4F}, {0xFF00, 0xFFEF},
    {0x1B000, 0x1B16F}, {0x20000, 0x2FA1F}, {0x30000, 0x3134F},
};

constexpr Range kIgnorable[] = {
    {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C}, {0x180B, 0x180F}, {0x200B, 0x200F},
    {0x202A, 0x202E}, {0x2060, 0x206F}, {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}, {0xE0000, 0xE0FFF},
};

struct ScriptRange {
  char32_t first;
  char32_t last;
  const char* tag;
};

// Must stay sorted like the range tables. Kana carry the same tag as Chinese characters, so
// Japanese text mixing the two does not change script between them. Digits, spaces and most
// punctuation fall in the gaps.
constexpr ScriptRange kScripts[] = {
    {0x0041, 0x005A, "Latn"}, {0x0061, 0x007A, "Latn"}, {0x00AA, 0x00AA, "Latn"}, {0x00BA, 0x00BA, "Latn"},
    {0x00C0, 0x00D6, "Latn"}, {0x00D8, 0x00F6, "Latn"}, {0x00F8, 0x02AF, "Latn"}, {0x0370, 0x03FF, "Grek"},
    {0x0400, 0x052F, "Cyrl"}, {0x0590, 0x05FF, "Hebr"}, {0x0600, 0x06FF, "Arab"}, {0x0900, 0x097F, "Deva"},
    {0x0980, 0x09FF, "Beng"}, {0x0E00, 0x0E7F, "Thai"}, {0x1100, 0x11FF, "Hang"}, {0x1C80, 0x1C8F, "Cyrl"},
    {0x1E00, 0x1EFF, "Latn"}, {0x1F00, 0x1FFF, "Grek"}, {0x2C60, 0x2C7F, "Latn"}, {0x2DE0, 0x2DFF, "Cyrl"},
    {0x2E80, 0x2FDF, "Hani"}, {0x3005, 0x3007, "Hani"}, {0x3021, 0x3029, "Hani"}, {0x3038, 0x303B, "Hani"},
    {0x3041, 0x3096, "Hani"}, {0x309D, 0x30FA, "Hani"}, {0x30FD, 0x30FF, "Hani"}, {0x3130, 0x318F, "Hang"},
    {0x31F0, 0x31FF, "Hani"}, {0x3400, 0x4DBF, "Hani"}, {0x4E00, 0x9FFF, "Hani"}, {0xA640, 0xA69F, "Cyrl"},
    {0xA720, 0xA7FF, "Latn"}, {0xA8E0, 0xA8FF, "Deva"}, {0xAC00, 0xD7AF, "Hang"}, {0xF900, 0xFAFF, "Hani"},
    {0xFF21, 0xFF3A, "Latn"}, {0xFF41, 0xFF5A, "Latn"}, {0xFF66, 0xFF9D, "Hani"}, {0x20000, 0x3134F, "Hani"},
};

}  // namespace

// The no-break spaces 0x00A0, 0x2007 and 0x202F are left out, which is why the 0x2000 block is
// tested in two parts; `IsGlue` has them. The zero-width space 0x200B counts as a space here.
bool IsBreakSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x1680 || (c >= 0x2000 && c <= 0x2006) ||
         (c >= 0x2008 && c <= 0x200B) || c == 0x205F || c == 0x3000;
}

bool IsGlue(char32_t c) {
  return c == 0x00A0 || c == 0x2007 || c == 0x2011 || c == 0x202F || c == 0x2060 || c == 0xFEFF;
}

// The first comparison spares ordinary Latin text the search. It equals the table's lowest entry,
// so a range added below it needs this limit lowered too; `IsCjk` and `IsIgnorable` work the same
// way.
bool IsExtend(char32_t c) { return c >= 0x0300 && InRanges(c, kExtend); }

bool IsVirama(char32_t c) { return c == 0x094D || c == 0x09CD || c == 0x0A4D || c == 0x0ACD || c == 0x0B4D; }

bool IsCjk(char32_t c) { return c >= 0x1100 && InRanges(c, kCjk); }

// Closing punctuation, small kana and the long-vowel mark may not begin a line. The straight
// quotes are listed here but not in `IsNoBreakAfter`, since they look the same on both sides. The
// order within the strings does not matter.
bool IsNoBreakBefore(char32_t c) {
  return InList(c, U",.:;!?)]}%'\"") ||
         InList(c,
                U"\u00BB\u2019\u201D\u203A\u2026\u2025\u3001\u3002\u3005\u3009\u300B\u300D\u300F\u3011\u3015"
                U"\u3017\u3019\u301B\u301C\u301E\u301F\u303B\u3041\u3043\u3045\u3047\u3049\u3063\u3083"
                U"\u3085\u3087\u308E\u3095\u3096\u309B\u309C\u309D\u309E\u30A1\u30A3\u30A5\u30A7\u30A9"
                U"\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6\u30FB\u30FC\u30FD\u30FE\u31F0\u31F1\u31F2"
                U"\u31F3\u31F4\u31F5\u31F6\u31F7\u31F8\u31F9\u31FA\u31FB\u31FC\u31FD\u31FE\u31FF\uFE50"
                U"\uFE51\uFE52\uFE54\uFE55\uFE56\uFE57\uFF01\uFF05\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F"
                U"\uFF3D\uFF5D\uFF60\uFF61\uFF63\uFF64\uFF67\uFF68\uFF69\uFF6A\uFF6B\uFF6C\uFF6D\uFF6E"
                U"\uFF6F\uFF70\u0964\u0965");
}

bool IsNoBreakAfter(char32_t c) {
  return InList(c,
                U"([{\u00AB\u2018\u201C\u2039\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301A\u301D"
                U"\uFF08\uFF3B\uFF5B\uFF5F\uFF62\uFE59\uFE5B\uFE5D");
}

bool IsIgnorable(char32_t c) { return c >= 0x00AD && InRanges(c, kIgnorable); }

// Null means the character has no script of its own in the table, as with "1" or a space, and the
// caller has to cope with that.
const char* ScriptOf(char32_t c) {
  const ScriptRange* it = std::lower_bound(std::begin(kScripts), std::end(kScripts), c,
                                           [](const ScriptRange& r, char32_t v) { return r.last < v; });
  if (it == std::end(kScripts) || c < it->first) return nullptr;
  // Marks inside a script's block are shaped with the letters they sit on.
  return it->tag;
}

// The result can be shorter than the input, so indexes into one do not fit the other: "a\r\nb"
// becomes "a\nb" and b moves from 3 to 2.
std::u32string CleanForLayout(std::u32string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c == U'\r') {
      // A "\r" before "\n" is dropped and the "\n" itself is copied on the next pass; a lone "\r",
      // also at the very end, becomes a newline.
      if (i + 1 >= text.size() || text[i + 1] != U'\n') out.push_back(U'\n');
    } else if (c == U'\t') {
      out.push_back(U' ');
    } else if (c == U'\n' || (c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0))) {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace engine
