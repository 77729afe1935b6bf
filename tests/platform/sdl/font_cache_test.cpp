/*
 * Checks, with real SDL_ttf fonts, that the cache opens one face per file and style and then
 * changes the size of that face on request. The fixture holds the font service through a lease,
 * and the tests begin a new pass before asking for a face at another size. The fonts come from
 * fixed system paths, so both Noto files must be installed.
 */
#include "platform/sdl/sdl_font_cache.h"

#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include "platform/sdl/sdl_context.h"

namespace engine {
namespace {

const FontFace kLatin{"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0};
const FontFace kCjk{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2};

class FontCacheTest : public testing::Test {
 protected:
  FontCacheTest() {
    std::string error;
    ttf_ = SdlLease::Acquire(SdlService::Fonts, error);
    // EXPECT is used because gtest's ASSERT macros cannot be used in a constructor.
    EXPECT_TRUE(ttf_.held()) << error;
  }
  // Members are destroyed in reverse order of declaration, so swapping these two would end the
  // lease first.
  SdlLease ttf_;  // outlives the cache
  SdlFontCache cache_;
};

// Every size is set on one open face: a face of a collection costs megabytes.
TEST_F(FontCacheTest, OneFacePerFileAndStyleWhateverTheSize) {
  int previousHeight = 0;
  // Neighbouring sizes must differ, since each height is compared with the one before; the final
  // 24 checks going back down.
  for (int size : {12, 24, 36, 48, 96, 24}) {
    cache_.BeginPass();
    TTF_Font* font = cache_.Get(kCjk, size, false);
    ASSERT_NE(font, nullptr);
    EXPECT_NE(TTF_FontHeight(font), previousHeight) << size;  // the size was set
    previousHeight = TTF_FontHeight(font);
  }
  EXPECT_EQ(cache_.openCount(), 1u);
  cache_.BeginPass();
  ASSERT_NE(cache_.Get(kCjk, 30, true), nullptr);
  ASSERT_NE(cache_.Get(kLatin, 30, false), nullptr);
  EXPECT_EQ(cache_.openCount(), 3u) << "a thickened face and another file are faces of their own";
}

TEST_F(FontCacheTest, ASizeSetAgainMeasuresAsWhenFirstOpened) {
  cache_.BeginPass();
  TTF_Font* font = cache_.Get(kLatin, 20, false);
  ASSERT_NE(font, nullptr);
  int first = 0, h = 0;
  ASSERT_EQ(TTF_SizeUTF8(font, "Triple Merge", &first, &h), 0);
  cache_.BeginPass();
  // The same pointer comes back, so font now measures at 64; the width at 20 had to be taken
  // before this call.
  ASSERT_EQ(cache_.Get(kLatin, 64, false), font);
  int large = 0;
  ASSERT_EQ(TTF_SizeUTF8(font, "Triple Merge", &large, &h), 0);
  cache_.BeginPass();
  ASSERT_EQ(cache_.Get(kLatin, 20, false), font);
  int again = 0;
  ASSERT_EQ(TTF_SizeUTF8(font, "Triple Merge", &again, &h), 0);
  EXPECT_GT(large, first);
  EXPECT_EQ(again, first);
}

TEST_F(FontCacheTest, AMissingFileIsNullAndNotTriedAgain) {
  const FontFace missing{"/nonexistent/font.ttf", 0};
  cache_.BeginPass();
  EXPECT_EQ(cache_.Get(missing, 20, false), nullptr);
  EXPECT_EQ(cache_.Get(missing, 30, true), nullptr);
  EXPECT_EQ(cache_.openCount(), 0u);
}

}  // namespace
}  // namespace engine
