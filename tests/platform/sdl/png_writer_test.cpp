/*
 * Checks that a bitmap written as PNG loads back through SDL_image with the same pixels, that
 * failed writes report an error without harming existing files, and that a second write replaces
 * the first. Each test works in a temporary directory of its own. The tests also look for leftover
 * files ending in .partial, which must be gone after success and failure alike.
 */
#include "platform/render/png_writer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/sdl/sdl_surface.h"
#include "temp_dir.h"

namespace engine {
namespace {

Bitmap Sample() {
  Bitmap b(3, 2);
  const uint8_t pixels[] = {255, 0,  0,  255, 0,   255, 0,   128, 0, 0, 255, 0,
                            10,  20, 30, 40,  255, 255, 255, 255, 0, 0, 0,   255};
  // The table must hold 3 * 2 * 4 = 24 bytes, or the pixels would no longer match the size. Its
  // alphas are mixed on purpose: opaque, 128, 40 and 0.
  b.pixels.assign(std::begin(pixels), std::end(pixels));
  return b;
}

TEST(PngWriter, WrittenFileLoadsBackWithTheSamePixels) {
  TempDir dir;
  const std::string file = dir.File("shot.png");
  std::string error;
  ASSERT_TRUE(WritePng(Sample(), file, error)) << error;
  EXPECT_FALSE(std::filesystem::exists(file + ".partial"));

  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  Bitmap back;
  EXPECT_TRUE(SurfaceToBitmap(loaded, back, error)) << error;
  // The surface can go now, because the checks below read only the bitmap.
  SDL_FreeSurface(loaded);
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  // Fully transparent pixels may lose their colour; every other one is exact.
  const Bitmap expected = Sample();
  for (size_t i = 0; i < expected.pixels.size(); i += 4) {
    EXPECT_EQ(back.pixels[i + 3], expected.pixels[i + 3]) << "pixel " << i / 4;
    // Alpha is compared before this skip, so the third pixel, blue with alpha 0, must still come
    // back invisible.
    if (expected.pixels[i + 3] == 0) continue;
    for (int c = 0; c < 3; ++c) EXPECT_EQ(back.pixels[i + c], expected.pixels[i + c]) << "pixel " << i / 4;
  }
}

TEST(PngWriter, FailuresAreReportedAndLeaveWhatWasThere) {
  TempDir dir;
  Bitmap inconsistent(4, 4);
  // A 4 x 4 bitmap needs 64 bytes, so 7 cannot be its pixels.
  inconsistent.pixels.resize(7);
  // This creates the directory taken with a file in it; one case below then uses that directory as
  // its target.
  dir.Write("taken/keep.txt", "x");
  struct Case {
    const char* name;
    Bitmap bitmap;
    std::string path;
  };
  const Case cases[] = {
      {"empty bitmap", Bitmap(), dir.File("a.png")},
      {"pixels do not match the size", inconsistent, dir.File("b.png")},
      {"no such directory", Sample(), dir.File("missing/dir/c.png")},
      {"a directory is in the way", Sample(), dir.File("taken")},
      {"no name", Sample(), ""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(WritePng(c.bitmap, c.path, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("a.png")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("b.png")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("taken/keep.txt")));
  // A write that cannot take its final name must also remove its partial file.
  EXPECT_FALSE(std::filesystem::exists(dir.File("taken.partial")));
}

TEST(PngWriter, ReplacesAnEarlierShot) {
  TempDir dir;
  const std::string file = dir.File("shot.png");
  std::string error;
  // The first shot is larger, so the width of 3 read below can only come from the second.
  ASSERT_TRUE(WritePng(Bitmap(8, 8), file, error)) << error;
  ASSERT_TRUE(WritePng(Sample(), file, error)) << error;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->w, 3);
  SDL_FreeSurface(loaded);
}

}  // namespace
}  // namespace engine
