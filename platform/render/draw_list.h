// The frame's drawing, built by walking the scene and then handed to the renderer in one go.
// Widgets append textured, coloured triangles in pixel space; consecutive triangles with the
// same texture and clip are merged into one batch.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/geometry.h"
#include "platform/render/renderer.h"

namespace engine {

struct DrawBatch {
  std::shared_ptr<Texture> texture;  // null = flat colour
  std::optional<PixelRect> clip;
  size_t firstIndex = 0;
  size_t indexCount = 0;
};

class DrawList {
 public:
  void Clear();  // keeps the capacity, so steady frames allocate nothing
  // Appends a quad with corners in pixel space (top-left, top-right, bottom-right, bottom-left)
  // and matching texture coordinates.
  void AddQuad(const std::shared_ptr<Texture>& texture, const Vec2 corners[4], const Vec2 uvs[4],
               Color color);
  // Appends arbitrary triangles; indices are relative to the given vertices.
  void AddTriangles(const std::shared_ptr<Texture>& texture, const Vertex* vertices, size_t vertexCount,
                    const int* indices, size_t indexCount);
  // The same for vertices the caller writes in place: room for `vertexCount` of them, valid
  // until the next append, or null when nothing is drawn (clipped away, an index out of range).
  Vertex* AddTrianglesInPlace(const std::shared_ptr<Texture>& texture, size_t vertexCount, const int* indices,
                              size_t indexCount);
  void PushClip(PixelRect clip);  // intersected with the current clip
  void PopClip();
  void Submit(Renderer& renderer) const;

  std::span<const Vertex> vertices() const { return {vertices_.data(), vertexCount_}; }
  const std::vector<DrawBatch>& batches() const { return batches_; }

 private:
  DrawBatch& BatchFor(const std::shared_ptr<Texture>& texture);
  // True inside an empty clip: whatever is drawn there cannot be seen.
  bool ClippedAway() const;
  // Room for `count` more vertices and indices at the ends; grows the storage, never shrinks it.
  void Reserve(size_t vertexCount, size_t indexCount);
  // Storage kept across frames: only the first vertexCount_ and indexCount_ are this frame's,
  // so a frame writes over the last one's instead of constructing its vertices anew.
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  size_t vertexCount_ = 0;
  size_t indexCount_ = 0;
  std::vector<DrawBatch> batches_;
  std::vector<PixelRect> clipStack_;
};

// How a widget's local space maps to pixels and how transparent its ancestors make it.
struct DrawContext {
  Affine2 canvasToPixels;   // design canvas (y up) to output pixels (y down)
  float pixelsPerUnit = 1;  // uniform scale of the canvas, for rasterising text and pictures sharply
  float alpha = 1;          // product of the alpha of enclosing groups
  Rect window;              // the whole window in canvas units (the canvas, or more beside it)
  // The canvas in pixels when the window shows margins beside it: everything but the
  // window-filling backgrounds is clipped to it.
  std::optional<PixelRect> canvasClip;
};

}  // namespace engine
