/*
 * Feeds small SVG documents to the parser and checks the shapes it returns, or that it returns
 * nothing. An accepted document becomes a view box and a list of rectangles and ellipses in
 * document order, each with a paint that is evaluated at a point in the picture's coordinates.
 * Inherited fill and opacity are already folded into that paint. A feature that cannot be drawn
 * makes the whole document be refused, so a caller does not get a picture with parts missing.
 */
#include "platform/render/vector_art.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Compares within 1e-4 because interpolated colours and multiplied opacities are rounded floats.
// The label names the sample in a failure, as the reported line would be in this helper.
void ExpectColor(const Color& c, float r, float g, float b, float a, const std::string& where) {
  EXPECT_NEAR(c.r, r, 1e-4) << where;
  EXPECT_NEAR(c.g, g, 1e-4) << where;
  EXPECT_NEAR(c.b, b, 1e-4) << where;
  EXPECT_NEAR(c.a, a, 1e-4) << where;
}

// The named raw-string delimiter is needed: a fill such as url(#g) followed by its closing quote
// contains the very characters that would end a plain raw string.
constexpr const char* kBackground = R"svg(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" width="640" height="1136" viewBox="0 0 640 1136">
  <!-- a gradient and two soft circles -->
  <defs>
    <linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="1136">
      <stop offset="0" stop-color="#FF0000"/>
      <stop offset="0.5" stop-color="#00FF00"/>
      <stop offset="100%" stop-color="#0000FF" stop-opacity="0.5"/>
    </linearGradient>
  </defs>
  <rect width="640" height="1136" fill="url(#g)"/>
  <circle cx="560" cy="140" r="180" fill="#FFFFFF" fill-opacity="0.06"/>
  <g fill="#000" fill-opacity="0.5"><ellipse cx="10" cy="20" rx="4" ry="2" opacity="0.5"/></g>
</svg>)svg";

TEST(VectorArt, ReadsGradientsCirclesAndGroupFills) {
  const std::optional<VectorArt> art = ParseVectorArt(kBackground);
  ASSERT_TRUE(art.has_value());
  EXPECT_EQ(art->viewBox, (Rect{0, 0, 640, 1136}));
  // The gradient inside defs adds no shape; the three are the rectangle, the circle and the
  // ellipse within the group.
  ASSERT_EQ(art->shapes.size(), 3u);

  const VectorShape& back = art->shapes[0];
  EXPECT_EQ(back.kind, VectorShape::Kind::Rect);
  EXPECT_EQ(back.box, (Rect{0, 0, 640, 1136}));
  ASSERT_EQ(back.paint.stops.size(), 3u);
  ExpectColor(back.paint.At({0, 0}), 1, 0, 0, 1, "top");
  // 284 / 1136 is 0.25, halfway between the stops at 0 and 0.5, hence equal parts of red and
  // green. The gradient runs straight down, so the x of 300 has no effect.
  ExpectColor(back.paint.At({300, 284}), 0.5f, 0.5f, 0, 1, "a quarter down");
  ExpectColor(back.paint.At({0, 1136}), 0, 0, 1, 0.5f, "bottom");
  ExpectColor(back.paint.At({0, 5000}), 0, 0, 1, 0.5f, "past the end: the last colour");

  const VectorShape& circle = art->shapes[1];
  EXPECT_EQ(circle.kind, VectorShape::Kind::Ellipse);
  // The box is centre minus radius and twice the radius: 560 - 180 = 380 and 140 - 180 = -40. It
  // reaches outside the view box and is kept whole, not cut to it.
  EXPECT_EQ(circle.box, (Rect{380, -40, 360, 360}));
  ExpectColor(circle.paint.At({0, 0}), 1, 1, 1, 0.06f, "circle");

  const VectorShape& dot = art->shapes[2];
  EXPECT_EQ(dot.box, (Rect{6, 18, 8, 4}));
  // The group's fill-opacity of 0.5 is inherited and multiplied by the ellipse's own opacity of
  // 0.5, giving 0.25.
  ExpectColor(dot.paint.At({0, 0}), 0, 0, 0, 0.25f, "the group's fill and opacity with the shape's own");
}

TEST(VectorArt, GradientsInTheShapesOwnBoxAndSizesWithoutAViewBox) {
  const std::optional<VectorArt> art = ParseVectorArt(
      R"svg(<svg width="100px" height="50"><linearGradient id="h"><stop offset="0" stop-color="black"/>)svg"
      R"svg(<stop offset="1" stop-color="white"/></linearGradient><rect x="20" y="10" width="40" height="20" fill="url(#h)"/>)svg"
      R"svg(<rect width="0" height="5"/><rect width="5" height="5" fill="none"/></svg>)svg");
  ASSERT_TRUE(art.has_value());
  // With no viewBox the width and height supply it, from the origin, and a px suffix is accepted.
  EXPECT_EQ(art->viewBox, (Rect{0, 0, 100, 50}));
  ASSERT_EQ(art->shapes.size(), 1u) << "empty and unfilled shapes draw nothing";
  const VectorPaint& paint = art->shapes[0].paint;
  // Without gradientUnits the gradient is measured in the filled shape's box and runs left to
  // right by default. For a box at x = 20 of width 40 that means from 20 to 60, already converted
  // to picture coordinates.
  EXPECT_EQ(paint.from, (Vec2{20, 10}));
  EXPECT_EQ(paint.to, (Vec2{60, 10}));
  // (40 - 20) / 40 = 0.5. The y of 0 lies above the box, which does not matter to a horizontal
  // gradient.
  ExpectColor(paint.At({40, 0}), 0.5f, 0.5f, 0.5f, 1, "the middle of the box");
}

TEST(VectorArt, StopsNeverGoBackAndAGradientOfNoLengthShowsItsLastColour) {
  VectorPaint paint;
  paint.stops = {{0.2f, {1, 0, 0, 1}}, {0.6f, {0, 1, 0, 1}}};
  // Equal end points leave no direction to project on, and dividing by the squared length would
  // divide by zero; the last stop's colour is the answer instead.
  paint.from = paint.to = {5, 5};
  ExpectColor(paint.At({0, 0}), 0, 1, 0, 1, "no length");
  const std::optional<VectorArt> art = ParseVectorArt(
      R"svg(<svg viewBox="0,0,10,10"><linearGradient id="g"><stop offset="0.7" stop-color="#f00"/>)svg"
      R"svg(<stop offset="0.3" stop-color="#00f"/></linearGradient><rect width="10" height="10" fill="url(#g)"/></svg>)svg");
  ASSERT_TRUE(art.has_value());
  ASSERT_EQ(art->shapes[0].paint.stops.size(), 2u);
  // The second stop asks for 0.3 but follows one at 0.7, so it is raised to 0.7. Offsets therefore
  // never decrease along the list, which a search for the surrounding pair relies on.
  EXPECT_FLOAT_EQ(art->shapes[0].paint.stops[1].offset, 0.7f);
}

// Anything the shapes cannot draw as the rasteriser would leaves the picture to the rasteriser.
TEST(VectorArt, RefusesWhatItCannotDraw) {
  // Some cases sit right beside accepted input: a percentage is fine as a stop offset but not as a
  // size, a width of 0 drops the shape while -5 refuses the document, and black and white are
  // known names while red is not.
  const struct {
    const char* what;
    const char* svg;
  } cases[] = {
      {"a path", R"svg(<svg viewBox="0 0 10 10"><path d="M0 0 L5 5 Z"/></svg>)svg"},
      {"a stroke", R"svg(<svg viewBox="0 0 10 10"><rect width="5" height="5" stroke="#fff"/></svg>)svg"},
      {"rounded corners", R"svg(<svg viewBox="0 0 10 10"><rect width="5" height="5" rx="2"/></svg>)svg"},
      {"a transform",
       R"svg(<svg viewBox="0 0 10 10"><g transform="scale(2)"><rect width="5" height="5"/></g></svg>)svg"},
      {"a style", R"svg(<svg viewBox="0 0 10 10"><rect width="5" height="5" style="fill:red"/></svg>)svg"},
      {"a radial gradient",
       R"svg(<svg viewBox="0 0 10 10"><radialGradient id="r"/><rect width="5" height="5" fill="url(#r)"/></svg>)svg"},
      {"an unknown gradient",
       R"svg(<svg viewBox="0 0 10 10"><rect width="5" height="5" fill="url(#nope)"/></svg>)svg"},
      {"a gradient without stops",
       R"svg(<svg viewBox="0 0 10 10"><linearGradient id="g"/><rect width="5" height="5" fill="url(#g)"/></svg>)svg"},
      {"a named colour", R"svg(<svg viewBox="0 0 10 10"><rect width="5" height="5" fill="red"/></svg>)svg"},
      {"text", R"svg(<svg viewBox="0 0 10 10"><text>hi</text></svg>)svg"},
      {"loose text", R"svg(<svg viewBox="0 0 10 10">hi</svg>)svg"},
      {"an entity", R"svg(<svg viewBox="0 0 10 10"><rect width="5&amp;" height="5"/></svg>)svg"},
      {"a percentage size", R"svg(<svg viewBox="0 0 10 10"><rect width="50%" height="5"/></svg>)svg"},
      {"a negative size", R"svg(<svg viewBox="0 0 10 10"><rect width="-5" height="5"/></svg>)svg"},
      {"no size at all", R"svg(<svg><rect width="5" height="5"/></svg>)svg"},
      {"an empty view box", R"svg(<svg viewBox="0 0 0 10"><rect width="5" height="5"/></svg>)svg"},
      {"a cut-off file", R"svg(<svg viewBox="0 0 10 10"><rect width="5" height="5"/>)svg"},
      {"mismatched tags", R"svg(<svg viewBox="0 0 10 10"><g></svg></g>)svg"},
      {"a second root", R"svg(<svg viewBox="0 0 10 10"/><svg viewBox="0 0 10 10"/>)svg"},
      {"another root", R"svg(<html/>)svg"},
      {"a stop outside a gradient", R"svg(<svg viewBox="0 0 10 10"><stop offset="0"/></svg>)svg"},
      {"nothing", ""},
  };
  // The parser reports failure by an empty optional alone, so the label is what identifies the
  // case that was wrongly accepted.
  for (const auto& c : cases) EXPECT_FALSE(ParseVectorArt(c.svg).has_value()) << c.what;
}

}  // namespace
}  // namespace engine
