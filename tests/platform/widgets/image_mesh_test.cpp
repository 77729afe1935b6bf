/*
 * Checks the triangles that image meshes are made of: partial fills, rounded corners, sliced
 * frames and soft shadows. Most checks reduce a mesh to its total area and its bounding box, which
 * together pin down the covered region without depending on how it was cut into triangles. Texture
 * coordinates and alpha are then checked vertex by vertex where they matter. Each mesh starts
 * empty, and the Add calls append to it.
 */
#include "platform/widgets/image_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Sums half the absolute cross product of each index triple, so winding does not matter.
// Overlapping triangles count twice, which makes an overlap show up as too much area.
float Area(const ImageMesh& m) {
  float area = 0;
  const auto& v = m.vertices();
  const auto& idx = m.indices();
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const Vec2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

Rect Extent(const ImageMesh& m) {
  // The bounds start inside out so that the first vertex replaces them all. An empty mesh
  // therefore yields a negative size, not zero.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const auto& v : m.vertices()) {
    x0 = std::min(x0, v.position.x);
    y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x);
    y1 = std::max(y1, v.position.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

constexpr Rect kRect{0, 0, 200, 100};

struct FillCase {
  const char* name;
  FillSpec fill;
  Rect extent;
  float area;
};

// Positions have y running up, so the top 30% spans y 70 to 100. Radial fills sweep around the
// centre (100, 50) from the middle of the named edge, and the sweep is stretched to the rectangle:
// an eighth from the left ends at the corner (0, 100), not at a true 45 degrees. That leaves the
// triangle (100, 50), (0, 50), (0, 100) with an area of 100 * 50 / 2 = 2500.
TEST(ImageMeshFill, CoversExactlyThePartTheFillNames) {
  const FillCase cases[] = {
      {"left half", {FillMethod::Horizontal, FillOrigin::Left, true, 0.5f}, {0, 0, 100, 100}, 10000},
      {"right quarter", {FillMethod::Horizontal, FillOrigin::Right, true, 0.25f}, {150, 0, 50, 100}, 5000},
      {"bottom half", {FillMethod::Vertical, FillOrigin::Bottom, true, 0.5f}, {0, 0, 200, 50}, 10000},
      {"top 30%", {FillMethod::Vertical, FillOrigin::Top, true, 0.3f}, {0, 70, 200, 30}, 6000},
      {"radial quarter from top, clockwise",
       {FillMethod::Radial360, FillOrigin::Top, true, 0.25f},
       {100, 50, 100, 50},
       5000},
      {"radial quarter from top, anticlockwise",
       {FillMethod::Radial360, FillOrigin::Top, false, 0.25f},
       {0, 50, 100, 50},
       5000},
      {"radial half from bottom, clockwise",
       {FillMethod::Radial360, FillOrigin::Bottom, true, 0.5f},
       {0, 0, 100, 100},
       10000},
      {"radial three quarters from right",
       {FillMethod::Radial360, FillOrigin::Right, false, 0.75f},
       kRect,
       15000},
      {"radial eighth from left",
       {FillMethod::Radial360, FillOrigin::Left, true, 0.125f},
       {0, 50, 100, 50},
       2500},
      {"radial full", {FillMethod::Radial360, FillOrigin::Bottom, true, 1}, kRect, 20000},
  };
  for (const FillCase& c : cases) {
    ImageMesh mesh;
    mesh.AddFilledShape(kRect, 0, 0, kRect, c.fill);
    const Rect e = Extent(mesh);
    EXPECT_NEAR(e.x, c.extent.x, 1e-2f) << c.name;
    EXPECT_NEAR(e.y, c.extent.y, 1e-2f) << c.name;
    EXPECT_NEAR(e.w, c.extent.w, 1e-2f) << c.name;
    EXPECT_NEAR(e.h, c.extent.h, 1e-2f) << c.name;
    EXPECT_NEAR(Area(mesh), c.area, 0.5f) << c.name;
  }
}

TEST(ImageMeshFill, NothingAtZeroAndTextureFollowsPosition) {
  ImageMesh mesh;
  mesh.AddFilledShape(kRect, 0, 0, kRect, {FillMethod::Radial360, FillOrigin::Top, true, 0});
  // A zero fill adds no vertices at all, so the same mesh can be used again for the next fill.
  EXPECT_TRUE(mesh.vertices().empty());
  mesh.AddFilledShape(kRect, 0, 0, kRect, {FillMethod::Horizontal, FillOrigin::Left, true, 0.5f});
  for (const auto& v : mesh.vertices()) {
    EXPECT_NEAR(v.uv.x, v.position.x / 200, 1e-5f);      // the picture is cut, not squeezed
    EXPECT_NEAR(v.uv.y, 1 - v.position.y / 100, 1e-5f);  // v runs downwards
  }
}

TEST(ImageMeshShape, RoundedCornersTakeTheirArcsOffTheArea) {
  ImageMesh mesh;
  mesh.AddShape(kRect, 20, 16, kRect);
  // Each corner square of 20 x 20 keeps only a quarter disc, so the four together lose (4 - pi) *
  // 400, about 343 of 20000. The tolerance leaves room for arcs made of straight pieces.
  const float expected = 200 * 100 - (4 - std::numbers::pi_v<float>)*20 * 20;
  EXPECT_NEAR(Area(mesh), expected, 5);
  EXPECT_NEAR(Extent(mesh).w, 200, 1e-3f);
  ImageMesh huge;  // a radius past half the height is a pill, not a crossed outline
  huge.AddShape(kRect, 500, 16, kRect);
  // The radius is limited to 50, half the height: a 100 x 100 middle and two half discs, about
  // 17854 in all.
  EXPECT_NEAR(Area(huge), 100 * 100 + std::numbers::pi_v<float> * 50 * 50, 30);
  ImageMesh half;
  half.AddFilledShape(kRect, 20, 16, kRect, {FillMethod::Horizontal, FillOrigin::Left, true, 0.5f});
  EXPECT_NEAR(Area(half), expected / 2, 5);
}

TEST(ImageMeshSliced, KeepsTheEdgesAndShrinksThemWhenTheyDoNotFit) {
  ImageMesh mesh;
  mesh.AddSliced(kRect, {16, 8, 16, 8}, {0.25f, 0.125f, 0.25f, 0.125f});
  // Nine patches with four vertices each.
  EXPECT_EQ(mesh.vertices().size(), 36u);
  // Without this flag the loop would pass even if no vertex lay on the inner corner.
  bool sawInnerCorner = false;
  for (const auto& v : mesh.vertices())
    if (v.position == Vec2{16, 8}) {
      sawInnerCorner = true;
      EXPECT_NEAR(v.uv.x, 0.25f, 1e-6f);
      // v runs downwards, so a border of 0.125 at the bottom ends at 1 - 0.125.
      EXPECT_NEAR(v.uv.y, 0.875f, 1e-6f);
    }
  EXPECT_TRUE(sawInnerCorner);

  ImageMesh narrow;
  narrow.AddSliced({0, 0, 20, 100}, {30, 0, 10, 0}, {0.25f, 0, 0.25f, 0});
  for (const auto& v : narrow.vertices())
    if (std::fabs(v.uv.x - 0.25f) < 1e-6f) {
      // The borders need 30 + 10 = 40 but have 20, so both are halved, to 15 and 5, and the middle
      // gets no width.
      EXPECT_NEAR(v.position.x, 15, 1e-4f);  // 30:10 kept within 20
    }
  EXPECT_NEAR(Area(narrow), 2000, 1e-2f);
}

TEST(ImageMeshShadow, OpaqueInsideFadingToNothingAcrossTheBlur) {
  ImageMesh mesh;
  mesh.AddSoftShadow(kRect, 10, 8, 4);
  const Rect e = Extent(mesh);
  // Half of the blur of 8 lies outside the rectangle, 4 units on each side, hence a width of 208.
  EXPECT_NEAR(e.x, -4, 1e-4f);
  EXPECT_NEAR(e.w, 208, 1e-4f);
  for (const auto& v : mesh.vertices()) {
    EXPECT_TRUE(v.uv.x >= 0 && v.uv.x <= 1 && v.uv.y >= 0 && v.uv.y <= 1);  // devices refuse others
    const bool outerEdge =
        v.position.x < -3.9f || v.position.x > 203.9f || v.position.y < -3.9f || v.position.y > 103.9f;
    // Vertices within 0.1 of the outermost line must be fully transparent, or the shadow would end
    // in a visible edge.
    if (outerEdge) {
      EXPECT_FLOAT_EQ(v.alpha, 0);
    }
  }
}

}  // namespace
}  // namespace engine
