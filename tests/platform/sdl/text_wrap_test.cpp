/*
 * Checks line breaking and UTF-8 decoding without fonts. BreakLines takes decoded text, a maximum
 * width and a function that measures a range of characters, and returns spans; the tests supply
 * fixed widths, so expected lines can be worked out by counting. LineBreaker is tested separately
 * for the places where a break is allowed at all, whatever the width. Positions count code points
 * of the decoded text, not bytes, so results are encoded back to UTF-8 for comparison.
 */
#include "platform/sdl/text_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/utf8.h"

namespace engine {
namespace {

// Every character 10 pixels wide, marks and joiners none.
std::vector<std::string> Wrap(const char* utf8, float maxWidth) {
  const std::u32string text = DecodeUtf8(utf8);
  auto measure = [&](size_t b, size_t e) {
    float w = 0;
    // Combining marks U+0300 to U+036F and the Devanagari virama U+094D add nothing. "क्ष" is
    // three code points but measures 10 + 0 + 10 = 20, so it fits a width of 25 and a second one
    // does not.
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
  // At 10 per character, "aaa bbb" is 70 and fits 75, while " ccc" would bring it to 110, so it
  // wraps and the space is dropped. "abcdefg hi" at 50 is cut after "abcde"; the tail "fg hi" is
  // exactly 50 and stays together.
  const Case cases[] = {
      {"no width, no wrap", "aaa bbb ccc", 0, {"aaa bbb ccc"}},
      {"words", "aaa bbb ccc", 75, {"aaa bbb", "ccc"}},
      {"spaces at a break are dropped", "aaa    bbb", 40, {"aaa", "bbb"}},
      {"exact fit", "aaa bbb", 70, {"aaa bbb"}},
      {"newlines", "ab\ncd", 0, {"ab", "cd"}},
      {"empty lines kept", "ab\n\ncd\n", 100, {"ab", "", "cd", ""}},
      {"long word broken", "abcdefghij", 45, {"abcd", "efgh", "ij"}},
      {"long word then words join its tail", "abcdefg hi", 50, {"abcde", "fg hi"}},
      {"han between words", "双倍奖励", 30, {"双倍", "奖励"}},
      {"closing punctuation never starts a line", "奖励。领取", 30, {"奖励。", "领取"}},
      {"opening bracket never ends a line", "领取「奖励」", 40, {"领取", "「奖励」"}},
      {"latin after CJK", "中文abc def", 60, {"中文abc", "def"}},
      {"after a hyphen", "well-known", 60, {"well-", "known"}},
      {"no-break space holds", "10\u00A0km away", 50, {"10\u00A0km", "away"}},
      {"accents stay on their letter", "e\u0301e\u0301e\u0301", 15, {"e\u0301", "e\u0301", "e\u0301"}},
      {"conjunct not split", "क्षक्ष", 25, {"क्ष", "क्ष"}},
      {"japanese between phrases", "足し算で数字をそろえよう", 90, {"足し算で", "数字をそろえよう"}},
      {"japanese word not split where a character would fit", "両隣の数字", 40, {"両隣の", "数字"}},
      {"japanese punctuation stays with its phrase", "報酬。次へ", 30, {"報酬。", "次へ"}},
      {"chinese between words", "领取双倍奖励", 50, {"领取双倍", "奖励"}},
      {"english words not split", "Double reward", 100, {"Double", "reward"}},
      {"russian at spaces", "Ежедневный вход", 120, {"Ежедневный", "вход"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Wrap(c.text, c.maxWidth), c.expected) << c.name;
}

TEST(TextWrap, AClusterWiderThanTheLineGetsALineOfItsOwn) {
  // Even one character is wider than 5, yet each line takes one, so breaking moves on through the
  // text instead of stalling.
  EXPECT_EQ(Wrap("abc", 5), (Lines{"a", "b", "c"}));
}

TEST(TextWrap, OnlyLinesCutInsideAWordAreForced) {
  const std::u32string text = U"abcdef gh";
  // Four characters fill the width of 40, so "abcd" is cut inside the word. "ef gh" would be 50,
  // so the next line ends at the space, a regular break.
  const std::vector<LineSpan> lines = BreakLines(text, 40, [](size_t b, size_t e) { return 10.0f * (e - b); });
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[0].forced);    // "abcd"
  EXPECT_FALSE(lines[1].forced);   // "ef", ended at the space
  EXPECT_FALSE(lines[2].forced);   // "gh"
}

// Where ICU's line breaker lets a line break, shown as "|" between the pieces.
std::string Pieces(const char* utf8) {
  const std::u32string text = DecodeUtf8(utf8);
  LineBreaker breaker;
  const std::vector<bool> breaks = breaker.BreakPoints(text);
  // breaks[i] tells whether a line may start at character i. The additional last entry is for the
  // end of the text, which the loop below does not show.
  EXPECT_EQ(breaks.size(), text.size() + 1);
  std::u32string shown;
  for (size_t i = 0; i < text.size(); ++i) {
    if (breaks[i]) shown += U'|';
    shown += text[i];
  }
  return EncodeUtf8(shown);
}

TEST(LineBreaker, KeepsWordsWholeInEveryWriting) {
  struct Case {
    const char* text;
    std::vector<const char*> whole;  // no break inside any of these
  };
  const Case cases[] = {
      {"足し算で数字をそろえよう", {"足し算", "数字", "そろえよう"}},
      {"両隣の数字を足し算！", {"両隣", "足し算！"}},
      {"ログインボーナス", {"ログインボーナス"}},
      {"「報酬」を受け取る", {"「報酬」", "受け取る"}},
      {"领取双倍奖励，翻倍", {"领取", "双倍", "奖励，"}},
      {"Achievements and Daily sign-in", {"Achievements", "Daily", "sign-"}},
      {"Ежедневный вход", {"Ежедневный", "вход"}},
      {"Hadiah harian ganda", {"Hadiah", "harian", "ganda"}},
  };
  for (const Case& c : cases) {
    const std::string pieces = Pieces(c.text);
    std::string joined = pieces;
    // Removing the marks must give back the input, which proves that no character was lost or
    // moved. It works because no case text contains "|" itself.
    std::erase(joined, '|');
    EXPECT_EQ(joined, c.text);
    for (const char* word : c.whole) {
      // Guards the table: a word that is not in the text at all would otherwise look like one that
      // was split.
      EXPECT_NE(std::string(c.text).find(word), std::string::npos) << word;
      // A break inside the word would put "|" between its characters and the search would fail.
      // "sign-" is found in "Daily |sign-|in", since the break comes after the hyphen.
      EXPECT_NE(pieces.find(word), std::string::npos) << "\"" << word << "\" split in " << pieces;
    }
  }
}

TEST(LineBreaker, BreaksBetweenWordsAndPhrases) {
  struct Case {
    const char* text;
    const char* pieces;
  };
  // A space stays at the end of the piece before the break. A hyphen allows a break after it
  // within a word, but not between the minus and the digit of "-5".
  const Case cases[] = {
      {"Daily sign-in", "Daily |sign-|in"},
      {"well-known -5", "well-|known |-5"},
      {"Ежедневный вход", "Ежедневный |вход"},
      {"10\u00A0km away", "10\u00A0km |away"},
      {"足し算で数字をそろえよう", "足し算で|数字をそろえよう"},
      {"両隣の数字を足し算！", "両隣の|数字を|足し算！"},
      {"领取双倍奖励", "领取|双倍|奖励"},
      {"ab\ncd", "ab\n|cd"},
  };
  for (const Case& c : cases) EXPECT_EQ(Pieces(c.text), c.pieces) << c.text;
}

TEST(LineBreaker, NoLineStartsWithClosingPunctuationOrEndsWithAnOpeningBracket) {
  const std::u32string text = DecodeUtf8("報酬。次へ、「受け取る」ね！ああっ（二倍）ボーナス");
  LineBreaker breaker;
  const std::vector<bool> breaks = breaker.BreakPoints(text);
  // Starts at 1 because the character before the break is read as text[i - 1].
  for (size_t i = 1; i < text.size(); ++i) {
    const std::u32string closing = U"。、」！っ）ー";
    const std::u32string opening = U"「（";
    if (closing.find(text[i]) != std::u32string::npos) {
      EXPECT_FALSE(breaks[i]) << "a line would start with " << EncodeUtf8(text.substr(i, 1));
    }
    if (opening.find(text[i - 1]) != std::u32string::npos) {
      EXPECT_FALSE(breaks[i]) << "a line would end with " << EncodeUtf8(text.substr(i - 1, 1));
    }
  }
}

TEST(Utf8, DecodesValidTextAndReplacesEachMalformedSequence) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
  };
  // One U+FFFD replaces the longest start of a valid sequence, otherwise a single byte. E4 B8
  // could still become a character, so cut short it gives one; 80 can never follow E0, so E0 80 AF
  // gives three. The "z" after a cut sequence is kept.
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
