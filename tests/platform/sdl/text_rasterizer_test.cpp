/*
 * Checks the SDL text rasterizer through its bitmaps, its measurements and the characters it
 * reports as missing. The fixture builds one rasterizer on the source assets for each test; a
 * style goes in with a UTF-8 text, and the returned bitmap is searched for ink by its alpha
 * channel. Exact sizes depend on the fonts, so the tests mostly compare one result with another or
 * allow a range. Missing characters and log lines outlast a single call, so tests that inspect
 * them clear them first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/dev_log.h"
#include "platform/sdl/sdl_text_rasterizer.h"

namespace engine {
namespace {

struct Sample {
  const char* language;
  const char* text;
};

// A line of each language the game shows.
const Sample kSamples[] = {
    {"English", "Merge three equal numbers to win diamonds!"},
    {"Chinese (simplified)", "合并三个相同的数字，赢取钻石！"},
    {"Chinese (traditional)", "合併三個相同的數字，贏取鑽石！"},
    {"Japanese", "同じ数字を三つつなげて、ダイヤをゲットしよう！"},
    {"Russian", "Соедините три одинаковых числа и получите алмазы! Ёжик, щука, съешь."},
    {"Indonesian", "Gabungkan tiga angka yang sama untuk mendapatkan berlian!"},
    {"Portuguese", "Você ganhou diamantes! Parabéns: ação, coração, pão, avô, à noite."},
    {"Hindi", "तीन समान संख्याओं को मिलाएँ और हीरे जीतें! क्षत्रिय, श्री।"},
};

// Column range [first, last] holding ink in rows [top, bottom); first > last when empty.
std::pair<int, int> InkColumns(const Bitmap& b, int top, int bottom) {
  // These start values make an area without ink return first > last, with last = -1, which HasInk
  // relies on. Alpha of 64 or less does not count, so faint antialiased edges do not widen the
  // range.
  int first = b.width, last = -1;
  for (int y = std::max(0, top); y < std::min(bottom, b.height); ++y)
    for (int x = 0; x < b.width; ++x)
      if (b.At(x, y)[3] > 64) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  return {first, last};
}

bool HasInk(const Bitmap& b) { return InkColumns(b, 0, b.height).second >= 0; }

class TextRasterizerTest : public testing::Test {
 protected:
  TextRasterizerTest() : resources_(TRIO_SOURCE_ASSETS), text_(resources_) {}

  TextStyle Style(const char* font = "font/font_common", float size = 24) {
    TextStyle s;
    s.font = font;
    s.pixelSize = size;
    return s;
  }

  // The number of lines of `utf8`, from the height of its bitmap.
  int Lines(const std::string& utf8, const TextStyle& style) {
    // The height of one line and the distance to the next are measured in the same style. With one
    // = 30 and two = 60, a height of 90 gives 1 + (90 - 30) / 30 = 3 lines. A maxWidth in the
    // style must leave room for a single "A".
    float w, one, two, h;
    text_.Measure("A", style, w, one);
    text_.Measure("A\nA", style, w, two);
    text_.Measure(utf8, style, w, h);
    return 1 + static_cast<int>(std::lround((h - one) / (two - one)));
  }

  // Must stay declared before text_: members are constructed in this order, and text_ is
  // constructed from resources_.
  Resources resources_;
  SdlTextRasterizer text_;
};

TEST_F(TextRasterizerTest, EveryLanguageRendersWithNoMissingGlyphInEitherFontAndWeight) {
  for (const char* font : {"font/font_common", "font/font_ru"}) {
    for (bool bold : {false, true}) {
      for (const Sample& sample : kSamples) {
        TextStyle style = Style(font);
        style.bold = bold;
        // Cleared for each case, so that a missing glyph is charged to the language, font and
        // weight that lacks it.
        text_.ClearMissingCodePoints();
        const TextBitmap out = text_.Render(sample.text, style);
        const std::string where = std::string(sample.language) + " in " + font + (bold ? " bold" : "");
        EXPECT_TRUE(text_.missingCodePoints().empty()) << where;
        ASSERT_FALSE(out.bitmap.empty()) << where;
        EXPECT_TRUE(HasInk(out.bitmap)) << where;
        // The baseline has to lie strictly inside the bitmap, neither on its top row nor below its
        // last one.
        EXPECT_GT(out.baselineOffset, 0) << where;
        EXPECT_LT(out.baselineOffset, out.bitmap.height) << where;
      }
    }
  }
}

TEST_F(TextRasterizerTest, GlyphsAreWhiteWithCoverageInAlpha) {
  const TextBitmap out = text_.Render("Hi", Style());
  ASSERT_FALSE(out.bitmap.empty());
  bool partial = false, full = false;
  for (int y = 0; y < out.bitmap.height; ++y)
    for (int x = 0; x < out.bitmap.width; ++x) {
      const uint8_t* p = out.bitmap.At(x, y);
      // The AND of the three bytes is 255 only if each of them is 255. Fully transparent pixels
      // are held to this too, so the colour is white even where alpha is 0.
      ASSERT_EQ(p[0] & p[1] & p[2], 255) << x << "," << y;
      partial = partial || (p[3] > 0 && p[3] < 255);
      full = full || p[3] == 255;
    }
  EXPECT_TRUE(partial);  // antialiased edges
  EXPECT_TRUE(full);
}

TEST_F(TextRasterizerTest, HindiIsShapedIntoConjuncts) {
  // Shaped, ka + virama + ssa is the single conjunct glyph, about one letter wide; laid out
  // glyph by glyph it is nearly as wide as ka and ssa side by side.
  float conjunct, ka, ssa, h;
  text_.Measure("क्ष", Style(), conjunct, h);
  text_.Measure("क", Style(), ka, h);
  text_.Measure("ष", Style(), ssa, h);
  // If both letters were 16 wide the limit would be 24: one conjunct glyph of about 16 passes, two
  // letters side by side at 32 do not.
  EXPECT_LT(conjunct, 0.75f * (ka + ssa));
}

TEST_F(TextRasterizerTest, MeasureMatchesTheRenderedBitmap) {
  const char* texts[] = {"Score 1,024", "第一行\nSecond line", "Привет, हिन्दी 中文", "A\n\nB"};
  for (const char* t : texts) {
    // A width of 0 means no wrapping, and 90 is narrow enough to wrap the longer texts, so both
    // ways of laying out are compared.
    for (float width : {0.0f, 90.0f}) {
      TextStyle style = Style();
      style.maxWidth = width;
      style.lineSpacing = 1.3f;
      float w, h;
      text_.Measure(t, style, w, h);
      const TextBitmap out = text_.Render(t, style);
      EXPECT_EQ(static_cast<int>(w), out.bitmap.width) << t;
      EXPECT_EQ(static_cast<int>(h), out.bitmap.height) << t;
    }
  }
}

// The fonts are opened once and set to each size as it is asked for: a text drawn after
// texts of other sizes, sizes of the fallbacks included, is the same bitmap as drawn first.
TEST_F(TextRasterizerTest, ATextIsTheSameWhateverWasDrawnBefore) {
  for (const Sample& sample : kSamples) {
    for (bool bold : {false, true}) {
      TextStyle style = Style("font/font_common", 28);
      style.bold = bold;
      // This rasterizer has drawn nothing yet, so its bitmap is the reference. The fixture's text_
      // lives through the whole test and carries the sizes of all earlier rounds.
      SdlTextRasterizer fresh(resources_);
      const TextBitmap first = fresh.Render(sample.text, style);
      for (float size : {12.0f, 64.0f}) {
        TextStyle other = style;
        other.pixelSize = size;
        // Drawing the samples of all languages, not just the current one, also sets the fallback
        // fonts to the other size before the text is drawn again.
        for (const Sample& any : kSamples) text_.Render(any.text, other);
      }
      const TextBitmap again = text_.Render(sample.text, style);
      // Two blank bitmaps would compare equal, so the reference must hold ink for the comparison
      // to mean anything.
      ASSERT_TRUE(HasInk(first.bitmap)) << sample.language;
      EXPECT_EQ(again.bitmap.width, first.bitmap.width) << sample.language << (bold ? " bold" : "");
      EXPECT_EQ(again.bitmap.height, first.bitmap.height) << sample.language << (bold ? " bold" : "");
      EXPECT_EQ(again.bitmap.pixels, first.bitmap.pixels) << sample.language << (bold ? " bold" : "");
      EXPECT_EQ(again.baselineOffset, first.baselineOffset) << sample.language;
    }
  }
}

TEST_F(TextRasterizerTest, WrapsAtTheWidthAndAtNewlines) {
  struct Case {
    const char* name;
    const char* text;
    float maxWidth;
    int minLines;
    int maxLines;
  };
  // Where a text wraps depends on the glyph widths of the font, so wrapped cases allow a range of
  // line counts. Cases with no wrap or only explicit newlines have an exact count.
  const Case cases[] = {
      {"unwrapped", "Merge three equal numbers to win diamonds", 0, 1, 1},
      {"words", "Merge three equal numbers to win diamonds", 150, 3, 5},
      {"chinese without spaces", "合并三个相同的数字赢取钻石奖励", 100, 3, 5},
      {"japanese", "同じ数字を三つつなげてダイヤをゲット", 100, 3, 6},
      {"word wider than the line", "Supercalifragilisticexpialidocious", 100, 3, 6},
      {"explicit breaks", "one\ntwo\nthree", 0, 3, 3},
      {"wide enough", "one two", 1000, 1, 1},
  };
  for (const Case& c : cases) {
    TextStyle style = Style();
    style.maxWidth = c.maxWidth;
    const int lines = Lines(c.text, style);
    EXPECT_GE(lines, c.minLines) << c.name;
    EXPECT_LE(lines, c.maxLines) << c.name;
    // A maxWidth of 0 is no limit, so there is no width to hold the text to.
    if (c.maxWidth > 0) {
      float w, h;
      text_.Measure(c.text, style, w, h);
      EXPECT_LE(w, c.maxWidth) << c.name;
    }
  }
}

TEST_F(TextRasterizerTest, LineSpacingMultipliesTheLineDistance) {
  TextStyle style = Style();
  float w, single, h1, h2;
  text_.Measure("A", style, w, single);
  text_.Measure("A\nB", style, w, h1);
  style.lineSpacing = 2;
  text_.Measure("A\nB", style, w, h2);
  // The extra height of the second line has to double: with a single line of 30 and h1 = 60, h2
  // should be near 90, since 90 - 30 = 2 * (60 - 30). The tolerance leaves room for rounding to
  // whole pixels.
  EXPECT_NEAR(h2 - single, 2 * (h1 - single), 1.5f);
}

TEST_F(TextRasterizerTest, AlignmentMovesTheShorterLine) {
  const char* text = "A much longer first line\nshort";
  int firstInk[3];
  int i = 0;
  for (HorizontalAlign align : {HorizontalAlign::Left, HorizontalAlign::Center, HorizontalAlign::Right}) {
    TextStyle style = Style();
    style.align = align;
    const TextBitmap out = text_.Render(text, style);
    ASSERT_FALSE(out.bitmap.empty());
    // The two lines share the height, so the second begins near the middle. Two more rows are
    // skipped to keep ink of the first line that reaches past the middle out of the search.
    const int secondLineTop = out.bitmap.height / 2 + 2;
    const auto [first, last] = InkColumns(out.bitmap, secondLineTop, out.bitmap.height);
    // Stops here if the lower half is blank, because first would then be the bitmap's width and
    // pass as a far right position.
    ASSERT_GE(last, first);
    firstInk[i++] = first;
    if (align == HorizontalAlign::Right) {
      EXPECT_GE(last, out.bitmap.width - 4);
    }
  }
  // Only the short second line is measured: it starts at the left edge, then moves at least 20
  // pixels further in for centre and again for right.
  EXPECT_LT(firstInk[0], 4);
  EXPECT_GT(firstInk[1], firstInk[0] + 20);
  EXPECT_GT(firstInk[2], firstInk[1] + 20);
}

TEST_F(TextRasterizerTest, CharacterNoFontHasIsReportedOnceAndTheRestRenders) {
  // The recent log lines are reached through static calls, not through the fixture, so lines from
  // before this test have to go before any are counted.
  DevLog::ClearRecent();
  text_.ClearMissingCodePoints();
  float withGap, without, h;
  text_.Measure(
      "A\xCD\xB8"
      "B",
      Style(), withGap, h);  // U+0378 is unassigned
  text_.Measure("AB", Style(), without, h);
  // The character without a glyph takes up no room: the text is as wide as "AB", give or take a
  // pixel.
  EXPECT_NEAR(withGap, without, 1);
  EXPECT_TRUE(HasInk(text_
                         .Render("A\xCD\xB8"
                                 "B",
                                 Style())
                         .bitmap));
  EXPECT_EQ(text_.missingCodePoints(), (std::set<char32_t>{0x378}));
  const auto& lines = DevLog::Recent();
  // The character has been measured and then rendered by now, yet only one log line may name it.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("U+0378") != std::string::npos; }),
            1);
}

TEST_F(TextRasterizerTest, OddInputGivesNoBitmapOrAPartialOneButNeverFails) {
  struct Case {
    const char* name;
    std::string text;
    TextStyle style;
    bool ink;
  };
  TextStyle noFont;
  noFont.font = "font/no_such_font";
  TextStyle zero;
  zero.pixelSize = 0;
  TextStyle nan;
  nan.pixelSize = std::nanf("");
  TextStyle huge;
  huge.pixelSize = 1e9f;
  TextStyle badSpacing;
  badSpacing.lineSpacing = -3;
  // Sizes of zero and NaN give no ink, while a size far too large still has to draw something.
  // Malformed bytes and control characters must not cost the rest of the text.
  const Case cases[] = {
      {"empty", "", TextStyle{}, false},
      {"spaces", "   ", TextStyle{}, false},
      {"invalid utf-8",
       "ok\xFF\xC0\x80"
       "ok",
       TextStyle{}, true},
      {"controls", "a\tb\r\nc\x01", TextStyle{}, true},
      {"unknown font", "hello", noFont, false},
      {"zero size", "hello", zero, false},
      {"nan size", "hello", nan, false},
      {"huge size", "hi", huge, true},
      {"negative spacing", "a\nb", badSpacing, true},
  };
  for (const Case& c : cases) {
    const TextBitmap out = text_.Render(c.text, c.style);
    // An empty bitmap needs no case of its own: InkColumns finds no pixel to visit and leaves last
    // at -1, so HasInk is false.
    EXPECT_EQ(HasInk(out.bitmap), c.ink) << c.name;
  }
}

}  // namespace
}  // namespace engine
