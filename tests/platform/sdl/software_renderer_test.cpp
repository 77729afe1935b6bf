/*
 * Draws small scenes with the software renderer into an offscreen target of 64 x 64 pixels and
 * checks single pixels read back from it. A test calls BeginFrame with the clear colour, draws,
 * and then calls Frame, which ends the frame before it reads the pixels. Colours go in as floats
 * from 0 to 1 and come back as bytes from 0 to 255. The fixture makes a new renderer for each
 * test, so no clip or texture carries over.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "headless.h"
#include "platform/sdl/sdl_software_renderer.h"

namespace engine {
namespace {

constexpr int kSize = 64;
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

std::array<int, 4> PixelAt(const Bitmap& b, int x, int y) {
  const uint8_t* p = b.At(x, y);
  return {p[0], p[1], p[2], p[3]};
}

// The tolerance is per channel: the tests use 0 for flat colour, 2 where blending rounds and 8
// where a texture is filtered.
void ExpectNear(const std::array<int, 4>& actual, const std::array<int, 4>& expected, int tolerance,
                const char* where) {
  for (int c = 0; c < 4; ++c) EXPECT_NEAR(actual[c], expected[c], tolerance) << where << " channel " << c;
}

// A quad over [x0, x1) x [y0, y1) as two triangles, uvs spanning the whole texture.
struct Quad {
  std::array<Vertex, 4> vertices;
  // The vertices go round the quad from (x0, y0), so both triangles share the diagonal from 0 to 2
  // and together cover it without a gap.
  std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
  Quad(float x0, float y0, float x1, float y1, Color c) {
    vertices = {Vertex{{x0, y0}, c, {0, 0}}, Vertex{{x1, y0}, c, {1, 0}}, Vertex{{x1, y1}, c, {1, 1}},
                Vertex{{x0, y1}, c, {0, 1}}};
  }
};

class SoftwareRendererTest : public testing::Test {
 protected:
  void SetUp() override {
    // The dummy drivers are chosen through environment variables, which must be set before SDL
    // starts its video.
    UseHeadlessSdl();
    std::string error;
    renderer_ = CreateOffscreenRenderer(kSize, kSize, error);
    ASSERT_NE(renderer_, nullptr) << error;
  }

  // Without a texture the quad is filled with its vertex colours alone.
  void Draw(const Quad& q, const Texture* texture = nullptr) {
    renderer_->DrawTriangles(texture, q.vertices, q.indices);
  }

  Bitmap Frame() {
    renderer_->EndFrame();
    Bitmap b;
    EXPECT_TRUE(renderer_->ReadPixels(b));
    EXPECT_EQ(b.width, kSize);
    EXPECT_EQ(b.height, kSize);
    return b;
  }

  std::unique_ptr<Renderer> renderer_;
};

TEST_F(SoftwareRendererTest, ReportsItsSizeAndRefusesImpossibleOnes) {
  EXPECT_EQ(renderer_->OutputWidth(), kSize);
  EXPECT_EQ(renderer_->OutputHeight(), kSize);
  // Zero, negative and oversized sides must each give null and a reason; error is declared inside
  // the loop, so a message from an earlier case cannot satisfy a later one.
  for (auto [w, h] : std::vector<std::pair<int, int>>{{0, 10}, {10, -1}, {100000, 10}}) {
    std::string error;
    EXPECT_EQ(CreateOffscreenRenderer(w, h, error), nullptr) << w << "x" << h;
    EXPECT_FALSE(error.empty());
  }
}

TEST_F(SoftwareRendererTest, FlatTriangleCoversItsHalfOnly) {
  renderer_->BeginFrame(kBlack);
  // The long side runs along x + y = 64. The pixel at (8, 8) sums to 16 and is inside, while (56,
  // 56) sums to 112 and is outside.
  const std::array<Vertex, 3> v{Vertex{{0, 0}, {1, 0, 0, 1}, {}}, Vertex{{kSize, 0}, {1, 0, 0, 1}, {}},
                                Vertex{{0, kSize}, {1, 0, 0, 1}, {}}};
  const std::array<int, 3> i{0, 1, 2};
  renderer_->DrawTriangles(nullptr, v, i);
  const Bitmap b = Frame();
  ExpectNear(PixelAt(b, 8, 8), {255, 0, 0, 255}, 0, "inside");
  ExpectNear(PixelAt(b, 56, 56), {0, 0, 0, 255}, 0, "outside");
}

TEST_F(SoftwareRendererTest, TranslucentColourBlendsOverTheClear) {
  renderer_->BeginFrame({0, 0, 1, 1});
  Draw(Quad(0, 0, kSize, kSize, {0, 1, 0, 0.5f}));
  const Bitmap b = Frame();
  // Half green over blue gives 0.5 * 255 = 127.5 in both channels, so either may round up or down;
  // the tolerance of 2 allows for it.
  ExpectNear(PixelAt(b, 32, 32), {0, 128, 127, 255}, 2, "blend");
  // Opaque frames read back fully opaque, though SDL's integer blending loses a little alpha.
  EXPECT_EQ(PixelAt(b, 32, 32)[3], 255);
}

TEST_F(SoftwareRendererTest, TransparentClearReadsBackStraightAlpha) {
  renderer_->BeginFrame({0, 0, 0, 0});
  Draw(Quad(0, 0, kSize, kSize, {1, 1, 1, 0.5f}));
  // Colour must come back undimmed: premultiplied white at half alpha would read 128 in each
  // colour channel instead of 255.
  ExpectNear(PixelAt(Frame(), 32, 32), {255, 255, 255, 128}, 2, "straight");
}

TEST_F(SoftwareRendererTest, TexturedQuadShowsTexelsTintedByVertexColour) {
  // 2x2 blocks of red, green / blue, white, drawn 1:1 so filtering does not mix them.
  Bitmap tex(4, 4);
  const std::array<std::array<int, 4>, 4> colours{
      {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}}};
  // The block index is (y / 2) * 2 + x / 2, so x = 3, y = 0 gives 1, green, and x = 0, y = 3 gives
  // 2, blue.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      for (int c = 0; c < 4; ++c) tex.At(x, y)[c] = static_cast<uint8_t>(colours[(y / 2) * 2 + x / 2][c]);
  std::shared_ptr<Texture> texture = renderer_->CreateTexture(tex);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 4);

  renderer_->BeginFrame(kBlack);
  Draw(Quad(10, 10, 14, 14, kWhite), texture.get());
  Draw(Quad(20, 20, 24, 24, {1, 0, 0, 1}), texture.get());
  const Bitmap b = Frame();
  // The corner pixels of the quad are probed, since their nearest neighbours within the texture
  // have the same colour and filtering cannot bring in another block.
  ExpectNear(PixelAt(b, 10, 10), {255, 0, 0, 255}, 8, "red texel");
  ExpectNear(PixelAt(b, 13, 10), {0, 255, 0, 255}, 8, "green texel");
  ExpectNear(PixelAt(b, 10, 13), {0, 0, 255, 255}, 8, "blue texel");
  ExpectNear(PixelAt(b, 13, 13), {255, 255, 255, 255}, 8, "white texel");
  // The tint multiplies channel by channel: white times red leaves red, while blue times red
  // leaves nothing but opaque black.
  ExpectNear(PixelAt(b, 23, 23), {255, 0, 0, 255}, 8, "white tinted red");
  ExpectNear(PixelAt(b, 20, 23), {0, 0, 0, 255}, 8, "blue tinted red");
  ExpectNear(PixelAt(b, 30, 30), {0, 0, 0, 255}, 0, "untouched");
}

TEST_F(SoftwareRendererTest, ClipLimitsDrawingAndAnEmptyClipHidesEverything) {
  struct Case {
    const char* name;
    // No value means no clipping, whereas a rectangle with a zero or negative side hides
    // everything; the two must not be confused.
    std::optional<PixelRect> clip;
    bool leftDrawn;
    bool rightDrawn;
  };
  const Case cases[] = {
      {"no clip", std::nullopt, true, true},
      {"left half", PixelRect{0, 0, 32, 64}, true, false},
      {"right half", PixelRect{32, 0, 32, 64}, false, true},
      {"empty", PixelRect{10, 10, 0, 0}, false, false},
      {"negative", PixelRect{10, 10, -5, 20}, false, false},
  };
  for (const Case& c : cases) {
    renderer_->BeginFrame(kBlack);
    // The clip is set after BeginFrame because beginning a frame drops it.
    renderer_->SetClip(c.clip);
    Draw(Quad(0, 0, kSize, kSize, kWhite));
    const Bitmap b = Frame();
    EXPECT_EQ(PixelAt(b, 8, 32)[0] == 255, c.leftDrawn) << c.name;
    EXPECT_EQ(PixelAt(b, 56, 32)[0] == 255, c.rightDrawn) << c.name;
  }
  // A new frame starts unclipped.
  renderer_->BeginFrame(kBlack);
  Draw(Quad(0, 0, kSize, kSize, kWhite));
  EXPECT_EQ(PixelAt(Frame(), 56, 32)[0], 255);
}

TEST_F(SoftwareRendererTest, BrokenTrianglesAreSkippedAndTheRestDrawn) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::array<Vertex, 5> v{Vertex{{0, 0}, kWhite, {}}, Vertex{{32, 0}, kWhite, {}},
                                Vertex{{0, 32}, kWhite, {}}, Vertex{{nan, 10}, kWhite, {}},
                                Vertex{{64, 64}, kWhite, {}}};
  // A good triangle, one with a NaN corner, one with an index out of range, and a stray index.
  const std::array<int, 10> i{0, 1, 2, 3, 4, 1, 0, 9, 4, 2};
  renderer_->BeginFrame(kBlack);
  renderer_->DrawTriangles(nullptr, v, i);
  const Bitmap b = Frame();
  EXPECT_EQ(PixelAt(b, 4, 4)[0], 255);
  // The good triangle ends at x + y = 32, so anything drawn here would come from one that should
  // be skipped.
  EXPECT_EQ(PixelAt(b, 60, 40)[0], 0);
}

TEST_F(SoftwareRendererTest, BadTexturesAreRefusedOrSkipped) {
  EXPECT_EQ(renderer_->CreateTexture(Bitmap()), nullptr);
  Bitmap inconsistent(4, 4);
  // Ten bytes instead of 64, so the size and the pixels disagree.
  inconsistent.pixels.resize(10);
  EXPECT_EQ(renderer_->CreateTexture(inconsistent), nullptr);

  // A texture of another renderer draws nothing here.
  std::string error;
  std::unique_ptr<Renderer> other = CreateOffscreenRenderer(8, 8, error);
  Bitmap white(2, 2);
  // Alpha is filled as well, so the texture is opaque white and would turn the pixel to 255 if it
  // were drawn.
  std::fill(white.pixels.begin(), white.pixels.end(), 255);
  std::shared_ptr<Texture> foreign = other->CreateTexture(white);
  ASSERT_NE(foreign, nullptr);
  renderer_->BeginFrame(kBlack);
  Draw(Quad(0, 0, kSize, kSize, kWhite), foreign.get());
  EXPECT_EQ(PixelAt(Frame(), 32, 32)[0], 0);

  // And it outlives its renderer without harm.
  other.reset();
  foreign.reset();
}

}  // namespace
}  // namespace engine
