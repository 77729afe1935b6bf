/*
 * Drives the texture cache through a world of fakes whose counters show when it goes back to the
 * picture loader, the text rasteriser or the renderer. A test makes a request, repeats or varies
 * it, and reads a counter to learn whether the answer came from memory; comparing returned
 * pointers shows whether a texture is shared. The cache is reached through the world, so replacing
 * the world's renderer is how tests make handed-out textures stale. The closing test uses a bare
 * world with nothing to draw with.
 */
#include "platform/render/texture_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/log/dev_log.h"
#include "platform/render/fake_graphics.h"

namespace engine {
namespace {

using testing::FakeRenderer;
using testing::GraphicsWorld;

class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.pictures->natural["images/tile"] = {120, 80};
    // The recent log lines are static state that outlives one test, so they are emptied here; a
    // test that counts lines would otherwise also count those left by an earlier one.
    DevLog::ClearRecent();
  }
  TextureCache& cache() { return *g.world.textures; }
  GraphicsWorld g;
};

TEST(TextureCacheStep, RoundsUpWithinAnEighthOfThePowerOfTwo) {
  // The step is an eighth of the largest power of two not above the input. For 100 that power is
  // 64, the step 8 and the result 104; for 129 it is 128, the step 16 and the result 144. Small
  // sizes end at 4 or more, zero and negative ones give 0, and 4096 is the ceiling.
  struct Case {
    int in, out;
  } cases[] = {{0, 0},     {-5, 0},    {1, 4},     {4, 4},     {100, 104},   {104, 104},    {105, 112},
               {127, 128}, {128, 128}, {129, 144}, {300, 320}, {4095, 4096}, {100000, 4096}};
  for (const Case& c : cases) {
    EXPECT_EQ(TextureCache::StepSize(c.in), c.out) << c.in;
    // A stepped size must map to itself, or asking for a texture at the size it already has would
    // select a different one.
    EXPECT_EQ(TextureCache::StepSize(TextureCache::StepSize(c.in)), c.out)
        << "stepping twice changes " << c.in;
  }
}

TEST_F(TextureCacheTest, NearbySizesShareOneTextureFarOnesGetTheirOwn) {
  auto a = cache().Picture("images/tile", 100, 50);
  // 103 steps to 104 just as 100 does, and 49 to 52 just as 50 does (32 / 8 = 4), so both requests
  // have the same key. The later 200 x 100 steps to 208 x 104 and needs its own load.
  auto b = cache().Picture("images/tile", 103, 49);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(g.pictures->loads, 1);
  EXPECT_EQ(g.pictures->lastSize, (std::pair<int, int>{104, 52}));  // rasterised at the stepped size
  auto c = cache().Picture("images/tile", 200, 100);
  EXPECT_NE(c, a);
  EXPECT_EQ(g.pictures->loads, 2);
}

TEST_F(TextureCacheTest, AMissingPictureIsLoggedOnceAndNotRetried) {
  for (int i = 0; i < 3; ++i) {
    // The height changes on each pass (64, 104, 144), so the failure has to be remembered for the
    // name and not for one size.
    EXPECT_EQ(cache().Picture("images/nothing", 64, 64 + i * 40), nullptr);
    // Starting from 1 shows that a failed measurement writes zeros and does not leave the caller's
    // values alone.
    int w = 1, h = 1;
    EXPECT_FALSE(cache().NaturalSize("images/nothing", w, h));
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
  }
  EXPECT_EQ(g.pictures->loads, 1);
  const auto& lines = DevLog::Recent();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("images/nothing") != std::string::npos; }),
            1);
}

TEST_F(TextureCacheTest, NaturalSizeIsMeasuredOnce) {
  int w = 0, h = 0;
  ASSERT_TRUE(cache().NaturalSize("images/tile", w, h));
  ASSERT_TRUE(cache().NaturalSize("images/tile", w, h));
  EXPECT_EQ(w, 120);
  EXPECT_EQ(h, 80);
  EXPECT_EQ(g.pictures->loads, 1);
}

TEST_F(TextureCacheTest, ANewRendererInvalidatesEverythingHandedOut) {
  // Held to the end of the test: while the old texture is alive its address cannot be reused, so
  // the pointer comparison below is meaningful.
  auto before = cache().Picture("images/tile", 64, 64);
  const unsigned generation = cache().CurrentGeneration();
  g.world.renderer = std::make_unique<FakeRenderer>();
  // The generation is asked for before any new picture is, so the query itself has to notice that
  // the renderer was replaced.
  EXPECT_NE(cache().CurrentGeneration(), generation);
  auto after = cache().Picture("images/tile", 64, 64);
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before);
}

TEST_F(TextureCacheTest, OneZeroSideShowsNothingBothZeroMeanOwnSize) {
  EXPECT_EQ(cache().Picture("images/tile", 0, 40), nullptr);
  // The natural 120 x 80 is already a stepped size in both directions, so the result is the same
  // whether or not the size passes through the stepping.
  auto own = cache().Picture("images/tile", 0, 0);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->width(), 120);
  EXPECT_EQ(own->height(), 80);
}

TextStyle Style(float pixelSize = 20) {
  TextStyle style;
  style.pixelSize = pixelSize;
  return style;
}

TEST_F(TextureCacheTest, ATextInOneStyleIsRenderedOnceForEveryoneShowingIt) {
  auto first = cache().Text("1024", Style());
  auto second = cache().Text("1024", Style());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(g.text->renders, 1);
  EXPECT_EQ(g.renderer->texturesCreated, 1);
  EXPECT_EQ(first->width(), 40);  // the rasteriser's own bitmap, unchanged
}

TEST_F(TextureCacheTest, EachPartOfTheStyleMakesItsOwnRendering) {
  // Keeping the base rendering alive lets the last line check that the other styles did not
  // displace it, and that no variant can reuse its address.
  const auto base = cache().Text("1024", Style());
  struct Case {
    const char* what;
    std::string text;
    std::function<void(TextStyle&)> change;
  } cases[] = {
      {"text", "2048", [](TextStyle&) {}},
      {"font", "1024", [](TextStyle& s) { s.font = "font/font_ru"; }},
      {"pixel size", "1024", [](TextStyle& s) { s.pixelSize = 21; }},
      {"bold", "1024", [](TextStyle& s) { s.bold = true; }},
      {"line spacing", "1024", [](TextStyle& s) { s.lineSpacing = 1.5f; }},
      {"wrap width", "1024", [](TextStyle& s) { s.maxWidth = 30; }},
      {"alignment", "1024", [](TextStyle& s) { s.align = HorizontalAlign::Right; }},
  };
  // Starts at 1 for the base rendering. Each case must add exactly one on its first request and
  // nothing on its second, which catches both a style field left out of the key and a result that
  // is not stored.
  int renders = 1;
  for (const Case& c : cases) {
    TextStyle style = Style();
    c.change(style);
    const auto texture = cache().Text(c.text, style);
    EXPECT_EQ(g.text->renders, ++renders) << c.what;
    EXPECT_NE(texture, base) << c.what;
    EXPECT_EQ(g.text->lastStyle.font, style.font) << c.what;
    EXPECT_EQ(cache().Text(c.text, style), texture) << c.what << " is not kept";
    EXPECT_EQ(g.text->renders, renders) << c.what;
  }
  EXPECT_EQ(cache().Text("1024", Style()), base);
}

TEST_F(TextureCacheTest, TextsNoWidgetHoldsAreLetGoOldestFirstBeyondTheBudget) {
  // Each rendering is 20 x 20 pixels: the budget holds three of them.
  cache().SetTextPixelBudget(3 * 400);
  auto held = cache().Text("a1", Style());
  // The returned pointers are dropped at once, so no one but the cache can be keeping these four
  // alive, while a1 is still held by the test and must survive although it is the oldest.
  for (const char* text : {"b1", "c1", "d1", "e1"}) cache().Text(text, Style());
  EXPECT_LE(cache().textCount(), 3u);
  EXPECT_EQ(cache().Text("a1", Style()), held) << "a held rendering was let go";
  // The newest text is looked up before b1, because making b1 again adds a rendering and could
  // itself push another one out.
  const int renders = g.text->renders;
  cache().Text("e1", Style());
  EXPECT_EQ(g.text->renders, renders) << "the newest rendering was let go";
  cache().Text("b1", Style());
  EXPECT_EQ(g.text->renders, renders + 1) << "the oldest rendering was kept";
}

TEST_F(TextureCacheTest, TextsAreMadeAgainForANewRendererOrAfterClear) {
  const auto before = cache().Text("1024", Style());
  g.world.renderer = std::make_unique<FakeRenderer>();
  const auto after = cache().Text("1024", Style());
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before);
  // One rendering for each renderer. Clear then empties the cache even though both textures are
  // still held here, and the next request makes the third.
  EXPECT_EQ(g.text->renders, 2);
  cache().Clear();
  EXPECT_EQ(cache().textCount(), 0u);
  cache().Text("1024", Style());
  EXPECT_EQ(g.text->renders, 3);
}

TEST_F(TextureCacheTest, ATextWithNothingToDrawIsNullAndNotRetriedEveryFrame) {
  EXPECT_EQ(cache().Text("", Style()), nullptr);
  EXPECT_EQ(cache().Text("", Style()), nullptr);
  // At most one, so the cache may ask the rasteriser once and remember the empty answer, or not
  // ask at all.
  EXPECT_LE(g.text->renders, 1);
}

TEST_F(TextureCacheTest, GlyphsArePlacedOnceApartAndOnNewPagesAsPagesFill) {
  // 120 x 120 glyphs, a texel of gap around each: as many to a row as 122 goes into the side.
  const uint32_t perRow = TextureCache::kGlyphPageSide / 122, perPage = perRow * perRow;
  // One glyph more than a page holds, so that the last one has to open a second page.
  for (uint32_t id = 0; id <= perPage; ++id) g.text->images[id] = Bitmap(120, 120);
  std::vector<PixelRect> rects;
  std::shared_ptr<Texture> first, page;
  PixelRect rect;
  for (uint32_t id = 0; id < perPage; ++id) {
    ASSERT_TRUE(cache().Glyph(id, page, rect)) << id;
    // Two glyphs are apart if at least one full texel separates them on either axis; without that
    // gap, filtered sampling at a glyph's edge could pick up its neighbour.
    for (const PixelRect& r : rects)
      EXPECT_TRUE(rect.x >= r.x + r.w + 1 || r.x >= rect.x + rect.w + 1 || rect.y >= r.y + r.h + 1 ||
                  r.y >= rect.y + rect.h + 1)
          << "glyph " << id << " touches another";
    EXPECT_TRUE(rect.x >= 1 && rect.y >= 1 && rect.x + rect.w < TextureCache::kGlyphPageSide &&
                rect.y + rect.h < TextureCache::kGlyphPageSide);
    rects.push_back(rect);
  }
  EXPECT_EQ(cache().glyphPageCount(), 1u);
  ASSERT_TRUE(cache().Glyph(perPage - 1, page, rect));
  // Taken after the last glyph went onto this page, since the texture is expected to stay the same
  // just while nothing is added to the page.
  first = page;
  EXPECT_EQ(rect.x, rects.back().x);
  EXPECT_EQ(rect.y, rects.back().y);
  const int textures = g.renderer->texturesCreated;
  ASSERT_TRUE(cache().Glyph(perPage, page, rect));
  EXPECT_EQ(cache().glyphPageCount(), 2u) << "a full page grows the atlas";
  EXPECT_EQ(g.renderer->texturesCreated, textures + 1);
  ASSERT_TRUE(cache().Glyph(0, page, rect));
  EXPECT_EQ(page, first) << "a page no glyph was added to keeps its texture";
}

TEST_F(TextureCacheTest, AFullAtlasStartsAgainAndTellsTheWidgetsHoldingGlyphs) {
  // One texel of gap on both sides brings such a glyph to the full page side, so no second one
  // fits beside it.
  const int side = TextureCache::kGlyphPageSide - 2;  // one to a page
  for (uint32_t id = 0; id <= TextureCache::kMaxGlyphPages; ++id) g.text->images[id] = Bitmap(side, side);
  std::shared_ptr<Texture> page;
  PixelRect rect;
  for (uint32_t id = 0; id < TextureCache::kMaxGlyphPages; ++id) ASSERT_TRUE(cache().Glyph(id, page, rect));
  EXPECT_EQ(cache().glyphPageCount(), TextureCache::kMaxGlyphPages);
  // Read once the pages are full and before the overflow, so the change seen below comes from
  // dropping the atlas and not from filling it.
  const unsigned generation = cache().CurrentGeneration();
  ASSERT_TRUE(cache().Glyph(TextureCache::kMaxGlyphPages, page, rect));
  EXPECT_EQ(cache().glyphPageCount(), 1u);
  EXPECT_NE(cache().CurrentGeneration(), generation);
  ASSERT_TRUE(cache().Glyph(0, page, rect)) << "a dropped glyph is placed again";
}

TEST_F(TextureCacheTest, AGlyphLargerThanAPageOrUnknownIsRefused) {
  // As wide as the page itself, it leaves no room for the gap. Glyph 99 has no image at all.
  // Neither refusal may open a page.
  g.text->images[1] = Bitmap(TextureCache::kGlyphPageSide, 10);
  std::shared_ptr<Texture> page;
  PixelRect rect;
  EXPECT_FALSE(cache().Glyph(1, page, rect));
  EXPECT_FALSE(cache().Glyph(99, page, rect));
  EXPECT_EQ(cache().glyphPageCount(), 0u);
}

// Does without the fixture, since that would supply the fake renderer and pictures whose absence
// is being tested.
TEST(TextureCacheWithoutDevice, GivesNothingAndDoesNotCrash) {
  World world;  // a model test's world: no renderer, no pictures
  Bitmap bitmap(4, 4);
  EXPECT_EQ(world.textures->Picture("images/tile", 10, 10), nullptr);
  EXPECT_EQ(world.textures->FromBitmap(bitmap), nullptr);
  EXPECT_EQ(world.textures->Text("1024", TextStyle{}), nullptr);
  int w = 0, h = 0;
  EXPECT_FALSE(world.textures->NaturalSize("images/tile", w, h));
}

}  // namespace
}  // namespace engine
