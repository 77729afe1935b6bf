/*
 * Collects a frame's triangles in two shared arrays and cuts the index array into batches, each
 * one a run with the same texture and clip. An append grows the storage, writes vertices and
 * indices past the current ends, finds its batch and only then advances the index count. The clip
 * stack decides which clip a new batch gets, and Submit replays the batches in order.
 */
#include "platform/render/draw_list.h"

#include <algorithm>

namespace engine {

namespace {

bool SameClip(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

// Rectangles that do not overlap give a zero width or height, never a negative one: {0, 0, 100,
// 100} and {80, 90, 50, 50} give {80, 90, 20, 10}.
PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

void DrawList::Clear() {
  vertexCount_ = 0;
  indexCount_ = 0;
  batches_.clear();
  clipStack_.clear();
}

bool DrawList::ClippedAway() const {
  // A renderer reads an empty clip rectangle as "no clip", so nothing may reach it.
  return !clipStack_.empty() && (clipStack_.back().w <= 0 || clipStack_.back().h <= 0);
}

// Only the last batch is considered for merging, since joining an earlier one would change what is
// drawn over what. Call it before indexCount_ advances, because a new batch starts at that count.
DrawBatch& DrawList::BatchFor(const std::shared_ptr<Texture>& texture) {
  std::optional<PixelRect> clip;
  if (!clipStack_.empty()) clip = clipStack_.back();
  if (!batches_.empty()) {
    DrawBatch& last = batches_.back();
    if (last.texture == texture && SameClip(last.clip, clip)) return last;
  }
  DrawBatch& b = batches_.emplace_back();
  b.texture = texture;
  b.clip = clip;
  b.firstIndex = indexCount_;
  return b;
}

// Resizes rather than reserves, as the callers write straight into the elements. Growth can move
// the storage, so pointers into it are taken afterwards.
void DrawList::Reserve(size_t vertexCount, size_t indexCount) {
  if (vertexCount_ + vertexCount > vertices_.size())
    vertices_.resize(std::max(vertices_.size() * 2, vertexCount_ + vertexCount));
  if (indexCount_ + indexCount > indices_.size())
    indices_.resize(std::max(indices_.size() * 2, indexCount_ + indexCount));
}

void DrawList::AddQuad(const std::shared_ptr<Texture>& texture, const Vec2 corners[4], const Vec2 uvs[4],
                       Color color) {
  if (ClippedAway()) return;
  Reserve(4, 6);
  const int base = static_cast<int>(vertexCount_);
  for (int i = 0; i < 4; ++i) vertices_[vertexCount_ + i] = {corners[i], color, uvs[i]};
  vertexCount_ += 4;
  DrawBatch& b = BatchFor(texture);
  int* out = indices_.data() + indexCount_;
  // Two triangles sharing the diagonal from corner 0 to corner 2; with base 8 the indices are 8,
  // 9, 10, 8, 10, 11.
  for (int i : {0, 1, 2, 0, 2, 3}) *out++ = base + i;
  indexCount_ += 6;
  b.indexCount += 6;
}

void DrawList::AddTriangles(const std::shared_ptr<Texture>& texture, const Vertex* vertices,
                            size_t vertexCount, const int* indices, size_t indexCount) {
  if (!vertices) return;
  if (Vertex* room = AddTrianglesInPlace(texture, vertexCount, indices, indexCount))
    std::copy(vertices, vertices + vertexCount, room);
}

Vertex* DrawList::AddTrianglesInPlace(const std::shared_ptr<Texture>& texture, size_t vertexCount,
                                      const int* indices, size_t indexCount) {
  if (ClippedAway() || !indices || vertexCount == 0) return nullptr;
  const size_t whole = indexCount - indexCount % 3;  // a trailing partial triangle is dropped
  if (whole == 0) return nullptr;
  Reserve(vertexCount, whole);
  // Written while checked: an index out of range refuses the whole mesh, and what was written
  // lies past the end, unused.
  const size_t first = vertexCount_;
  const int base = static_cast<int>(first);
  int* out = indices_.data() + indexCount_;
  for (size_t i = 0; i < whole; ++i) {
    if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= vertexCount) return nullptr;
    out[i] = base + indices[i];
  }
  vertexCount_ += vertexCount;
  DrawBatch& b = BatchFor(texture);
  indexCount_ += whole;
  b.indexCount += whole;
  // The room may still hold an earlier frame's vertices, so the caller has to write every one.
  return vertices_.data() + first;
}

// An empty result is pushed as well, which keeps pushes and pops paired; clips nested inside it
// come out empty too.
void DrawList::PushClip(PixelRect clip) {
  clip.w = std::max(0, clip.w);
  clip.h = std::max(0, clip.h);
  clipStack_.push_back(clipStack_.empty() ? clip : Intersect(clipStack_.back(), clip));
}

void DrawList::PopClip() {
  if (!clipStack_.empty()) clipStack_.pop_back();
}

void DrawList::Submit(Renderer& renderer) const {
  // Starts from the assumption that the renderer has no clip set; the reset at the end leaves it
  // that way for the next user.
  std::optional<PixelRect> current;
  for (const DrawBatch& b : batches_) {
    if (b.indexCount == 0) continue;
    if (!SameClip(current, b.clip)) {
      renderer.SetClip(b.clip);
      current = b.clip;
    }
    renderer.DrawTriangles(b.texture.get(), vertices(),
                           std::span<const int>(indices_.data(), indexCount_).subspan(b.firstIndex, b.indexCount));
  }
  if (current) renderer.SetClip(std::nullopt);
}

}  // namespace engine
