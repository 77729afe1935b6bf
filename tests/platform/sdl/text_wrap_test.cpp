#include "platform/sdl/text_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/utf8.h"

namespace engine {
namespace {

// Every character 10 pixels wide, marks and joiners none.
std::vector<std::string> Wrap(const char* utf8, float maxWidth) {
  const std::u32string text = DecodeUtf8(utf8);
  auto measure = [&](size_t b, size_t e) {
    float w = 0;
    for (size_t i = b; i < e; ++i) w += (text[i] >= 0x300 && text[i] <= 0x36F) || text[i] == 0x94D ? 0 : 10;
    return w;
  };
  std::vector<std::string> lines;
  for (const LineSpan& span : BreakLines(text, maxWidth, measure))
    lines.push_back(EncodeUtf8(std::u32string_view(text).substr(span.begin, span.end - span.begin)));
  return lines;
}

using Lines = std::vector<std::string>;

TEST(TextWrap, BreaksWhereLinesMayBreak) {
  struct Case {
    const char* name;
    const char* text;
    float maxWidth;
    Lines expected;
  };
  const Case cases[] = {
      {"no width, no wrap", "aaa bbb ccc", 0, {"aaa bbb ccc"}},
      {"words", "aaa bbb ccc", 75, {"aaa bbb", "ccc"}},
      {"spaces at a break are dropped", "aaa    bbb", 40, {"aaa", "bbb"}},
      {"exact fit", "aaa bbb", 70, {"aaa bbb"}},
      {"newlines", "ab\ncd", 0, {"ab", "cd"}},
      {"empty lines kept", "ab\n\ncd\n", 100, {"ab", "", "cd", ""}},
      {"long word broken", "abcdefghij", 45, {"abcd", "efgh", "ij"}},
      {"long word then words join its tail", "abcdefg hi", 50, {"abcde", "fg hi"}},
      {"CJK between any two", "一二三四五", 30, {"一二三", "四五"}},
      {"closing punctuation never starts a line", "一二三。四", 30, {"一二", "三。四"}},
      {"opening bracket never ends a line", "一二「三」", 30, {"一二", "「三」"}},
      {"latin after CJK", "中文abc def", 60, {"中文abc", "def"}},
      {"after a hyphen", "well-known", 60, {"well-", "known"}},
      {"no-break space holds", "10\u00A0km away", 50, {"10\u00A0km", "away"}},
      {"accents stay on their letter", "e\u0301e\u0301e\u0301", 15, {"e\u0301", "e\u0301", "e\u0301"}},
      {"conjunct not split", "क्षक्ष", 25, {"क्ष", "क्ष"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Wrap(c.text, c.maxWidth), c.expected) << c.name;
}

TEST(TextWrap, AClusterWiderThanTheLineGetsALineOfItsOwn) {
  EXPECT_EQ(Wrap("abc", 5), (Lines{"a", "b", "c"}));
}

TEST(Utf8, DecodesValidTextAndReplacesEachMalformedSequence) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
  };
  const Case cases[] = {
      {"ascii", "Az", U"Az"},
      {"two to four bytes", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", U"é中😀"},
      {"stray continuation",
       "a\x80"
       "b",
       U"a\uFFFDb"},
      {"overlong", "\xC0\xAF", U"\uFFFD\uFFFD"},
      {"overlong three bytes", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"cut short", "\xE4\xB8", U"\uFFFD"},
      {"cut short then ascii", "\xE4\xB8z", U"\uFFFDz"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.name;
  }
  EXPECT_EQ(EncodeUtf8(U"é中😀"), "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace engine
