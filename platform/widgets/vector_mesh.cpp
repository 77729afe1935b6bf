#include "platform/widgets/vector_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// The rim of a curve spans half a pixel inside and half outside its edge.
constexpr float kHalfRim = 0.5f;
// Curves are cut into straight pieces that stray at most this far from them, in pixels.
constexpr float kFlatness = 0.2f;

int EllipseSegments(float pixelRadius) {
  if (!(pixelRadius > 1)) return 8;
  const float step = 2 * std::acos(1 - kFlatness / pixelRadius);
  return std::clamp(static_cast<int>(std::ceil(2 * std::numbers::pi_v<float> / step)), 8, 256);
}

}  // namespace

Vec2 VectorMesh::ToLocal(Vec2 pixel) const {
  return {rect_.x + pixel.x / pixelsPerUnit_.x, rect_.y + rect_.h - pixel.y / pixelsPerUnit_.y};
}

Vec2 VectorMesh::ToPicture(Vec2 pixel) const {
  return {viewBox_.x + pixel.x / scale_.x, viewBox_.y + pixel.y / scale_.y};
}

void VectorMesh::Build(const VectorArt& art, const Rect& rect, Vec2 pixelsPerUnit) {
  vertices_.clear();
  indices_.clear();
  if (!(rect.w > 0) || !(rect.h > 0) || !(pixelsPerUnit.x > 0) || !(pixelsPerUnit.y > 0)) return;
  rect_ = rect;
  viewBox_ = art.viewBox;
  pixelsPerUnit_ = pixelsPerUnit;
  scale_ = {rect.w * pixelsPerUnit.x / art.viewBox.w, rect.h * pixelsPerUnit.y / art.viewBox.h};
  for (const VectorShape& shape : art.shapes) {
    if (shape.kind == VectorShape::Kind::Ellipse) {
      AddEllipse(shape);
      continue;
    }
    // Straight edges are drawn as they lie, the way a rasteriser fills a rectangle on whole
    // pixels: a soft rim would show the clear colour through the window's own edges.
    const float x0 = (shape.box.x - viewBox_.x) * scale_.x, y0 = (shape.box.y - viewBox_.y) * scale_.y;
    const float x1 = x0 + shape.box.w * scale_.x, y1 = y0 + shape.box.h * scale_.y;
    outline_.assign({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    AddConvex(outline_, shape.paint);
  }
}

void VectorMesh::AddEllipse(const VectorShape& shape) {
  const Vec2 centre{(shape.box.x + shape.box.w / 2 - viewBox_.x) * scale_.x,
                    (shape.box.y + shape.box.h / 2 - viewBox_.y) * scale_.y};
  const float rx = shape.box.w / 2 * scale_.x, ry = shape.box.h / 2 * scale_.y;
  const int n = EllipseSegments(std::max(rx, ry) + kHalfRim);
  const float innerX = std::max(rx - kHalfRim, 0.0f), innerY = std::max(ry - kHalfRim, 0.0f);
  outline_.clear();
  for (int i = 0; i < n; ++i) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
    outline_.push_back({centre.x + innerX * std::cos(angle), centre.y + innerY * std::sin(angle)});
  }
  if (innerX > 0 && innerY > 0) AddConvex(outline_, shape.paint);
  // The rim: a band from the inner outline, in the shape's colour, to an outer one where that
  // colour has faded to nothing.
  const int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < n; ++i) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
    const Vec2 outer{centre.x + (rx + kHalfRim) * std::cos(angle),
                     centre.y + (ry + kHalfRim) * std::sin(angle)};
    const Color inside = shape.paint.At(ToPicture(outline_[i]));
    const Color outside = shape.paint.At(ToPicture(outer));
    vertices_.push_back({ToLocal(outline_[i]), inside});
    vertices_.push_back({ToLocal(outer), outside.WithAlpha(0)});
  }
  for (int i = 0; i < n; ++i) {
    const int a = base + 2 * i, b = base + 2 * ((i + 1) % n);
    indices_.insert(indices_.end(), {a, a + 1, b + 1, a, b + 1, b});
  }
}

void VectorMesh::AddConvex(const std::vector<Vec2>& polygon, const VectorPaint& paint) {
  if (paint.stops.size() < 2) {
    AddFan(polygon, paint);
    return;
  }
  // Between two stops the colour follows the position along the line, which the renderer
  // interpolates exactly across a triangle; at a stop the slope changes, so the shape is cut there.
  const auto& stops = paint.stops;
  for (size_t i = 0; i <= stops.size(); ++i) {
    piece_ = polygon;
    if (i > 0) Clip(paint, stops[i - 1].offset, true);
    if (i < stops.size()) Clip(paint, stops[i].offset, false);
    AddFan(piece_, paint);
  }
}

void VectorMesh::AddFan(const std::vector<Vec2>& polygon, const VectorPaint& paint) {
  if (polygon.size() < 3) return;
  const int base = static_cast<int>(vertices_.size());
  for (const Vec2& p : polygon) vertices_.push_back({ToLocal(p), paint.At(ToPicture(p))});
  for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i)
    indices_.insert(indices_.end(), {base, base + i, base + i + 1});
}

void VectorMesh::Clip(const VectorPaint& paint, float t, bool keepAbove) {
  scratch_.clear();
  const size_t n = piece_.size();
  auto side = [&](Vec2 p) {
    const float d = paint.Position(ToPicture(p)) - t;
    return keepAbove ? d : -d;
  };
  for (size_t i = 0; i < n; ++i) {
    const Vec2 cur = piece_[i], prev = piece_[(i + n - 1) % n];
    const float dc = side(cur), dp = side(prev);
    if ((dc >= 0) != (dp >= 0)) scratch_.push_back(prev + (cur - prev) * (dp / (dp - dc)));
    if (dc >= 0) scratch_.push_back(cur);
  }
  piece_.swap(scratch_);
}

}  // namespace engine
