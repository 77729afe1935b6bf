#include "platform/render/draw_list.h"

#include <gtest/gtest.h>

#include "platform/render/fake_graphics.h"

namespace engine {
namespace {

using testing::FakeRenderer;
using testing::FakeTexture;

const Vec2 kCorners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const Vec2 kUvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

TEST(DrawList, MergesRunsOfTheSameTextureAndClipOnly) {
  auto a = std::make_shared<FakeTexture>(4, 4);
  auto b = std::make_shared<FakeTexture>(4, 4);
  DrawList list;
  list.AddQuad(a, kCorners, kUvs, {});
  list.AddQuad(a, kCorners, kUvs, {});  // same run
  list.AddQuad(b, kCorners, kUvs, {});  // new texture
  list.PushClip({0, 0, 5, 5});
  list.AddQuad(b, kCorners, kUvs, {});  // same texture, new clip
  list.PopClip();
  list.AddQuad(a, kCorners, kUvs, {});  // back to a, unclipped: not merged with the first run

  ASSERT_EQ(list.batches().size(), 4u);
  EXPECT_EQ(list.batches()[0].indexCount, 12u);
  EXPECT_EQ(list.batches()[1].texture, b);
  ASSERT_TRUE(list.batches()[2].clip.has_value());
  EXPECT_EQ(list.batches()[2].clip->w, 5);
  EXPECT_FALSE(list.batches()[3].clip.has_value());

  FakeRenderer renderer;
  list.Submit(renderer);
  ASSERT_EQ(renderer.calls.size(), 4u);
  EXPECT_EQ(renderer.calls[0].vertices.size(), 12u);  // two quads, six corners each
  EXPECT_EQ(renderer.calls[0].texture, a.get());
  EXPECT_TRUE(renderer.calls[2].clip.has_value());
  EXPECT_FALSE(renderer.calls[3].clip.has_value());
  EXPECT_EQ(renderer.calls[1].vertices[0].position, (Vec2{0, 0}));
  EXPECT_EQ(renderer.calls[1].vertices[1].position, (Vec2{10, 0}));
}

TEST(DrawList, NestedClipsIntersectAndAnEmptyClipDrawsNothing) {
  // A renderer takes an empty clip rectangle for "no clip": such drawing must never reach it.
  DrawList list;
  list.PushClip({0, 0, 100, 100});
  list.PushClip({50, 60, 100, 100});
  list.AddQuad(nullptr, kCorners, kUvs, {});
  list.PushClip({200, 200, 10, 10});  // outside the enclosing clip
  list.AddQuad(nullptr, kCorners, kUvs, {});
  list.PopClip();
  list.PopClip();
  list.PopClip();
  list.PopClip();  // one pop too many is harmless

  ASSERT_EQ(list.batches().size(), 1u);
  const PixelRect& c = *list.batches()[0].clip;
  EXPECT_EQ(c.x, 50);
  EXPECT_EQ(c.y, 60);
  EXPECT_EQ(c.w, 50);
  EXPECT_EQ(c.h, 40);
}

TEST(DrawList, RefusesMeshesWithIndicesOutsideTheirVertices) {
  const Vertex v[3] = {{{0, 0}, {}, {}}, {{1, 0}, {}, {}}, {{0, 1}, {}, {}}};
  const int bad[3] = {0, 1, 3};
  const int negative[3] = {0, -1, 2};
  const int partial[5] = {0, 1, 2, 0, 1};  // the trailing pair is no triangle
  DrawList list;
  list.AddTriangles(nullptr, v, 3, bad, 3);
  list.AddTriangles(nullptr, v, 3, negative, 3);
  EXPECT_TRUE(list.batches().empty());
  EXPECT_TRUE(list.vertices().empty());
  list.AddTriangles(nullptr, v, 3, partial, 5);
  ASSERT_EQ(list.batches().size(), 1u);
  EXPECT_EQ(list.batches()[0].indexCount, 3u);
}

TEST(DrawList, ClearKeepsNothingButStartsFresh) {
  DrawList list;
  list.PushClip({0, 0, 1, 1});
  list.AddQuad(nullptr, kCorners, kUvs, {});
  list.Clear();
  list.AddQuad(nullptr, kCorners, kUvs, {});
  ASSERT_EQ(list.batches().size(), 1u);
  EXPECT_FALSE(list.batches()[0].clip.has_value());  // the clip stack went with the frame
  EXPECT_EQ(list.batches()[0].firstIndex, 0u);
}

}  // namespace
}  // namespace engine
