// Line breaks from word boundaries, as the browser build finds them: where each writing system
// allows a break, with the desktop's wrapping on top.
#include "platform/text/word_breaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/line_wrap.h"
#include "platform/text/utf8.h"

namespace engine {
namespace {

// The text with a "|" at every place a line may break.
std::string Marked(const std::string& utf8, const std::vector<size_t>& utf16WordStarts = {}) {
  // Break flags are indexed by code point, not by byte, so the text is decoded before anything is
  // marked.
  const std::u32string text = DecodeUtf8(utf8);
  // With no word starts given, an empty vector is passed on, which stands for text that no
  // segmenter has looked at.
  const std::vector<bool> words = utf16WordStarts.empty() ? std::vector<bool>{} : WordStartsFromUtf16(text, utf16WordStarts);
  const std::vector<bool> breaks = BreakPointsFromWords(text, words);
  // There is one flag before each character and one more for the end of the text. The loop below
  // stops short of that last flag, so a break at the very end is not shown.
  EXPECT_EQ(breaks.size(), text.size() + 1);
  std::u32string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (breaks[i]) out.push_back(U'|');
    out.push_back(text[i]);
  }
  return EncodeUtf8(out);
}

TEST(WordBreaks, EachWritingSystemBreaksWhereItMay) {
  const struct {
    const char* text;
    const char* marked;
  } cases[] = {
      {"Claim your reward", "Claim |your |reward"},
      {"two  spaces", "two  |spaces"},
      {"Получить награду", "Получить |награду"},
      {"प्राप्त करें", "प्राप्त |करें"},
      {"colour-blind", "colour-|blind"},
      {"-5 and 3-4", "-5 |and |3-4"},
      {"100\u00a0000 x", "100\u00a0000 |x"},
      {"领取奖励", "领|取|奖|励"},
      {"ステージをクリア！", "ス|テー|ジ|を|ク|リ|ア！"},
      {"「はい」です。", "「は|い」|で|す。"},
      {"Lv.3の報酬", "Lv.3|の|報|酬"},
      {"line\nnext", "line\n|next"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Marked(c.text), c.marked) << c.text;
}

TEST(WordBreaks, ScriptsWithoutSpacesBreakBetweenTheSegmentersWords) {
  // "สวัสดีครับ": the segmenter finds สวัสดี | ครับ (UTF-16 offsets 0 and 6).
  EXPECT_TRUE(NeedsWordSegments(DecodeUtf8("สวัสดีครับ")));
  EXPECT_FALSE(NeedsWordSegments(DecodeUtf8("Claim 领取 ステージ")));
  // The Thai word before the break is six UTF-16 units long, vowel signs included, so the second
  // word starts at offset 6.
  EXPECT_EQ(Marked("สวัสดีครับ", {0, 6}), "สวัสดี|ครับ");
  EXPECT_EQ(Marked("สวัสดีครับ"), "สวัสดีครับ") << "without a segmenter the text stays whole";
}

TEST(WordBreaks, Utf16OffsetsCountSurrogatePairsAsOneCharacter) {
  const std::u32string text = DecodeUtf8("a🎉b");  // UTF-16: a, two halves, b
  // The emoji takes offsets 1 and 2, so b sits at 3 and the end of the text at 4. Three characters
  // plus the end make the four flags expected here.
  const std::vector<bool> starts = WordStartsFromUtf16(text, {0, 1, 3, 4});
  EXPECT_EQ(starts, (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(WordStartsFromUtf16(text, {2}), (std::vector<bool>{false, false, false, false}))
      << "an offset inside a pair starts nothing";
}

TEST(WordBreaks, WrappingWithTheseBreaksKeepsLinesWithinTheWidth) {
  const std::u32string text = DecodeUtf8("领取今日的奖励 Claim");
  // Every character counts as 10 wide, so a width of 35 holds three characters (30) but not four
  // (40).
  const auto width = [](size_t b, size_t e) { return static_cast<float>(e - b) * 10; };
  const std::vector<LineSpan> lines = WrapLines(text, 35, width, BreakPointsFromWords(text, {}));
  std::vector<std::string> texts;
  for (const LineSpan& l : lines) texts.push_back(EncodeUtf8(std::u32string_view(text).substr(l.begin, l.end - l.begin)));
  EXPECT_EQ(texts, (std::vector<std::string>{"领取今", "日的奖", "励", "Cla", "im"}));
  EXPECT_TRUE(lines[3].forced);
  EXPECT_FALSE(lines[0].forced);
}

}  // namespace
}  // namespace engine
