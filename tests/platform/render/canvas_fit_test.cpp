#include "platform/render/canvas_fit.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/render/fake_graphics.h"
#include "platform/render/scene_drawer.h"
#include "platform/widgets/image.h"

namespace engine {
namespace {

constexpr Vec2 kDesign{640, 1136};
constexpr float kNear = 1e-2f;

struct WindowCase {
  const char* name;
  int w, h;
  float canvasHeight;  // the canvas made for the window
  float ppu;           // pixels per canvas unit
  bool margins;        // background beside or around the canvas
};

const WindowCase kWindows[] = {
    {"design shape", 640, 1136, 1136, 1, false},
    {"landscape", 1000, 700, 1136, 700.0f / 1136, true},
    {"square", 800, 800, 1136, 800.0f / 1136, true},
    {"tall", 720, 1600, 640.0f * 1600 / 720, 720.0f / 640, false},
    {"design doubled", 1280, 2272, 1136, 2, false},
};

TEST(CanvasFit, TheCanvasFitsWholeAndCentredInEveryWindow) {
  for (const WindowCase& c : kWindows) {
    SCOPED_TRACE(c.name);
    const Vec2 canvas = WindowCanvasSize(c.w, c.h, kDesign);
    EXPECT_FLOAT_EQ(canvas.x, 640);
    EXPECT_NEAR(canvas.y, c.canvasHeight, kNear);
    const DrawContext ctx = MakeCanvasContext(c.w, c.h, canvas.x, canvas.y);
    EXPECT_NEAR(ctx.pixelsPerUnit, c.ppu, 1e-5f);
    const Vec2 topLeft = ctx.canvasToPixels.Apply({0, canvas.y});
    const Vec2 bottomRight = ctx.canvasToPixels.Apply({canvas.x, 0});
    // Whole inside the window ...
    EXPECT_GE(topLeft.x, -kNear);
    EXPECT_GE(topLeft.y, -kNear);
    EXPECT_LE(bottomRight.x, c.w + kNear);
    EXPECT_LE(bottomRight.y, c.h + kNear);
    // ... filling it along one axis, with equal margins on both sides of the other.
    const bool fillsWidth = std::abs(bottomRight.x - topLeft.x - c.w) < kNear;
    const bool fillsHeight = std::abs(bottomRight.y - topLeft.y - c.h) < kNear;
    EXPECT_TRUE(fillsWidth || fillsHeight);
    EXPECT_NEAR(topLeft.x, c.w - bottomRight.x, kNear);
    EXPECT_NEAR(topLeft.y, c.h - bottomRight.y, kNear);
    EXPECT_EQ(ctx.canvasClip.has_value(), c.margins);
    // The window in canvas units holds the canvas and maps back onto the whole window.
    const Rect window = TransformedBounds(ctx.canvasToPixels, ctx.window);
    EXPECT_NEAR(window.x, 0, kNear);
    EXPECT_NEAR(window.y, 0, kNear);
    EXPECT_NEAR(window.w, c.w, kNear);
    EXPECT_NEAR(window.h, c.h, kNear);
  }
}

TEST(CanvasFit, InputMapsThroughTheSameTransformBothWays) {
  for (const WindowCase& c : kWindows) {
    SCOPED_TRACE(c.name);
    const Vec2 canvas = WindowCanvasSize(c.w, c.h, kDesign);
    const DrawContext ctx = MakeCanvasContext(c.w, c.h, canvas.x, canvas.y);
    const Affine2 toCanvas = ctx.canvasToPixels.Inverse();
    for (Vec2 p : {Vec2{0, 0}, Vec2{canvas.x, canvas.y}, Vec2{320, canvas.y / 2}, Vec2{100, 900}}) {
      const Vec2 back = toCanvas.Apply(ctx.canvasToPixels.Apply(p));
      EXPECT_NEAR(back.x, p.x, kNear);
      EXPECT_NEAR(back.y, p.y, kNear);
    }
    // The window's centre is the canvas's centre; its corner pixel lies on the canvas only
    // when there are no margins.
    const Vec2 centre = toCanvas.Apply({c.w / 2.0f, c.h / 2.0f});
    EXPECT_NEAR(centre.x, canvas.x / 2, kNear);
    EXPECT_NEAR(centre.y, canvas.y / 2, kNear);
    const Vec2 corner = toCanvas.Apply({0.5f, 0.5f});
    EXPECT_EQ(OnCanvas(corner, canvas.x, canvas.y), !c.margins) << corner.x << ", " << corner.y;
  }
}

TEST(CanvasFit, UnusableSizesKeepTheDesignAndAScaleOfOne) {
  EXPECT_EQ(WindowCanvasSize(0, 700, kDesign), kDesign);
  EXPECT_EQ(WindowCanvasSize(1000, -1, kDesign), kDesign);
  EXPECT_FLOAT_EQ(MakeCanvasContext(0, 0, 640, 1136).pixelsPerUnit, 1);
  EXPECT_FLOAT_EQ(MakeCanvasContext(640, 1136, 0, 1136).pixelsPerUnit, 1);
  EXPECT_FALSE(MakeCanvasContext(0, 0, 640, 1136).canvasClip.has_value());
}

// In a landscape window only window-filling backgrounds reach the margins: a bar moved out of
// view beside the canvas stays out of view.
TEST(CanvasFit, OnlyWindowFillingBackgroundsDrawInTheMargins) {
  testing::GraphicsWorld g;
  g.renderer->width = 1000;
  g.renderer->height = 700;
  auto root = testing::CanvasRoot();
  Node* bg = root->CreateChild("bg");
  bg->StretchToParent();
  bg->AddComponent<Image>()->SetFillWindow(true);
  Node* bar = root->CreateChild("bar");
  bar->SetAnchoredPosition({-500, 0});  // the canvas's centre is at 320: this bar ends at x = 20
  bar->SetSize({400, 120});
  bar->AddComponent<Image>();
  DrawList list;
  SceneDrawer().Build(*root, MakeCanvasContext(1000, 700, 640, 1136), list);
  ASSERT_EQ(list.batches().size(), 2u);
  EXPECT_FALSE(list.batches()[0].clip.has_value());  // the background, over the whole window
  ASSERT_TRUE(list.batches()[1].clip.has_value());   // the bar, inside the canvas only
  const PixelRect clip = *list.batches()[1].clip;
  EXPECT_EQ(clip.x, 303);
  EXPECT_EQ(clip.w, 394);
  EXPECT_EQ(clip.h, 700);
  float left = 1e9f, right = -1e9f;
  for (const Vertex& v : list.vertices()) {
    left = std::min(left, v.position.x);
    right = std::max(right, v.position.x);
  }
  EXPECT_NEAR(left, 0, 0.5f);
  EXPECT_NEAR(right, 1000, 0.5f);
}

}  // namespace
}  // namespace engine
