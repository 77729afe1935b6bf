// The local-space geometry of an image: plain and rounded rectangles, their partial fills
// (horizontal, vertical, radial), nine-slice frames and soft shadows, as triangles with texture
// coordinates. The widget maps the result to pixels; keeping the shapes here keeps them testable.
#pragma once

#include <vector>

#include "platform/geometry.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a fill starts: left or right for horizontal fills, bottom or top for vertical ones, and
// the edge the sweep of a radial fill starts from.
enum class FillOrigin { Bottom, Right, Top, Left };

struct FillSpec {
  FillMethod method = FillMethod::Horizontal;
  FillOrigin origin = FillOrigin::Left;
  bool clockwise = true;
  float amount = 1;  // 0..1
  constexpr bool operator==(const FillSpec&) const = default;
};

// Widths of the four edges of a nine-slice frame.
struct Borders {
  float left = 0, bottom = 0, right = 0, top = 0;
  constexpr bool operator==(const Borders&) const = default;
};

struct MeshVertex {
  Vec2 position;    // local units, y up
  Vec2 uv;          // 0..1 across the picture, v downwards
  float alpha = 1;  // multiplies the widget's colour (fading edges of shadows)
};

class ImageMesh {
 public:
  void Clear();
  // The whole shape: `rect` with corners rounded by `radius` (0 = square), each corner drawn
  // with `segments` steps. The picture spans `uvRect`.
  void AddShape(const Rect& rect, float radius, int segments, const Rect& uvRect);
  // The part of the shape the fill covers.
  void AddFilledShape(const Rect& rect, float radius, int segments, const Rect& uvRect, const FillSpec& fill);
  // A nine-slice frame: `edges` in local units (shrunk alike when they do not fit), `uvEdges`
  // the same edges as fractions of the picture.
  void AddSliced(const Rect& rect, Borders edges, const Borders& uvEdges);
  // A blurred copy of the shape: opaque inside, fading to nothing across `blur` units around
  // its edge.
  void AddSoftShadow(const Rect& rect, float radius, float blur, int segments);

  const std::vector<MeshVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

  // How many steps a corner of `pixelRadius` pixels needs to look round.
  static int CornerSegments(float pixelRadius);

 private:
  void Outline(const Rect& rect, float radius, int segments, std::vector<Vec2>& out) const;
  // Keeps the part of `poly_` where dot(p - point, normal) >= 0.
  void ClipHalfPlane(Vec2 point, Vec2 normal);
  void AddPolygon(const std::vector<Vec2>& poly, const Rect& uvRect, float alpha);
  void AddRadial(const Rect& rect, float radius, int segments, const Rect& uvRect, const FillSpec& fill);
  MeshVertex At(Vec2 p, const Rect& uvRect, float alpha) const;

  std::vector<MeshVertex> vertices_;
  std::vector<int> indices_;
  std::vector<Vec2> shape_;  // scratch, kept to avoid allocating every frame
  std::vector<Vec2> poly_;
  std::vector<Vec2> scratch_;
  std::vector<Vec2> outer_;
};

}  // namespace engine
