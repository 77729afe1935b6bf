/*
 * Checks three operations on bitmaps with four bytes per pixel, alpha last: resizing, spreading
 * colour into invisible pixels beside visible ones, and finding a pixel whose alpha is 0. Small
 * cases spell out the expected pixels, while the bleeding is also compared with a slow
 * reimplementation over random pictures. PixelAt and Set trade in ints, so a failed comparison
 * prints numbers instead of characters.
 */
#include "platform/sdl/bitmap_ops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

namespace engine {
namespace {

std::array<int, 4> PixelAt(const Bitmap& b, int x, int y) {
  const uint8_t* p = b.At(x, y);
  return {p[0], p[1], p[2], p[3]};
}

void Set(Bitmap& b, int x, int y, std::array<int, 4> v) {
  // The cast wraps silently, so values must be within 0 to 255.
  for (int c = 0; c < 4; ++c) b.At(x, y)[c] = static_cast<uint8_t>(v[c]);
}

TEST(ResizeBitmap, ShrinkingAveragesAreasWithoutDarkFringes) {
  // Opaque red beside transparent black: the average must stay red, half covered.
  Bitmap b(2, 1);
  Set(b, 0, 0, {255, 0, 0, 255});
  Set(b, 1, 0, {0, 0, 0, 0});
  const Bitmap half = ResizeBitmap(b, 1, 1);
  ASSERT_EQ(half.width, 1);
  // Colour is weighted by alpha: red is (255 * 255 + 0 * 0) / 255 = 255, where a plain average
  // would give a dark 128. Alpha is averaged over the area, (255 + 0) / 2 = 127.5, and rounds to
  // 128.
  EXPECT_EQ(PixelAt(half, 0, 0), (std::array<int, 4>{255, 0, 0, 128}));
}

TEST(ResizeBitmap, GrowingInterpolatesAndKeepsTheCorners) {
  Bitmap b(2, 1);
  Set(b, 0, 0, {0, 0, 0, 255});
  Set(b, 1, 0, {200, 100, 50, 255});
  const Bitmap wide = ResizeBitmap(b, 8, 3);
  ASSERT_EQ(wide.width, 8);
  ASSERT_EQ(wide.height, 3);
  EXPECT_EQ(PixelAt(wide, 0, 1), (std::array<int, 4>{0, 0, 0, 255}));
  EXPECT_EQ(PixelAt(wide, 7, 2), (std::array<int, 4>{200, 100, 50, 255}));
  // Asks only for a value strictly between the two ends, so the test does not tie the filter to
  // exact sampling positions.
  const auto mid = PixelAt(wide, 4, 0);
  EXPECT_GT(mid[0], 0);
  EXPECT_LT(mid[0], 200);
}

TEST(ResizeBitmap, NothingToResizeGivesAnEmptyBitmap) {
  EXPECT_TRUE(ResizeBitmap(Bitmap(), 4, 4).empty());
  EXPECT_TRUE(ResizeBitmap(Bitmap(2, 2), 0, 4).empty());
  Bitmap broken(2, 2);
  // A 2 x 2 picture needs 2 * 2 * 4 = 16 bytes; with 3 the size and the pixels disagree.
  broken.pixels.resize(3);
  EXPECT_TRUE(ResizeBitmap(broken, 4, 4).empty());
}

TEST(BleedTransparentEdges, TransparentNeighboursTakeTheColourButStayInvisible) {
  Bitmap b(3, 1);
  Set(b, 1, 0, {10, 200, 30, 255});
  // The result says whether a pixel changed, which is why a second run over the same bitmap
  // returns false.
  EXPECT_TRUE(BleedTransparentEdges(b));
  EXPECT_EQ(PixelAt(b, 0, 0), (std::array<int, 4>{10, 200, 30, 0}));
  EXPECT_EQ(PixelAt(b, 1, 0), (std::array<int, 4>{10, 200, 30, 255}));
  EXPECT_FALSE(BleedTransparentEdges(b));  // already bled
}

// Every invisible pixel next to visible ones, worked out pixel by pixel from a copy.
Bitmap BledByHand(const Bitmap& source) {
  Bitmap out = source;
  for (int y = 0; y < source.height; ++y) {
    for (int x = 0; x < source.width; ++x) {
      if (source.At(x, y)[3] != 0) continue;
      int sum[3] = {0, 0, 0}, n = 0;
      for (int ny = std::max(0, y - 1); ny <= std::min(source.height - 1, y + 1); ++ny)
        for (int nx = std::max(0, x - 1); nx <= std::min(source.width - 1, x + 1); ++nx) {
          const uint8_t* p = source.At(nx, ny);
          // Alpha is never written to the result, so a filled pixel still counts as invisible and
          // colour travels one pixel at most.
          if (p[3] == 0) continue;
          for (int c = 0; c < 3; ++c) sum[c] += p[c];
          ++n;
        }
      // Adding n / 2 rounds to nearest: 10 and 13 give (23 + 1) / 2 = 12. With no visible
      // neighbour n is 0, the loop is skipped and the pixel keeps its own colour.
      for (int c = 0; c < 3 && n > 0; ++c) out.At(x, y)[c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
    }
  }
  return out;
}

TEST(BleedTransparentEdges, MatchesThePixelByPixelRuleOnScatteredShapes) {
  // A fixed seed gives the same pictures on each run, so a failure can be repeated.
  std::mt19937 random(7);
  struct Case {
    int w, h;
    int visiblePercent;
  };
  for (const Case c : {Case{1, 1, 50}, Case{1, 9, 30}, Case{9, 1, 30}, Case{17, 13, 5}, Case{40, 31, 50},
                       Case{33, 20, 95}}) {
    Bitmap b(c.w, c.h);
    for (size_t i = 0; i < b.pixels.size(); i += 4) {
      const bool shown = static_cast<int>(random() % 100) < c.visiblePercent;
      // Invisible pixels get random colours too, so a wrong use of them in an average, or a change
      // to an isolated one, shows up.
      for (int k = 0; k < 3; ++k) b.pixels[i + k] = static_cast<uint8_t>(random());
      b.pixels[i + 3] = shown ? static_cast<uint8_t>(1 + random() % 255) : 0;
    }
    const Bitmap expected = BledByHand(b);
    BleedTransparentEdges(b);
    EXPECT_EQ(b.pixels, expected.pixels) << c.w << "x" << c.h << ", " << c.visiblePercent << "% visible";
  }
}

TEST(HasTransparentPixel, FindsAnyFullyTransparentPixel) {
  Bitmap b(3, 2);
  for (size_t i = 3; i < b.pixels.size(); i += 4) b.pixels[i] = 255;
  EXPECT_FALSE(HasTransparentPixel(b));
  // The last pixel is used, so a scan that stops early would miss it.
  b.At(2, 1)[3] = 1;
  EXPECT_FALSE(HasTransparentPixel(b)) << "faint is not transparent";
  b.At(2, 1)[3] = 0;
  EXPECT_TRUE(HasTransparentPixel(b));
  EXPECT_FALSE(HasTransparentPixel(Bitmap()));
}

}  // namespace
}  // namespace engine
