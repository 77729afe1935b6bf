/*
 * Drives Text components through whole frames on a fake graphics world and reads back the
 * rasterizer's render count, the textures created and the vertices of the draw calls. Labels hang
 * under one canvas root, a property is changed, and DrawScene turns the tree into calls that the
 * checks measure in pixels. The render count and the texture count run on through a test, so the
 * expected numbers are totals and the order of the steps matters. The last test builds a draw list
 * in a plain World instead, where nothing can be rasterised.
 */
#include "platform/widgets/text.h"

#include <gtest/gtest.h>

#include "platform/render/fake_graphics.h"
#include "platform/render/texture_cache.h"
#include "platform/scene/draw_order.h"

namespace engine {
namespace {

using testing::CanvasRoot;
using testing::DrawScene;
using testing::ExtentOf;
using testing::GraphicsWorld;

class TextTest : public ::testing::Test {
 protected:
  // Adds another "txt" child under the root at its default place, so two labels of one size lie
  // exactly on top of each other. At font size 20 and one pixel a unit the fake measures 10 x 20
  // pixels for a byte, which the expected sizes below are worked out from.
  Text* Label(Vec2 size, const std::string& value) {
    Node* n = root->CreateChild("txt");
    n->SetSize(size);
    auto* t = n->AddComponent<Text>();
    t->SetText(value);
    t->SetFontSize(20);
    return t;
  }
  GraphicsWorld g;
  // Declared after g, so the world exists before the first node is made and outlives the last one.
  std::unique_ptr<Node> root = CanvasRoot();
};

TEST_F(TextTest, RasterisesAgainOnlyWhenTextStyleOrPixelSizeChange) {
  Text* t = Label({400, 100}, "1024");
  struct Step {
    const char* what;
    std::function<void()> change;
    // The running total since the test began, not the renders of this step: all steps change the
    // same Text and the counter is not reset.
    int renders;
  } steps[] = {
      {"first frame", [] {}, 1},
      {"nothing changed", [] {}, 1},
      {"the same text again", [&] { t->SetText("1024"); }, 1},
      {"colour and alpha",
       [&] {
         t->SetColor({1, 0, 0, 0.5f});
       },
       1},
      {"moved and scaled",
       [&] {
         // This scale stays set for the remaining steps, yet the final pixel size is 60 and not
         // 78: a node's own scale stretches the finished bitmap and is no part of its style.
         t->node()->SetLocalScale(1.3f);
         t->node()->SetAnchoredPosition({5, 5});
       },
       1},
      {"new text", [&] { t->SetText("2048"); }, 2},
      {"font size", [&] { t->SetFontSize(30); }, 3},
      {"bold", [&] { t->SetBold(true); }, 4},
      {"font", [&] { t->SetFont("font/font_ru"); }, 5},
      {"window size",
       [&] {
         // Twice the 640 x 1136 canvas in both directions, so a unit becomes 2 pixels and the same
         // text needs a sharper bitmap.
         g.renderer->width = 1280;
         g.renderer->height = 2272;
       },
       6},
      {"wrap width",
       [&] {
         t->node()->SetSize({300, 100});
       },
       7},
  };
  for (const Step& s : steps) {
    s.change();
    DrawScene(*root, *g.renderer);
    EXPECT_EQ(g.text->renders, s.renders) << s.what;
  }
  EXPECT_FLOAT_EQ(g.text->lastStyle.pixelSize, 60);  // 30 units at 2 pixels a unit
  EXPECT_FLOAT_EQ(g.text->lastStyle.maxWidth, 600);  // wraps at the widget's width in pixels
  EXPECT_EQ(g.text->lastStyle.font, "font/font_ru");
}

TEST_F(TextTest, TilesShowingTheSameNumberShareOneRenderingAndANumberSeenBeforeIsNotRenderedAgain) {
  Text* a = Label({100, 100}, "8");
  Text* b = Label({100, 100}, "8");
  const auto& calls = DrawScene(*root, *g.renderer);
  ASSERT_EQ(calls.size(), 1u) << "the two copies of one rendering are one batch";
  EXPECT_EQ(g.text->renders, 1);
  a->SetText("16");
  DrawScene(*root, *g.renderer);
  EXPECT_EQ(g.text->renders, 2);
  // The two labels swap numbers, so neither finds its text in its own last frame; the count stays
  // at 2 only if renderings are kept by content and not by widget.
  b->SetText("16");
  a->SetText("8");
  DrawScene(*root, *g.renderer);
  EXPECT_EQ(g.text->renders, 2) << "both numbers were on screen a frame ago";
  EXPECT_EQ(g.renderer->texturesCreated, 2);
}

TEST_F(TextTest, ANumberLaidOutAsGlyphsIsDrawnFromTheAtlasWhereItsBitmapWouldBe) {
  g.text->glyphs = true;
  Text* t = Label({100, 100}, "7");  // a pixel a unit: glyphs 10 x 20 pixels
  t->SetAlign(HorizontalAlign::Center);
  t->SetVerticalAlign(VerticalAlign::Middle);
  DrawScene(*root, *g.renderer);
  EXPECT_EQ(g.text->renders, 1) << "a text shown once is rendered whole";
  t->SetText("12");
  const auto& calls = DrawScene(*root, *g.renderer);
  ASSERT_EQ(calls.size(), 1u) << "both glyphs come from one atlas page";
  // Two glyphs of two triangles each: 2 x 6 vertices.
  ASSERT_EQ(calls[0].vertices.size(), 12u);
  EXPECT_EQ(g.text->renders, 1) << "a text that changes is drawn from glyphs";
  // The text's 20 x 20 pixels centred in the rectangle at the canvas centre.
  const testing::Extent e = ExtentOf(calls[0]);
  EXPECT_FLOAT_EQ(e.x0, 320 - 10);
  EXPECT_FLOAT_EQ(e.x1, 320 + 10);
  EXPECT_FLOAT_EQ(e.y0, 568 - 10);
  EXPECT_FLOAT_EQ(e.y1, 568 + 10);
  const float side = TextureCache::kGlyphPageSide;
  EXPECT_FLOAT_EQ(calls[0].vertices[0].uv.x, 1 / side) << "a texel apart from the page's edge";
  // Taken once the page holds 1 and 2. The strings below use just those digits, in other orders
  // and lengths, so neither a new page nor a whole bitmap is due.
  const int textures = g.renderer->texturesCreated;
  for (const char* n : {"21", "212", "1", "12"}) {
    t->SetText(n);
    DrawScene(*root, *g.renderer);
  }
  EXPECT_EQ(g.renderer->texturesCreated, textures) << "numbers of known glyphs made a texture";
  EXPECT_EQ(g.text->renders, 1);
  t->SetText("3");  // a new glyph: the page is made again with it
  DrawScene(*root, *g.renderer);
  EXPECT_EQ(g.renderer->texturesCreated, textures + 1);
  t->SetText("ab");  // no glyphs for these: rendered whole
  DrawScene(*root, *g.renderer);
  EXPECT_EQ(g.text->renders, 2);
  t->SetText("12");
  // "12" has so far been drawn from glyphs, so no whole bitmap of it exists to reuse and this is
  // the third render.
  t->node()->SetLocalScale(1.5f);  // scaled, the number is drawn whole
  DrawScene(*root, *g.renderer);
  EXPECT_EQ(g.text->renders, 3);
}

TEST_F(TextTest, AlignmentPlacesTheRenderingInsideTheRectangle) {
  struct Case {
    HorizontalAlign h;
    VerticalAlign v;
    // The box spans x 220 to 420 and y 518 to 618 around (320, 568), with y growing downwards.
    // Right gives 420 - 40 = 380, Bottom gives 618 - 20 = 598, and the middle case gives 320 - 20
    // and 568 - 10.
    float x0, y0;  // top-left pixel of the 40 x 20 rendering in a 200 x 100 box at the centre
  } cases[] = {
      {HorizontalAlign::Left, VerticalAlign::Top, 220, 518},
      {HorizontalAlign::Center, VerticalAlign::Middle, 300, 558},
      {HorizontalAlign::Right, VerticalAlign::Bottom, 380, 598},
  };
  Text* t = Label({200, 100}, "abcd");  // 4 bytes x 10 pixels wide, 20 pixels high
  for (const Case& c : cases) {
    t->SetAlign(c.h);
    t->SetVerticalAlign(c.v);
    const auto& calls = DrawScene(*root, *g.renderer);
    ASSERT_EQ(calls.size(), 1u);
    const auto e = ExtentOf(calls[0]);
    EXPECT_NEAR(e.x0, c.x0, 1e-3f);
    EXPECT_NEAR(e.y0, c.y0, 1e-3f);
    EXPECT_NEAR(e.x1 - e.x0, 40, 1e-3f);
    EXPECT_NEAR(e.y1 - e.y0, 20, 1e-3f);
  }
}

TEST_F(TextTest, TintAndGroupAlphaMultiply) {
  Node* group = root->CreateChild("group");
  group->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Node* n = group->CreateChild("txt");
  auto* t = n->AddComponent<Text>();
  t->SetText("hi");
  t->SetColor({0, 1, 0, 0.6f});
  t->SetOutline(TextOutline{{0, 0, 0, 1}, 2});
  const auto& calls = DrawScene(*root, *g.renderer);
  ASSERT_EQ(calls.size(), 1u);  // outline copies and the text share the texture
  // Nine quads of six vertices: eight outline copies and the text itself.
  ASSERT_EQ(calls[0].vertices.size(), 9u * 6u);
  // The text comes last so that it lies over its outline; its alpha is 0.6 x 0.5 = 0.3.
  const Vertex& main = calls[0].vertices.back();
  EXPECT_FLOAT_EQ(main.color.g, 1);
  EXPECT_NEAR(main.color.a, 0.3f, 1e-6f);
  EXPECT_NEAR(calls[0].vertices[0].color.a, 0.3f, 1e-6f);  // the outline fades along
}

TEST_F(TextTest, PreferredSizeMeasuresInDesignUnits) {
  Text* t = Label({100, 50}, "abcdefghijklmnopqrst");  // 200 units unwrapped
  t->SetWrap(false);
  EXPECT_EQ(t->PreferredSize(), (Vec2{200, 20}));
  t->SetWrap(true);
  // Ten letters of 10 units fill the width of 100, so 20 letters make two lines of 20 units.
  EXPECT_EQ(t->PreferredSize(), (Vec2{100, 40}));  // two lines in the widget's width
  t->SetText("");
  EXPECT_EQ(t->PreferredSize(), (Vec2{}));
}

TEST(TextWithoutRasterizer, KeepsItsStateAndDrawsNothing) {
  World world;  // a model test's world
  auto root = CanvasRoot();
  auto* t = root->CreateChild("txt")->AddComponent<Text>();
  // Id and text are set one after the other and both are read back below: setting the text must
  // not drop the id.
  t->SetTextId("TXT_NO_50037");
  t->SetText("00:10");
  DrawList list;
  SceneDrawer().Build(*root, MakeCanvasContext(640, 1136, 640, 1136), list);
  EXPECT_TRUE(list.batches().empty());
  EXPECT_EQ(t->text(), "00:10");
  EXPECT_EQ(t->textId(), "TXT_NO_50037");
  EXPECT_EQ(t->PreferredSize(), (Vec2{}));
}

}  // namespace
}  // namespace engine
