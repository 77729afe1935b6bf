/*
 * Checks how a scene tree becomes triangles in window pixels. Each drawing test builds nodes under
 * a 640 x 1136 canvas root, has them drawn into the fake renderer and inspects the recorded calls.
 * Canvas y grows upwards from the bottom-left while pixel y grows downwards from the top, so the
 * expected numbers are flipped as well as scaled. A recorded call holds six corners per quad,
 * whereas the draw list itself stores four vertices.
 */
#include "platform/render/scene_drawer.h"

#include <gtest/gtest.h>

#include "platform/render/fake_graphics.h"
#include "platform/scene/draw_order.h"
#include "platform/widgets/image.h"

namespace engine {
namespace {

using testing::CanvasRoot;
using testing::DrawScene;
using testing::ExtentOf;
using testing::GraphicsWorld;

// Compares with a small tolerance, since the positions come out of chained float transforms.
void ExpectPixel(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
}

TEST(CanvasContext, FitsTheCanvasWholeAndCentresIt) {
  // Each row gives a window, a canvas point, the pixel it must land on and the scale. For 1280 x
  // 1136 the scale is the smaller of 1280/640 = 2 and 1136/1136 = 1, leaving 1280 - 640 = 640
  // pixels, 320 on each side.
  struct Case {
    int w, h;
    Vec2 canvas, pixel;
    float ppu;
  } cases[] = {
      {640, 1136, {0, 0}, {0, 1136}, 1},        // same shape: bottom-left corner at the bottom
      {1280, 2272, {640, 1136}, {1280, 0}, 2},  // top-right corner, doubled
      {640, 1236, {0, 1136}, {0, 50}, 1},       // taller window: 50 pixels of margin above
      {640, 1236, {0, 0}, {0, 1186}, 1},        // ... and below
      {1280, 1136, {320, 568}, {640, 568}, 1},  // wider window: scaled by the height, centred
      {1280, 1136, {0, 0}, {320, 1136}, 1},     // ... with 320 pixels of margin at the left
  };
  for (const Case& c : cases) {
    const DrawContext ctx = MakeCanvasContext(c.w, c.h, 640, 1136);
    ExpectPixel(ctx.canvasToPixels.Apply(c.canvas), c.pixel);
    EXPECT_FLOAT_EQ(ctx.pixelsPerUnit, c.ppu);
    EXPECT_FLOAT_EQ(ctx.alpha, 1);
  }
  const DrawContext degenerate = MakeCanvasContext(0, 0, 0, 1136);
  EXPECT_FLOAT_EQ(degenerate.pixelsPerUnit, 1);  // no division by zero
}

// Members are destroyed in reverse order, so the node tree goes before the world it was built in.
// Keep g declared ahead of root.
class SceneDrawerTest : public ::testing::Test {
 protected:
  // Anchors and pivot stay at their defaults, which centre the image: a position of {0, 0} is the
  // middle of the parent.
  Image* AddImage(Node& parent, const std::string& name, Vec2 pos, Vec2 size) {
    Node* n = parent.CreateChild(name);
    n->SetAnchoredPosition(pos);
    n->SetSize(size);
    return n->AddComponent<Image>();
  }
  GraphicsWorld g;
  std::unique_ptr<Node> root = CanvasRoot();
};

TEST_F(SceneDrawerTest, QuadCornersFollowAnchorsPivotAndScale) {
  g.renderer->width = 1280;
  g.renderer->height = 2272;
  Node* panel = root->CreateChild("panel");
  // The anchor is the canvas's top-right corner (640, 1136), so the pivot lies at (630, 1116).
  // Scaled by 2 the panel covers 200 x 100 units, reaching down to (430, 1016). At two pixels per
  // unit with y flipped, that spans x 860 to 1260 and y 40 to 240.
  panel->SetAnchors({1, 1}, {1, 1});
  panel->SetPivot({1, 1});
  panel->SetAnchoredPosition({-10, -20});
  panel->SetSize({100, 50});
  panel->SetLocalScale(2);  // about the pivot: the top-right corner stays put
  panel->AddComponent<Image>();

  const auto& calls = DrawScene(*root, *g.renderer);
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].vertices.size(), 6u);
  ExpectPixel(calls[0].vertices[0].position, {860, 240});   // bottom-left
  ExpectPixel(calls[0].vertices[1].position, {1260, 240});  // bottom-right
  ExpectPixel(calls[0].vertices[2].position, {1260, 40});   // top-right
  // Index 5, not 3: the quad arrives as two triangles, and the second one ends with the top-left
  // corner.
  ExpectPixel(calls[0].vertices[5].position, {860, 40});    // top-left
  EXPECT_EQ(calls[0].texture, nullptr);                     // no picture: flat colour
}

TEST_F(SceneDrawerTest, RotationTurnsTheQuadAboutThePivot) {
  Image* image = AddImage(*root, "bar", {0, 0}, {100, 50});
  // Positive angles turn anticlockwise on the canvas. The corner at (50, -25) from the centre
  // moves to (25, 50), which is canvas (345, 618) and pixel (345, 1136 - 618 = 518). The extent
  // swaps to 50 wide and 100 high.
  image->node()->SetRotation(90);
  const auto& calls = DrawScene(*root, *g.renderer);
  ASSERT_EQ(calls.size(), 1u);
  const auto e = ExtentOf(calls[0]);
  EXPECT_NEAR(e.x0, 295, 1e-3f);
  EXPECT_NEAR(e.x1, 345, 1e-3f);
  EXPECT_NEAR(e.y0, 518, 1e-3f);
  EXPECT_NEAR(e.y1, 618, 1e-3f);
  ExpectPixel(calls[0].vertices[1].position, {345, 518});  // the local bottom-right corner, turned a quarter
}

TEST_F(SceneDrawerTest, AlphaMultipliesThroughNestedGroups) {
  Node* outer = root->CreateChild("outer");
  outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Node* inner = outer->CreateChild("inner");
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* image = AddImage(*inner, "img", {}, {10, 10});
  image->SetColor({1, 0, 0, 0.8f});

  const auto& calls = DrawScene(*root, *g.renderer);
  ASSERT_EQ(calls.size(), 1u);
  // 0.5 * 0.5 * 0.8 = 0.2: both groups and the image's own alpha multiply, while the colour
  // channels stay as they were.
  EXPECT_NEAR(calls[0].vertices[0].color.a, 0.2f, 1e-6f);
  EXPECT_FLOAT_EQ(calls[0].vertices[0].color.r, 1);
}

TEST_F(SceneDrawerTest, MasksClipTheirSubtreeInPixels) {
  g.renderer->width = 1280;
  g.renderer->height = 2272;
  Node* view = root->CreateChild("view");
  view->SetAnchors({0, 0}, {0, 0});
  view->SetPivot({0, 0});
  view->SetAnchoredPosition({100, 200});
  view->SetSize({200, 200});
  view->AddComponent<RectMask>();
  // Taller than the 200-unit view, so it sticks out and depends on the clip.
  AddImage(*view, "item", {}, {50, 500});
  AddImage(*root, "outside", {}, {10, 10});

  const auto& calls = DrawScene(*root, *g.renderer);
  // Both images are flat colour, so only the differing clip keeps them from merging into one call.
  ASSERT_EQ(calls.size(), 2u);
  ASSERT_TRUE(calls[0].clip.has_value());
  EXPECT_EQ(calls[0].clip->x, 200);
  // The clip's y is its top edge: the view ends at canvas y 400, and (1136 - 400) * 2 = 1472.
  EXPECT_EQ(calls[0].clip->y, 1472);
  EXPECT_EQ(calls[0].clip->w, 400);
  EXPECT_EQ(calls[0].clip->h, 400);
  EXPECT_FALSE(calls[1].clip.has_value());
}

// Five images are made and two drawn: a disabled component, an inactive node and a group with
// alpha 0 each leave nothing behind.
TEST_F(SceneDrawerTest, SkipsWhatCannotBeSeenAndDrawsOverridesLast) {
  AddImage(*root, "disabled", {}, {10, 10})->SetEnabled(false);
  AddImage(*root, "hidden", {}, {10, 10})->node()->SetActive(false);
  Node* faded = root->CreateChild("faded");
  faded->AddComponent<CanvasGroup>()->alpha = 0;
  AddImage(*faded, "img", {}, {10, 10});
  Image* lifted = AddImage(*root, "lifted", {}, {10, 10});
  lifted->SetColor({0, 1, 0, 1});
  // Without the override the later sibling, cover, would be drawn on top of this one.
  lifted->node()->SetSortingOverride(5);
  AddImage(*root, "cover", {}, {20, 20})->SetColor({0, 0, 1, 1});

  const auto& calls = DrawScene(*root, *g.renderer);
  ASSERT_EQ(calls.size(), 1u);  // cover and lifted share flat colour, so they are one batch
  ASSERT_EQ(calls[0].vertices.size(), 12u);
  // With both quads in one call, order shows only in the vertices: 0 to 5 belong to the first
  // quad, 6 to 11 to the second.
  EXPECT_FLOAT_EQ(calls[0].vertices[0].color.b, 1);  // the cover first
  EXPECT_FLOAT_EQ(calls[0].vertices[6].color.g, 1);  // the lifted one on top
}

TEST_F(SceneDrawerTest, AppendAddsToWhatIsThereBuildStartsOver) {
  AddImage(*root, "a", {}, {10, 10});
  DrawList list;
  SceneDrawer drawer;
  const DrawContext ctx = MakeCanvasContext(640, 1136, 640, 1136);
  drawer.Build(*root, ctx, list);
  drawer.Append(*root, ctx, list);
  // One image gives four vertices per pass: Build and Append together make 8, and the second Build
  // drops them and leaves 4.
  EXPECT_EQ(list.vertices().size(), 8u);
  drawer.Build(*root, ctx, list);
  EXPECT_EQ(list.vertices().size(), 4u);
}

}  // namespace
}  // namespace engine
