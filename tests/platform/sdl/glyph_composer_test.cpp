/*
 * Checks that numbers put together from glyph images match the same text rendered whole, and that
 * texts unfit for this are turned down. The fixture asks the rasterizer for both forms, pastes the
 * glyph images into a blank bitmap and compares alpha pixel by pixel. The last test drives a
 * composer of its own through a counting render callback, which shows when a text needed no new
 * rendering.
 */
#include "platform/sdl/glyph_composer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/sdl_text_rasterizer.h"

namespace engine {
namespace {

class GlyphComposerTest : public testing::Test {
 protected:
  GlyphComposerTest() : resources_(TRIO_SOURCE_ASSETS), text_(resources_) {}

  static TextStyle Style(const char* font, float size, bool bold = false) {
    TextStyle s;
    s.font = font;
    s.pixelSize = size;
    s.bold = bold;
    return s;
  }

  // The glyphs put together as the text's bitmap.
  Bitmap Assemble(const GlyphText& glyphs) {
    Bitmap out(glyphs.width, glyphs.height);
    for (const PlacedGlyph& g : glyphs.glyphs) {
      const Bitmap* image = text_.GlyphImage(g.glyph);
      EXPECT_NE(image, nullptr);
      if (!image) continue;
      for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
          const int tx = g.x + x, ty = g.y + y;
          EXPECT_TRUE(tx >= 0 && ty >= 0 && tx < out.width && ty < out.height) << "a glyph outside the text";
          // The expectation above only records the failure and carries on, so this return keeps At
          // from being used outside the bitmap.
          if (tx < 0 || ty < 0 || tx >= out.width || ty >= out.height) return out;
          uint8_t* d = out.At(tx, ty);
          // Boxes of neighbouring glyphs may overlap where the earlier one is blank; what fails is
          // writing over a pixel that already has ink.
          EXPECT_EQ(d[3], 0) << "two glyphs overlap";
          // Only alpha is copied, because the comparison with the whole rendering looks at nothing
          // else.
          d[3] = image->At(x, y)[3];
        }
    }
    return out;
  }

  // Fails unless the text is drawn from glyphs exactly as it is rendered whole.
  void ExpectSameAsRendered(const std::string& utf8, const TextStyle& style) {
    GlyphText glyphs;
    // A failed ASSERT leaves this helper only, so the calling loops go on with the next text.
    ASSERT_TRUE(text_.Glyphs(utf8, style, glyphs)) << utf8 << " at " << style.pixelSize;
    const TextBitmap whole = text_.Render(utf8, style);
    ASSERT_EQ(glyphs.width, whole.bitmap.width) << utf8;
    ASSERT_EQ(glyphs.height, whole.bitmap.height) << utf8;
    const Bitmap assembled = Assemble(glyphs);
    // Differing pixels are counted and checked once, so a bad text gives one message instead of
    // hundreds.
    int differing = 0;
    for (int y = 0; y < whole.bitmap.height; ++y)
      for (int x = 0; x < whole.bitmap.width; ++x)
        differing += assembled.At(x, y)[3] != whole.bitmap.At(x, y)[3];
    EXPECT_EQ(differing, 0) << utf8 << " at " << style.pixelSize << (style.bold ? " bold" : "");
  }

  // The rasterizer is built from resources_, so resources_ must be declared first.
  Resources resources_;
  SdlTextRasterizer text_;
};

TEST_F(GlyphComposerTest, NumbersAreDrawnFromGlyphsExactlyAsRenderedWhole) {
  // The numbers a rolling score, a tile and a price show, in every font and size the games use
  // them in; the pairs met first are checked against the whole rendering, the texts after them
  // are composed without it.
  const std::vector<std::string> numbers = {"0", "7", "16", "+30", "-4", "1,024", "12,345", "99,999",
                                            "100", "2048", "1,550", "8,888,888", "3.5"};
  // Others may kern (a slash, a colon) and then are rendered whole; composed, they are exact.
  const std::vector<std::string> others = {"75%", "3/4", "10:05", "-1,234.5"};
  int othersComposed = 0;
  for (const char* font : {"font/font_common", "font/font_ru"})
    for (float size : {17.0f, 24.0f, 36.0f, 46.0f, 58.0f})
      for (bool bold : {false, true}) {
        const TextStyle style = Style(font, size, bold);
        // Two fonts, five sizes and two weights make 20 styles, each tried with all 13 numbers.
        for (const std::string& n : numbers) ExpectSameAsRendered(n, style);
        for (const std::string& n : others) {
          GlyphText glyphs;
          // A refusal is allowed for these texts, and the count checked at the end keeps the test
          // from passing when every one of them is refused.
          if (!text_.Glyphs(n, style, glyphs)) continue;
          ++othersComposed;
          ExpectSameAsRendered(n, style);
        }
      }
  EXPECT_GT(othersComposed, 0);
}

TEST_F(GlyphComposerTest, WhatCannotBeComposedIsLeftToTheWholeRendering) {
  struct Case {
    const char* what;
    std::string text;
    float maxWidth;
  } cases[] = {
      {"several lines", "12\n34", 0},
      {"a control character", "1\t2", 0},
      {"a space", "12 34", 0},
      {"English", "Score", 0},
      {"Russian", "Очки", 0},
      {"Japanese", "スコア", 0},
      {"a number in words", "x2", 0},
      {"wider than its wrapping width", "123456789", 20},
      {"longer than the glyph limit", std::string(GlyphComposer::kMaxCodePoints + 1, '1'), 0},
      {"nothing", "", 0},
  };
  // Only the wrapping case sets a width, 20 for nine digits at size 24. The limit case is one
  // character over kMaxCodePoints, so it fails by the smallest possible margin.
  for (const Case& c : cases) {
    TextStyle style = Style("font/font_common", 24);
    style.maxWidth = c.maxWidth;
    GlyphText glyphs;
    EXPECT_FALSE(text_.Glyphs(c.text, style, glyphs)) << c.what;
  }
}

TEST_F(GlyphComposerTest, ANumberSeenInPiecesBeforeRendersNothingNew) {
  int renders = 0;
  // The callback holds references to renders and text_, so both must live as long as the composer.
  GlyphComposer composer([&](std::string_view utf8, const TextStyle& style) {
    ++renders;
    return text_.Render(utf8, style);
  });
  const TextStyle style = Style("font/font_common", 40);
  GlyphText glyphs;
  // These four texts cover every ordered pair of the two characters: 12, 21, 11 and 22. A longer
  // text then has no unseen pair; 22211, for example, splits into 22, 22, 21 and 11.
  ASSERT_TRUE(composer.Compose("12", style, glyphs));
  ASSERT_TRUE(composer.Compose("21", style, glyphs));
  ASSERT_TRUE(composer.Compose("11", style, glyphs));
  ASSERT_TRUE(composer.Compose("22", style, glyphs));
  const int afterPairs = renders;
  const size_t images = composer.imageCount();
  EXPECT_EQ(images, 2u) << "one image per character";
  glyphs.glyphs.reserve(16);
  for (const char* n : {"1212", "2112", "22211", "1", "2"}) {
    ASSERT_TRUE(composer.Compose(n, style, glyphs)) << n;
    // The same glyphs object is used for every text, so this also shows that Compose replaces the
    // earlier content instead of adding to it.
    EXPECT_EQ(glyphs.glyphs.size(), std::string_view(n).size()) << n;
  }
  EXPECT_EQ(renders, afterPairs);
  EXPECT_EQ(composer.imageCount(), images);
}

}  // namespace
}  // namespace engine
