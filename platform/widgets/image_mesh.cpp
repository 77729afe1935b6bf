/*
 * Appends triangles in local units to one vertex array and one index array. Plain and filled
 * shapes trace a convex outline, cut it by half planes where a fill is partial, and split the rest
 * into a fan; nine-slice cells and the fading ring of a shadow are written directly as quads.
 * Shapes accumulate until Clear, each one's indices counted from the vertices already present. The
 * outline and polygon buffers are scratch shared by the methods, so nothing may rely on them
 * between calls.
 */
#include "platform/widgets/image_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Degrees counter-clockwise from the positive x axis, with y up; Bottom leaves the switch and gets
// -90.
float OriginAngle(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Right:
      return 0;
    case FillOrigin::Top:
      return 90;
    case FillOrigin::Left:
      return 180;
    case FillOrigin::Bottom:
      break;
  }
  return -90;
}

}  // namespace

void ImageMesh::Clear() {
  // Clearing a vector keeps its capacity, so rebuilding a mesh of similar size need not allocate.
  vertices_.clear();
  indices_.clear();
}

int ImageMesh::CornerSegments(float pixelRadius) {
  if (!(pixelRadius > 0)) return 0;
  // One step for every 3 pixels of radius, rounded up and held to 2..16: 10 pixels give 4 steps.
  return std::clamp(static_cast<int>(std::ceil(pixelRadius / 3)), 2, 16);
}

MeshVertex ImageMesh::At(Vec2 p, const Rect& uvRect, float alpha) const {
  // Clamped: renderers refuse coordinates outside the texture, and a shadow's soft edge or a
  // rounding error at the border would otherwise produce them.
  const float u = uvRect.w > 0 ? (p.x - uvRect.x) / uvRect.w : 0;
  // Flipped because y grows upwards and v downwards: the bottom edge gets 1, the top edge 0.
  const float v = uvRect.h > 0 ? 1 - (p.y - uvRect.y) / uvRect.h : 0;
  return {p, {std::clamp(u, 0.0f, 1.0f), std::clamp(v, 0.0f, 1.0f)}, alpha};
}

void ImageMesh::Outline(const Rect& rect, float radius, int segments, std::vector<Vec2>& out) const {
  out.clear();
  const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.w, y1 = rect.y + rect.h;
  // Without segments the radius is ignored and the outline is just the four corners.
  if (segments <= 0) {
    out.insert(out.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    return;
  }
  // At most half the shorter side, so neighbouring arcs cannot overlap: a 100x40 rectangle with
  // radius 30 uses 20.
  const float r = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2);
  // Counter-clockwise, one arc per corner, every arc with the same number of points so two
  // outlines of different radii correspond point by point.
  const Vec2 centres[4] = {{x0 + r, y0 + r}, {x1 - r, y0 + r}, {x1 - r, y1 - r}, {x0 + r, y1 - r}};
  for (int corner = 0; corner < 4; ++corner) {
    const float start = 180.0f + 90.0f * static_cast<float>(corner);
    for (int s = 0; s <= segments; ++s) {
      const float a = (start + 90.0f * static_cast<float>(s) / static_cast<float>(segments)) * kDegToRad;
      out.push_back({centres[corner].x + r * std::cos(a), centres[corner].y + r * std::sin(a)});
    }
  }
}

void ImageMesh::ClipHalfPlane(Vec2 point, Vec2 normal) {
  scratch_.clear();
  const size_t n = poly_.size();
  for (size_t i = 0; i < n; ++i) {
    const Vec2 cur = poly_[i], prev = poly_[(i + n - 1) % n];
    const float dc = Dot(cur - point, normal), dp = Dot(prev - point, normal);
    // Where an edge changes sides, the crossing is added before the current point. Signed
    // distances of 3 and -1 put it 3/4 of the way from prev to cur. The signs differ, so the
    // divisor is not zero, and the normal's length cancels out, so it need not be a unit vector.
    if ((dc >= 0) != (dp >= 0)) scratch_.push_back(prev + (cur - prev) * (dp / (dp - dc)));
    if (dc >= 0) scratch_.push_back(cur);
  }
  poly_.swap(scratch_);
}

void ImageMesh::AddPolygon(const std::vector<Vec2>& poly, const Rect& uvRect, float alpha) {
  if (poly.size() < 3) return;
  const int base = static_cast<int>(vertices_.size());
  for (const Vec2& p : poly) vertices_.push_back(At(p, uvRect, alpha));
  // A fan from the first point, correct only for convex polygons: four points give triangles 0-1-2
  // and 0-2-3.
  for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i)
    indices_.insert(indices_.end(), {base, base + i, base + i + 1});
}

void ImageMesh::AddShape(const Rect& rect, float radius, int segments, const Rect& uvRect) {
  if (rect.w <= 0 || rect.h <= 0) return;
  Outline(rect, radius, radius > 0 ? segments : 0, shape_);
  AddPolygon(shape_, uvRect, 1);
}

void ImageMesh::AddFilledShape(const Rect& rect, float radius, int segments, const Rect& uvRect,
                               const FillSpec& fill) {
  if (!(fill.amount > 0) || rect.w <= 0 || rect.h <= 0) return;
  if (fill.amount >= 1) return AddShape(rect, radius, segments, uvRect);
  if (fill.method == FillMethod::Radial360) return AddRadial(rect, radius, segments, uvRect, fill);
  Outline(rect, radius, radius > 0 ? segments : 0, shape_);
  poly_ = shape_;
  // Any origin other than Right fills from the left, and below any other than Top fills from the
  // bottom. With x 0, width 200 and amount 0.25, Right cuts at 150 and keeps what lies beyond.
  // Texture coordinates still span uvRect, so the picture is uncovered rather than squeezed.
  if (fill.method == FillMethod::Horizontal) {
    if (fill.origin == FillOrigin::Right)
      ClipHalfPlane({rect.x + rect.w * (1 - fill.amount), 0}, {1, 0});
    else
      ClipHalfPlane({rect.x + rect.w * fill.amount, 0}, {-1, 0});
  } else {
    if (fill.origin == FillOrigin::Top)
      ClipHalfPlane({0, rect.y + rect.h * (1 - fill.amount)}, {0, 1});
    else
      ClipHalfPlane({0, rect.y + rect.h * fill.amount}, {0, -1});
  }
  AddPolygon(poly_, uvRect, 1);
}

void ImageMesh::AddRadial(const Rect& rect, float radius, int segments, const Rect& uvRect,
                          const FillSpec& fill) {
  // The sweep is measured as if the rectangle were a square, so a quarter fill covers exactly a
  // quarter of any rectangle. It is cut into wedges of at most 90 degrees, each convex, and
  // each wedge clips the shape by its two sides.
  Outline(rect, radius, radius > 0 ? segments : 0, shape_);
  const Vec2 c = rect.Center();
  const float hw = rect.w / 2, hh = rect.h / 2;
  const float sweep = fill.amount * 360.0f;
  // Angles always run upwards from here, so a clockwise fill starts one sweep earlier: a quarter
  // from Top covers 0 to 90 degrees.
  const float from = fill.clockwise ? OriginAngle(fill.origin) - sweep : OriginAngle(fill.origin);
  // The small subtraction stops rounding error from adding a wedge at exact multiples of 90; a
  // sweep of 135 gives two wedges of 67.5.
  const int pieces = std::max(1, static_cast<int>(std::ceil(sweep / 90.0f - 1e-4f)));
  for (int k = 0; k < pieces; ++k) {
    const float a = (from + sweep * static_cast<float>(k) / static_cast<float>(pieces)) * kDegToRad;
    const float b = (from + sweep * static_cast<float>(k + 1) / static_cast<float>(pieces)) * kDegToRad;
    const Vec2 d0{std::cos(a) * hw, std::sin(a) * hh};
    const Vec2 d1{std::cos(b) * hw, std::sin(b) * hh};
    poly_ = shape_;
    ClipHalfPlane(c, {-d0.y, d0.x});  // counter-clockwise of the first side
    ClipHalfPlane(c, {d1.y, -d1.x});  // clockwise of the second
    AddPolygon(poly_, uvRect, 1);
  }
}

void ImageMesh::AddSliced(const Rect& rect, Borders edges, const Borders& uvEdges) {
  if (rect.w <= 0 || rect.h <= 0) return;
  // A frame larger than the widget keeps its proportions and shrinks until it fits.
  if (const float sum = edges.left + edges.right; sum > rect.w && sum > 0) {
    // Edges of 30 and 10 in a width of 20 become 15 and 5.
    edges.left *= rect.w / sum;
    edges.right *= rect.w / sum;
  }
  if (const float sum = edges.bottom + edges.top; sum > rect.h && sum > 0) {
    edges.bottom *= rect.h / sum;
    edges.top *= rect.h / sum;
  }
  const float xs[4] = {rect.x, rect.x + edges.left, rect.x + rect.w - edges.right, rect.x + rect.w};
  const float ys[4] = {rect.y, rect.y + edges.bottom, rect.y + rect.h - edges.top, rect.y + rect.h};
  const float us[4] = {0, uvEdges.left, 1 - uvEdges.right, 1};
  const float vs[4] = {1, 1 - uvEdges.bottom, uvEdges.top, 0};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      // Cells without area are skipped, such as those of a zero-width edge or the middle of a
      // frame that was shrunk to fit.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      const int base = static_cast<int>(vertices_.size());
      vertices_.push_back({{xs[i], ys[j]}, {us[i], vs[j]}, 1});
      vertices_.push_back({{xs[i + 1], ys[j]}, {us[i + 1], vs[j]}, 1});
      vertices_.push_back({{xs[i + 1], ys[j + 1]}, {us[i + 1], vs[j + 1]}, 1});
      vertices_.push_back({{xs[i], ys[j + 1]}, {us[i], vs[j + 1]}, 1});
      indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  }
}

void ImageMesh::AddSoftShadow(const Rect& rect, float radius, float blur, int segments) {
  if (rect.w <= 0 || rect.h <= 0) return;
  if (!(blur > 0)) return AddShape(rect, radius, segments, rect);
  const float half = blur / 2;
  // The inset stops at the middle of the rectangle, so a narrow one collapses instead of turning
  // inside out: width 6 with blur 8 gives an inner width of 0 and an outer width of 14.
  const float ix = std::min(half, rect.w / 2), iy = std::min(half, rect.h / 2);
  const Rect inner{rect.x + ix, rect.y + iy, rect.w - 2 * ix, rect.h - 2 * iy};
  const Rect outer{rect.x - half, rect.y - half, rect.w + blur, rect.h + blur};
  // With 0 segments Outline would ignore the radius and leave the outer corners square.
  const int segs = std::max(segments, 1);
  Outline(inner, std::max(0.0f, radius - half), segs, poly_);
  Outline(outer, radius + half, segs, outer_);
  AddPolygon(poly_, rect, 1);
  const int n = static_cast<int>(poly_.size());
  // Read after AddPolygon, which has appended vertices of its own. The ring then stores n inner
  // points at full alpha followed by n outer points at zero.
  const int base = static_cast<int>(vertices_.size());
  for (const Vec2& p : poly_) vertices_.push_back(At(p, rect, 1));
  for (const Vec2& p : outer_) vertices_.push_back(At(p, rect, 0));
  for (int i = 0; i < n; ++i) {
    // Both outlines have the same number of points, so point i pairs with n + i, and the modulo
    // joins the last quad to the first.
    const int j = (i + 1) % n;
    indices_.insert(indices_.end(), {base + i, base + n + i, base + n + j, base + i, base + n + j, base + j});
  }
}

}  // namespace engine
