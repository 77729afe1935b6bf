#include "platform/render/texture_cache.h"

#include <gtest/gtest.h>

#include <algorithm>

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
    DevLog::ClearRecent();
  }
  TextureCache& cache() { return *g.world.textures; }
  GraphicsWorld g;
};

TEST(TextureCacheStep, RoundsUpWithinAnEighthOfThePowerOfTwo) {
  struct Case {
    int in, out;
  } cases[] = {{0, 0},     {-5, 0},    {1, 4},     {4, 4},     {100, 104},   {104, 104},    {105, 112},
               {127, 128}, {128, 128}, {129, 144}, {300, 320}, {4095, 4096}, {100000, 4096}};
  for (const Case& c : cases) {
    EXPECT_EQ(TextureCache::StepSize(c.in), c.out) << c.in;
    EXPECT_EQ(TextureCache::StepSize(TextureCache::StepSize(c.in)), c.out)
        << "stepping twice changes " << c.in;
  }
}

TEST_F(TextureCacheTest, NearbySizesShareOneTextureFarOnesGetTheirOwn) {
  auto a = cache().Picture("images/tile", 100, 50);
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
    EXPECT_EQ(cache().Picture("images/nothing", 64, 64 + i * 40), nullptr);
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
  auto before = cache().Picture("images/tile", 64, 64);
  const unsigned generation = cache().CurrentGeneration();
  g.world.renderer = std::make_unique<FakeRenderer>();
  EXPECT_NE(cache().CurrentGeneration(), generation);
  auto after = cache().Picture("images/tile", 64, 64);
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before);
}

TEST_F(TextureCacheTest, OneZeroSideShowsNothingBothZeroMeanOwnSize) {
  EXPECT_EQ(cache().Picture("images/tile", 0, 40), nullptr);
  auto own = cache().Picture("images/tile", 0, 0);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->width(), 120);
  EXPECT_EQ(own->height(), 80);
}

TEST(TextureCacheWithoutDevice, GivesNothingAndDoesNotCrash) {
  World world;  // a model test's world: no renderer, no pictures
  Bitmap bitmap(4, 4);
  EXPECT_EQ(world.textures->Picture("images/tile", 10, 10), nullptr);
  EXPECT_EQ(world.textures->FromBitmap(bitmap), nullptr);
  int w = 0, h = 0;
  EXPECT_FALSE(world.textures->NaturalSize("images/tile", w, h));
}

}  // namespace
}  // namespace engine
