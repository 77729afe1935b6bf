/*
 * Checks the picture loader on small SVG and PNG files written to a temporary directory, along
 * with broken, empty and absent ones. Paths carry no extension: the loader prefers the SVG to a
 * PNG of the same name. A requested side of 0 is worked out from the picture's own shape, while
 * two given sides are met exactly, stretching if needed. The tests check the resulting size and
 * then a few pixels placed clear of colour changes.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/render/png_writer.h"
#include "platform/sdl/sdl_picture_loader.h"
#include "temp_dir.h"

namespace engine {
namespace {

// 20 x 10: red left half, blue right half.
const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">
  <rect x="0" y="0" width="10" height="10" fill="#ff0000"/>
  <rect x="10" y="0" width="10" height="10" fill="#0000ff"/>
</svg>)";

std::array<int, 4> PixelAt(const Bitmap& b, int x, int y) {
  const uint8_t* p = b.At(x, y);
  return {p[0], p[1], p[2], p[3]};
}

class PictureLoaderTest : public testing::Test {
 protected:
  // The order of the members matters: the directory must exist before resources_ takes its path,
  // and loader_ is built on resources_. The files are written after the loader is built, so it has
  // to find them at the time of a call.
  PictureLoaderTest() : resources_(dir_.path()), loader_(resources_) {
    dir_.Write("images/halves.svg", kSvg);
    // 4 x 2 PNG: green left, white right, fully opaque.
    Bitmap png(4, 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) {
        uint8_t* p = png.At(x, y);
        // Left pixels become (0, 255, 0, 255) and right ones (255, 255, 255, 255), since green and
        // alpha are 255 on both sides.
        p[0] = p[2] = x < 2 ? 0 : 255;
        p[1] = p[3] = 255;
      }
    std::string error;
    EXPECT_TRUE(WritePng(png, dir_.File("images/block.png"), error)) << error;
    EXPECT_TRUE(WritePng(png, dir_.File("images/halves.png"), error)) << error;  // the SVG wins
    dir_.Write("images/broken.svg", "<svg this is not");
    dir_.Write("images/broken.png", "not a png at all");
    dir_.Write("images/empty.svg", "");
  }

  TempDir dir_;
  Resources resources_;
  SdlPictureLoader loader_;
};

TEST_F(PictureLoaderTest, SvgIsRasterisedAtTheAskedSize) {
  struct Case {
    int askW, askH;
    int expectW, expectH;
  };
  // A missing side follows from the 20 x 10 shape: 40 x 0 gives a height of 40 * 10 / 20 = 20, and
  // 0 x 30 gives a width of 30 * 20 / 10 = 60. With both sides 0 the picture's own size is used.
  const Case cases[] = {{0, 0, 20, 10},  {40, 20, 40, 20}, {200, 100, 200, 100}, {10, 5, 10, 5},
                        {40, 0, 40, 20}, {0, 30, 60, 30},  {30, 30, 30, 30}};
  for (const Case& c : cases) {
    Bitmap out;
    std::string error;
    ASSERT_TRUE(loader_.Load("images/halves", c.askW, c.askH, out, error)) << error;
    EXPECT_EQ(out.width, c.expectW) << c.askW << "x" << c.askH;
    EXPECT_EQ(out.height, c.expectH) << c.askW << "x" << c.askH;
    // Sharp colours well inside each half, at every size.
    const int y = out.height / 2;
    // A quarter and three quarters of the width stay clear of the blended middle even at the
    // smallest size: at width 10 they are columns 2 and 7, with the colours meeting at 5.
    EXPECT_EQ(PixelAt(out, out.width / 4, y), (std::array<int, 4>{255, 0, 0, 255}))
        << c.askW << "x" << c.askH;
    EXPECT_EQ(PixelAt(out, out.width * 3 / 4, y), (std::array<int, 4>{0, 0, 255, 255}))
        << c.askW << "x" << c.askH;
  }
}

// A picture drawn in another shape than its own is stretched to fill it, in one rasterisation:
// the halves meet in the middle whatever the shape, and the colours reach every edge.
TEST_F(PictureLoaderTest, SvgFillsAnotherShapeExactly) {
  dir_.Write("images/halves_no_viewbox.svg",
             R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">
  <rect x="0" y="0" width="10" height="10" fill="#ff0000"/>
  <rect x="10" y="0" width="10" height="10" fill="#0000ff"/>
</svg>)");
  const std::pair<int, int> sizes[] = {{80, 10}, {20, 40}, {7, 31}, {640, 1152}};
  // The second file has no viewBox, so its shapes can be stretched only by going from its own
  // width and height.
  for (const char* path : {"images/halves", "images/halves_no_viewbox"}) {
    for (const auto& [w, h] : sizes) {
      Bitmap out;
      std::string error;
      ASSERT_TRUE(loader_.Load(path, w, h, out, error)) << error;
      ASSERT_EQ(out.width, w) << path;
      ASSERT_EQ(out.height, h) << path;
      // The first and last rows would expose a picture fitted inside with its proportions kept: in
      // 20 x 40 that would be a band ten rows high, with nothing above or below.
      for (int y : {0, h / 2, h - 1}) {
        EXPECT_EQ(PixelAt(out, 0, y), (std::array<int, 4>{255, 0, 0, 255})) << path << " " << w << "x" << h;
        // This is the last column that is wholly red. For width 80 it is 39; for width 7 the
        // colours meet at 3.5, inside column 3, so column 2 is tested.
        EXPECT_EQ(PixelAt(out, w / 2 - 1, y), (std::array<int, 4>{255, 0, 0, 255})) << path << " " << w << "x" << h;
        EXPECT_EQ(PixelAt(out, w - 1, y), (std::array<int, 4>{0, 0, 255, 255})) << path << " " << w << "x" << h;
      }
    }
  }
}

TEST_F(PictureLoaderTest, MeasuresThePicturesOwnSize) {
  dir_.Write("images/sized_in_mm.svg",
             R"(<svg xmlns="http://www.w3.org/2000/svg" width="10mm" height="5mm" viewBox="0 0 10 5">
  <rect x="0" y="0" width="10" height="5" fill="#ff0000"/></svg>)");
  struct Case {
    const char* path;
    bool ok;
    int w, h;
  };
  // Millimetres are measured by drawing the picture: nanosvg converts them at 96 dpi.
  const Case cases[] = {{"images/halves", true, 20, 10},  {"images/block", true, 4, 2},
                        {"images/sized_in_mm", true, 38, 19}, {"images/broken", false, 0, 0},
                        {"images/none", false, 0, 0}};
  for (const Case& c : cases) {
    int w = 0, h = 0;
    std::string error;
    EXPECT_EQ(loader_.Measure(c.path, w, h, error), c.ok) << c.path;
    EXPECT_EQ(error.empty(), c.ok) << c.path;
    // After a failure the sizes are not examined, so callers should not rely on them.
    if (!c.ok) continue;
    EXPECT_EQ(w, c.w) << c.path;
    EXPECT_EQ(h, c.h) << c.path;
  }
}

TEST_F(PictureLoaderTest, PngIsLoadedAndScaled) {
  Bitmap out;
  std::string error;
  ASSERT_TRUE(loader_.Load("images/block", 0, 0, out, error)) << error;
  EXPECT_EQ(out.width, 4);
  EXPECT_EQ(PixelAt(out, 0, 0), (std::array<int, 4>{0, 255, 0, 255}));
  ASSERT_TRUE(loader_.Load("images/block", 40, 0, out, error)) << error;
  EXPECT_EQ(out.width, 40);
  EXPECT_EQ(out.height, 20);
  // Each source pixel is now ten columns wide, so columns 5 and 35 lie in the first and last of
  // the four, far from the colour change at column 20.
  EXPECT_EQ(PixelAt(out, 5, 10), (std::array<int, 4>{0, 255, 0, 255}));
  EXPECT_EQ(PixelAt(out, 35, 10), (std::array<int, 4>{255, 255, 255, 255}));
  ASSERT_TRUE(loader_.Load("images/block", 2, 1, out, error)) << error;
  // Halving averages 2 x 2 blocks, and the left block is all green, so the colour stays exact.
  EXPECT_EQ(PixelAt(out, 0, 0), (std::array<int, 4>{0, 255, 0, 255}));
}

TEST_F(PictureLoaderTest, FailuresSayWhatWentWrongAndLeaveTheOutputAlone) {
  struct Case {
    const char* path;
    int w, h;
  };
  // Besides bad files, the table covers a path that leads out of the resources, a negative side
  // and a side that is too large, the last two on a picture that otherwise loads.
  const Case cases[] = {{"images/none", 0, 0},       {"images/broken", 0, 0}, {"images/broken", 10, 10},
                        {"images/empty", 0, 0},      {"../outside", 0, 0},    {"images/halves", -1, 5},
                        {"images/halves", 100000, 5}};
  for (const Case& c : cases) {
    // Starting from a 1 x 1 bitmap reveals a loader that clears or resizes its output before it
    // fails.
    Bitmap out(1, 1);
    std::string error;
    EXPECT_FALSE(loader_.Load(c.path, c.w, c.h, out, error)) << c.path;
    EXPECT_FALSE(error.empty()) << c.path;
    EXPECT_EQ(out.width, 1) << c.path;
  }
  // The PNG beside a broken SVG is not reached: the SVG is the picture and it is broken.
  Bitmap out;
  std::string error;
  EXPECT_FALSE(loader_.Load("images/broken", 0, 0, out, error));
  // The file name in the message proves which of the two files was tried.
  EXPECT_NE(error.find("broken.svg"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
