/*
 * Builds triangle meshes from small pictures of rectangles and ellipses and checks the resulting
 * positions and vertex colours by arithmetic, with no renderer involved. Build takes the art, the
 * widget's rectangle and the pixels per unit; the rectangle sets where the vertices lie, while the
 * pixel scale sets how wide the soft edge of a curve is.
 */
#include "platform/widgets/vector_mesh.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace engine {
namespace {

// The picture is 100 wide and 200 high for all tests, so a shape's box reads as a share of that
// area.
VectorArt Art(std::vector<VectorShape> shapes) { return {{0, 0, 100, 200}, std::move(shapes)}; }

// Blends three corner colours as interpolation across a triangle does; the weights must add up to
// 1.
Color Mix(const Color& a, const Color& b, const Color& c, float wa, float wb, float wc) {
  return {a.r * wa + b.r * wb + c.r * wc, a.g * wa + b.g * wb + c.g * wc, a.b * wa + b.b * wb + c.b * wc,
          a.a * wa + b.a * wb + c.a * wc};
}

// The mesh spans the widget's rectangle: picture (0, 0) at its top-left, y turned upwards.
TEST(VectorMesh, ARectangleCoversItsPartOfTheWidget) {
  VectorShape r;
  r.box = {0, 0, 50, 200};
  r.paint.stops = {{0, {1, 0, 0, 1}}};
  VectorMesh mesh;
  // The shape is the left half of the picture, so it covers x 10 to 110 of a widget reaching from
  // 10 to 210, and its full height from 20 to 420. The scale of 2 does not enlarge it.
  mesh.Build(Art({r}), {10, 20, 200, 400}, {2, 2});
  ASSERT_EQ(mesh.vertices().size(), 4u);
  EXPECT_EQ(mesh.indices().size(), 6u);
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  for (const ColorVertex& v : mesh.vertices()) {
    left = std::min(left, v.position.x);
    right = std::max(right, v.position.x);
    bottom = std::min(bottom, v.position.y);
    top = std::max(top, v.position.y);
    EXPECT_EQ(v.color, (Color{1, 0, 0, 1}));
  }
  EXPECT_FLOAT_EQ(left, 10);
  EXPECT_FLOAT_EQ(right, 110);
  EXPECT_FLOAT_EQ(bottom, 20);
  EXPECT_FLOAT_EQ(top, 420);
}

// Cut at every stop, each triangle's corner colours blend into exactly the gradient's colour
// anywhere inside it, as the renderer interpolates them.
TEST(VectorMesh, GradientsAreExactInsideEveryTriangle) {
  VectorShape r;
  r.box = {0, 0, 100, 200};
  // Even the last stop keeps an alpha of 0.2, so inside the shapes no colour reaches zero and a
  // vertex with alpha 0 can only belong to the fading rim.
  r.paint.stops = {{0, {1, 0, 0, 1}}, {0.3f, {0, 1, 0, 1}}, {0.9f, {0, 0, 1, 0.2f}}};
  r.paint.from = {0, 0};
  r.paint.to = {100, 200};  // a slanted line
  VectorShape c;
  c.kind = VectorShape::Kind::Ellipse;
  c.box = {20, 40, 60, 60};
  c.paint = r.paint;
  VectorMesh mesh;
  const Rect rect{0, 0, 100, 200};
  mesh.Build(Art({r, c}), rect, {1, 1});
  const auto& v = mesh.vertices();
  const auto& idx = mesh.indices();
  ASSERT_EQ(idx.size() % 3, 0u);
  int checked = 0;
  for (size_t t = 0; t < idx.size(); t += 3) {
    const ColorVertex &a = v[idx[t]], &b = v[idx[t + 1]], &d = v[idx[t + 2]];
    if (a.color.a == 0 || b.color.a == 0 || d.color.a == 0) continue;  // the fading rim
    // The centroid and a point off the centre, each given by weights that add up to 1.
    for (const auto& w :
         {std::array<float, 3>{1 / 3.f, 1 / 3.f, 1 / 3.f}, std::array<float, 3>{0.6f, 0.3f, 0.1f}}) {
      const Vec2 p = a.position * w[0] + b.position * w[1] + d.position * w[2];
      // Rectangle and picture have the same size, so x carries over and y is only turned round:
      // mesh height 150 is picture height 50.
      const Color expected = r.paint.At({p.x, rect.h - p.y});
      const Color got = Mix(a.color, b.color, d.color, w[0], w[1], w[2]);
      EXPECT_NEAR(got.r, expected.r, 1e-3) << t;
      EXPECT_NEAR(got.g, expected.g, 1e-3) << t;
      EXPECT_NEAR(got.b, expected.b, 1e-3) << t;
      EXPECT_NEAR(got.a, expected.a, 1e-3) << t;
      ++checked;
    }
  }
  // Two points are counted for a triangle, so more than ten must have been compared; without this
  // a mesh of nothing but rim would pass.
  EXPECT_GT(checked, 20);
}

// A circle's edge fades over one pixel centred on it, whatever the scale.
TEST(VectorMesh, CurvesFadeOutOverOnePixelAtTheirEdge) {
  VectorShape c;
  c.kind = VectorShape::Kind::Ellipse;
  c.box = {30, 80, 40, 40};  // centre (50, 100), radius 20 picture units
  c.paint.stops = {{0, {1, 1, 1, 0.5f}}};
  for (const float pixels : {1.0f, 3.0f}) {
    VectorMesh mesh;
    mesh.Build(Art({c}), {0, 0, 100, 200}, {pixels, pixels});
    float inner = 1e9f, outer = 0;
    for (const ColorVertex& v : mesh.vertices()) {
      const float r = Distance(v.position, {50, 100}) * pixels;  // in pixels
      if (v.color.a == 0)
        outer = std::max(outer, r);
      else
        inner = std::max(inner == 1e9f ? 0 : inner, r);
      EXPECT_TRUE(v.color.a == 0 || v.color.a == 0.5f);
    }
    // At 3 pixels a unit the radius is 60 pixels, so the fade runs from 59.5 to 60.5.
    EXPECT_NEAR(outer, 20 * pixels + 0.5f, 1e-3) << pixels;
    EXPECT_NEAR(inner, 20 * pixels - 0.5f, 1e-3) << pixels;
  }
}

TEST(VectorMesh, NothingForAnEmptyRectangleOrScale) {
  VectorShape r;
  r.box = {0, 0, 50, 50};
  r.paint.stops = {{0, {1, 1, 1, 1}}};
  VectorMesh mesh;
  mesh.Build(Art({r}), {0, 0, 0, 10}, {1, 1});
  EXPECT_TRUE(mesh.vertices().empty());
  // One zero factor is enough, though the rectangle itself has an area.
  mesh.Build(Art({r}), {0, 0, 10, 10}, {0, 1});
  EXPECT_TRUE(mesh.vertices().empty());
}

}  // namespace
}  // namespace engine
