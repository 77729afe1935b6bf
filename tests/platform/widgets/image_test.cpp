/*
 * Draws images through a fake renderer and compares the recorded draw calls with positions worked
 * out by hand. The fixture supplies pictures of known natural size and counts how often one is
 * loaded, so the tests can tell cached textures from new ones. The canvas is 640 x 1136 units,
 * with y up in the scene and down in the recorded pixels. Later tests compare kept meshes with
 * newly built ones, and backgrounds drawn as triangles with rasterised ones.
 */
#include "platform/widgets/image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "platform/render/fake_graphics.h"
#include "platform/temp_dir.h"

namespace engine {
namespace {

using testing::CanvasRoot;
using testing::DrawCall;
using testing::DrawScene;
using testing::ExtentOf;
using testing::GraphicsWorld;

class ImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A square and a 2:1 picture: the first gives easy border fractions, the second shows whether
    // proportions are kept.
    g.pictures->natural["images/frame"] = {64, 64};
    g.pictures->natural["images/wide"] = {200, 100};
  }
  // An image centred on the canvas.
  Image* Centred(Vec2 size, const std::string& picture = "") {
    Node* n = root->CreateChild("img");
    n->SetSize(size);
    auto* image = n->AddComponent<Image>();
    image->SetPicture(picture);
    return image;
  }
  GraphicsWorld g;
  std::unique_ptr<Node> root = CanvasRoot();
};

TEST(ImageFillAmount, IsClampedToTheUnitRange) {
  // NaN needs its own case because comparisons with it are false, so a plain clamp would let it
  // through. It must become 0.
  struct Case {
    float in, out;
  } cases[] = {{-1, 0}, {0.3f, 0.3f}, {2, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const Case& c : cases) {
    Image image;
    image.SetFillAmount(c.in);
    EXPECT_FLOAT_EQ(image.fillAmount(), c.out) << c.in;
  }
}

TEST_F(ImageTest, PictureIsRasterisedAtItsShownSizeInSteps) {
  // Twice the canvas in both directions, so one unit is two pixels.
  g.renderer->width = 1280;
  g.renderer->height = 2272;
  Image* image = Centred({100, 50}, "images/wide");
  image->node()->SetLocalScale(1.5f);  // 300 x 150 pixels on screen
  ASSERT_EQ(DrawScene(*root, *g.renderer).size(), 1u);
  EXPECT_NE(g.renderer->calls[0].texture, nullptr);
  // 100 x 50 units * 2 * 1.5 = 300 x 150 pixels, rounded up to a step of 320 x 160.
  EXPECT_EQ(g.pictures->lastSize, (std::pair<int, int>{320, 160}));
  const int loads = g.pictures->loads;

  // 304 x 152 pixels still fit in the 320 x 160 texture. Without steps, a scale tween would
  // rasterise the picture again on every frame.
  image->node()->SetLocalScale(1.52f);  // a tween step: same texture
  DrawScene(*root, *g.renderer);
  EXPECT_EQ(g.pictures->loads, loads);

  image->node()->SetLocalScale(3);
  DrawScene(*root, *g.renderer);
  EXPECT_EQ(g.pictures->loads, loads + 1);
  // 600 x 300 pixels no longer fit, and the next texture is 640 x 320.
  EXPECT_EQ(g.pictures->lastSize, (std::pair<int, int>{640, 320}));
}

TEST_F(ImageTest, SlicedKeepsItsBordersInDesignUnits) {
  Image* image = Centred({200, 100}, "images/frame");
  image->SetType(ImageType::Sliced);
  image->SetBorder({16, 16, 16, 16});
  const auto& calls = DrawScene(*root, *g.renderer);
  ASSERT_EQ(calls.size(), 1u);
  // Sets fold the repeated coordinates together, leaving the four column lines of the nine
  // patches.
  std::set<float> xs, us;
  for (const Vertex& v : calls[0].vertices) {
    xs.insert(v.position.x);
    us.insert(v.uv.x);
  }
  // The image spans 220 to 420, and the borders take 16 units off each end whatever the width.
  EXPECT_EQ(xs, (std::set<float>{220, 236, 404, 420}));
  // 16 of the picture's 64 units are 0.25, so the columns cut the texture at 0.25 and 0.75.
  EXPECT_EQ(us, (std::set<float>{0, 0.25f, 0.75f, 1}));
  EXPECT_EQ(g.pictures->lastSize, (std::pair<int, int>{64, 64}));  // the frame at its own size, not stretched
}

TEST_F(ImageTest, PreserveAspectFitsThePictureAboutThePivot) {
  Image* image = Centred({100, 100}, "images/wide");
  image->SetPreserveAspect(true);
  const auto& calls = DrawScene(*root, *g.renderer);
  ASSERT_EQ(calls.size(), 1u);
  const auto e = ExtentOf(calls[0]);
  EXPECT_NEAR(e.x0, 270, 1e-3f);
  EXPECT_NEAR(e.x1, 370, 1e-3f);
  // The 2:1 picture fits the 100 units of width and becomes 50 high, centred on 568: 543 to 593.
  EXPECT_NEAR(e.y0, 543, 1e-3f);
  EXPECT_NEAR(e.y1, 593, 1e-3f);
}

TEST_F(ImageTest, AMissingPictureDrawsNothing) {
  Centred({100, 100}, "images/none");
  EXPECT_TRUE(DrawScene(*root, *g.renderer).empty());
  EXPECT_TRUE(DrawScene(*root, *g.renderer).empty());
  // The failed load has to be remembered as well as a successful one, or each frame would try
  // again.
  EXPECT_EQ(g.pictures->loads, 1);  // not looked up again every frame
}

TEST_F(ImageTest, FilledRingShowsTheFilledPartOnly) {
  Image* image = Centred({100, 100});
  image->SetType(ImageType::Filled);
  image->SetFillMethod(FillMethod::Radial360);
  image->SetFillOrigin(FillOrigin::Top);
  image->SetFillAmount(0.25f);
  const auto& calls = DrawScene(*root, *g.renderer);
  ASSERT_EQ(calls.size(), 1u);
  const auto e = ExtentOf(calls[0]);  // the top-right quarter, pixels y down
  EXPECT_NEAR(e.x0, 320, 1e-3f);
  EXPECT_NEAR(e.x1, 370, 1e-3f);
  EXPECT_NEAR(e.y0, 518, 1e-3f);
  EXPECT_NEAR(e.y1, 568, 1e-3f);
  // An empty fill issues no draw call, rather than one without vertices.
  image->SetFillAmount(0);
  EXPECT_TRUE(DrawScene(*root, *g.renderer).empty());
}

TEST_F(ImageTest, ShadowIsDrawnUnderneathOffsetAndSoftened) {
  Image* image = Centred({100, 100}, "images/wide");
  image->SetShadow(ImageShadow{{0, -6}, {0, 0, 0, 0.5f}, 8});
  image->SetColor({1, 1, 1, 0.5f});
  const auto& calls = DrawScene(*root, *g.renderer);
  // The shadow has no texture and the picture has one, so they come as two calls, and their order
  // decides which lies on top.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].texture, nullptr);  // flat shadow first
  EXPECT_NE(calls[1].texture, nullptr);
  const auto e = ExtentOf(calls[0]);
  // The image covers 270..370 by 518..618. Half of the blur of 8 widens that by 4 on each side,
  // and the offset of -6 moves it down 6 pixels: y from 518 + 6 - 4 to 618 + 6 + 4.
  EXPECT_NEAR(e.x0, 266, 1e-3f);
  EXPECT_NEAR(e.x1, 374, 1e-3f);
  EXPECT_NEAR(e.y0, 520, 1e-3f);  // 6 units lower, 4 of blur beyond each edge
  EXPECT_NEAR(e.y1, 628, 1e-3f);
  float maxAlpha = 0;
  for (const Vertex& v : calls[0].vertices) maxAlpha = std::max(maxAlpha, v.color.a);
  // Shadow alpha 0.5 times image alpha 0.5. The maximum is taken because the blurred rim fades to
  // 0.
  EXPECT_FLOAT_EQ(maxAlpha, 0.25f);  // the shadow fades with the image
}

TEST_F(ImageTest, RoundedPanelNeedsNoPicture) {
  Image* image = Centred({100, 60});
  image->SetCornerRadius(12);
  const auto& calls = DrawScene(*root, *g.renderer);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].texture, nullptr);
  // A plain rectangle is two triangles, so 6 vertices; more than that shows the corners were cut
  // round.
  EXPECT_GT(calls[0].vertices.size(), 6u);
  const auto e = ExtentOf(calls[0]);
  EXPECT_NEAR(e.x1 - e.x0, 100, 1e-3f);
  EXPECT_NEAR(e.y1 - e.y0, 60, 1e-3f);
}

TEST_F(ImageTest, HitTestFollowsTheRotatedRectangle) {
  Image* image = Centred({200, 20});
  image->node()->SetRotation(90);
  // Turned by 90 degrees, the bar covers 310..330 by 468..668. Unturned, it would cover 220..420
  // by 558..578.
  EXPECT_TRUE(image->HitTest({320, 650}));   // along the turned long side
  EXPECT_FALSE(image->HitTest({400, 568}));  // where the unturned bar would have been
}

TEST_F(ImageTest, SetNativeSizeTakesThePicturesOwnSize) {
  Image* image = Centred({1, 1}, "images/wide");
  ASSERT_TRUE(image->SetNativeSize());
  EXPECT_EQ(image->node()->Size(), (Vec2{200, 100}));
  image->SetPicture("images/none");
  // A picture that cannot be found has no size to take, and the call reports that with false.
  EXPECT_FALSE(image->SetNativeSize());
}

// A rounded, shadowed, part-filled panel set up as `image` is, on a node of its own.
void CopyLook(const Image& from, Image& to) {
  // The border, fill direction and window filling are not copied, which is fine while no case
  // below changes them. A new case that does needs its setter here, or the fresh image will differ
  // for the wrong reason. The origin is set after the method, so the copied origin has the last
  // word.
  to.SetPicture(from.picture());
  to.SetType(from.type());
  to.SetFillMethod(from.fillMethod());
  to.SetFillOrigin(from.fillOrigin());
  to.SetFillAmount(from.fillAmount());
  to.SetCornerRadius(from.cornerRadius());
  to.SetShadow(from.shadow());
  to.SetPreserveAspect(from.preserveAspect());
  to.SetColor(from.color());
}

// The meshes are made once and kept; what they depend on makes them again, what is applied as
// they are emitted (position, scale within a corner's steps, rotation, colour, alpha) does not.
// Either way the frame is what a newly made image would draw.
TEST_F(ImageTest, MeshesAreKeptUntilWhatTheyDependOnChanges) {
  // `change` is a plain function pointer, so the lambdas cannot capture and must reach the node
  // through the image. `rebuilds` tells whether the change must cost a second mesh build. The
  // picture case matters because the aspect is preserved: in 100 x 60 the 2:1 picture takes 100 x
  // 50, the square one 60 x 60.
  struct Case {
    const char* what;
    void (*change)(Image&);
    bool rebuilds;
  } cases[] = {
      {"moved", [](Image& i) { i.node()->SetAnchoredPosition({15, -40}); }, false},
      {"turned", [](Image& i) { i.node()->SetRotation(20); }, false},
      {"scaled within a corner step", [](Image& i) { i.node()->SetLocalScale(1.02f); }, false},
      {"recoloured", [](Image& i) { i.SetColor({0.2f, 0.4f, 0.6f, 1}); }, false},
      {"faded", [](Image& i) { i.SetAlpha(0.3f); }, false},
      {"resized", [](Image& i) { i.node()->SetSize({120, 64}); }, true},
      {"corner radius", [](Image& i) { i.SetCornerRadius(20); }, true},
      {"fill amount", [](Image& i) { i.SetFillAmount(0.7f); }, true},
      {"fill method", [](Image& i) { i.SetFillMethod(FillMethod::Vertical); }, true},
      {"shadow", [](Image& i) { i.SetShadow(ImageShadow{{3, -9}, {0, 0, 0, 0.5f}, 12}); }, true},
      {"picture of other proportions", [](Image& i) { i.SetPicture("images/frame"); }, true},
      {"scaled to many more corner steps", [](Image& i) { i.node()->SetLocalScale(4); }, true},
  };
  for (const Case& c : cases) {
    // A new scene for each case starts the build count at zero and keeps changes from adding up.
    auto scene = CanvasRoot();
    Node* n = scene->CreateChild("panel");
    n->SetSize({100, 60});
    auto* image = n->AddComponent<Image>();
    image->SetPicture("images/wide");
    image->SetPreserveAspect(true);
    image->SetType(ImageType::Filled);
    image->SetFillAmount(0.4f);
    image->SetCornerRadius(10);
    image->SetShadow(ImageShadow{});
    image->SetColor({1, 1, 1, 0.8f});
    DrawScene(*scene, *g.renderer);
    // The second draw of an unchanged image must not build again, so the count is still 1.
    DrawScene(*scene, *g.renderer);
    ASSERT_EQ(image->meshBuilds(), 1u) << c.what;
    c.change(*image);
    // Held by value, because the same renderer draws the fresh scene before the two frames are
    // compared.
    const std::vector<DrawCall> kept = DrawScene(*scene, *g.renderer);
    EXPECT_EQ(image->meshBuilds(), c.rebuilds ? 2u : 1u) << c.what;

    auto fresh = CanvasRoot();
    Node* m = fresh->CreateChild("panel");
    // Size delta and anchored position are relative to the anchors, so the anchors have to match
    // for the rectangle to be the same.
    m->SetAnchors(n->anchorMin(), n->anchorMax());
    m->SetSizeDelta(n->sizeDelta());
    m->SetAnchoredPosition(n->anchoredPosition());
    m->SetRotation(n->rotation());
    m->SetLocalScale(n->localScale());
    CopyLook(*image, *m->AddComponent<Image>());
    const std::vector<DrawCall>& made = DrawScene(*fresh, *g.renderer);
    ASSERT_EQ(kept.size(), made.size()) << c.what;
    for (size_t k = 0; k < kept.size(); ++k) {
      // Stops the test on a mismatch, as the loop below indexes both lists with one counter.
      ASSERT_EQ(kept[k].vertices.size(), made[k].vertices.size()) << c.what;
      for (size_t v = 0; v < kept[k].vertices.size(); ++v) {
        const Vertex& a = kept[k].vertices[v];
        const Vertex& b = made[k].vertices[v];
        // Compared exactly: a kept mesh must give the same values as a new one, not merely close
        // ones.
        EXPECT_EQ(a.position, b.position) << c.what;
        EXPECT_EQ(a.uv, b.uv) << c.what;
        EXPECT_EQ(a.color, b.color) << c.what;
      }
    }
  }
}

// A window-filling background made of shapes the renderer can draw is drawn as coloured
// triangles over the whole window, with no picture rasterised; any other picture still is.
TEST_F(ImageTest, WindowFillingBackgroundsOfPlainShapesAreDrawnAsTriangles) {
  testing_support::TempDir assets;
  assets.Write("images/plain.svg",
               R"svg(<svg viewBox="0 0 640 1136"><rect width="640" height="1136" fill="#336699"/></svg>)svg");
  assets.Write("images/pathy.svg", R"svg(<svg viewBox="0 0 640 1136"><path d="M0 0 L9 9 Z"/></svg>)svg");
  // The real SVG text has to be readable, since the shapes come from it; the fake pictures only
  // supply sizes and count loads. The store is replaced before the first draw.
  g.world.resources = std::make_unique<Resources>(assets.path());
  g.pictures->natural["images/plain"] = g.pictures->natural["images/pathy"] = {640, 1136};
  g.renderer->width = 1000;  // wider than the canvas: the background reaches the margins
  g.renderer->height = 1136;
  Node* bg = root->CreateChild("bg");
  bg->StretchToParent();
  auto* image = bg->AddComponent<Image>();
  image->SetFillWindow(true);
  image->SetColor({1, 0.5f, 1, 0.5f});  // tints the shapes as it tints a picture

  image->SetPicture("images/plain");
  auto calls = DrawScene(*root, *g.renderer);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].texture, nullptr);
  // No load means that the shapes went to the renderer directly and the picture was not
  // rasterised.
  EXPECT_EQ(g.pictures->loads, 0);
  // The window is 360 pixels wider than the canvas, 180 on each side, so reaching 0 and 1000
  // proves that the margins are covered.
  float left = 1e9f, right = -1e9f;
  for (const Vertex& v : calls[0].vertices) {
    left = std::min(left, v.position.x);
    right = std::max(right, v.position.x);
    EXPECT_NEAR(v.color.r, 0x33 / 255.0f, 1e-4);
    // The fill's green 0x66 is multiplied by the tint's 0.5; red is multiplied by 1 and stays
    // 0x33.
    EXPECT_NEAR(v.color.g, 0x66 / 255.0f * 0.5f, 1e-4);
    EXPECT_NEAR(v.color.a, 0.5f, 1e-4);
  }
  EXPECT_NEAR(left, 0, 0.01f);
  EXPECT_NEAR(right, 1000, 0.01f);

  image->SetPicture("images/pathy");
  calls = DrawScene(*root, *g.renderer);
  ASSERT_EQ(calls.size(), 1u);
  // The path element is not a shape the renderer can draw, so this background falls back to a
  // texture.
  EXPECT_NE(calls[0].texture, nullptr);
  EXPECT_EQ(g.pictures->loads, 1);

  image->SetPicture("images/plain");
  image->SetFillWindow(false);  // a picture in its own rectangle keeps its rasterised look
  calls = DrawScene(*root, *g.renderer);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NE(calls[0].texture, nullptr);
}

}  // namespace
}  // namespace engine
