// The triangles of a vector picture stretched over a widget's rectangle: every shape cut where
// its gradient changes slope, so the renderer's colour interpolation between corners draws the
// gradient exactly, and every curve given a rim one pixel wide that fades out, as a
// rasteriser's anti-aliasing does. Local units, y up, as the image meshes.
#pragma once

#include <vector>

#include "platform/geometry.h"
#include "platform/render/vector_art.h"

namespace engine {

struct ColorVertex {
  Vec2 position;  // local units, y up
  Color color;    // multiplied by the widget's colour
};

class VectorMesh {
 public:
  // `pixelsPerUnit`: each axis's scale from local units to pixels, which sets how finely curves
  // are cut and how wide their rim is.
  void Build(const VectorArt& art, const Rect& rect, Vec2 pixelsPerUnit);

  const std::vector<ColorVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

 private:
  // The mesh is worked out in pixels from the rectangle's top-left corner, y down.
  Vec2 ToLocal(Vec2 pixel) const;
  Vec2 ToPicture(Vec2 pixel) const;
  void AddEllipse(const VectorShape& shape);
  // A convex polygon (pixels), cut into the stretches between its paint's stops.
  void AddConvex(const std::vector<Vec2>& polygon, const VectorPaint& paint);
  void AddFan(const std::vector<Vec2>& polygon, const VectorPaint& paint);
  // Keeps the part of `piece_` whose position along the paint's line is at least `t`
  // (`keepAbove`) or at most `t`.
  void Clip(const VectorPaint& paint, float t, bool keepAbove);

  Rect rect_;
  Rect viewBox_;
  Vec2 pixelsPerUnit_{1, 1};
  Vec2 scale_{1, 1};  // pixels per picture unit
  std::vector<ColorVertex> vertices_;
  std::vector<int> indices_;
  std::vector<Vec2> outline_, piece_, scratch_;
};

}  // namespace engine
