// Pictures the renderer can draw as coloured triangles instead of a rasterised texture: SVG
// made only of rectangles, circles and ellipses filled with a colour or a linear gradient,
// inside groups that pass their fill on. A window-filling background is such a picture; drawn
// as shapes it needs no full-window rasterisation at start-up nor at each new window size.
// Anything else in the file (paths, strokes, transforms, styles, text) makes it unsuitable,
// and the picture is rasterised as before.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

namespace engine {

struct VectorPaint {
  struct Stop {
    float offset = 0;  // 0..1 along the gradient, never below the previous stop's
    Color color;       // opacity of the stop and of the shape included
  };
  std::vector<Stop> stops;  // one stop: a flat colour
  Vec2 from, to;            // the gradient's line in picture units (y downwards)
  // The colour at a point of the picture, and at a position along the line.
  Color At(Vec2 p) const { return AtPosition(stops.size() == 1 ? 0 : Position(p)); }
  Color AtPosition(float t) const;
  // Where along the line a point lies: 0 at `from`, 1 at `to`.
  float Position(Vec2 p) const;
};

struct VectorShape {
  enum class Kind { Rect, Ellipse };
  Kind kind = Kind::Rect;
  Rect box;  // picture units, y downwards: the rectangle, or the ellipse's bounding box
  VectorPaint paint;
};

struct VectorArt {
  Rect viewBox;                     // the picture units that span the widget, y downwards
  std::vector<VectorShape> shapes;  // in drawing order
};

// The picture when `svg` holds nothing but what VectorArt can draw; none otherwise.
std::optional<VectorArt> ParseVectorArt(std::string_view svg);

}  // namespace engine
