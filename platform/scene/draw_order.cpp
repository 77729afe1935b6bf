#include "platform/scene/draw_order.h"

#include <algorithm>

#include "platform/scene/node.h"

namespace engine {

namespace {

// What a node takes from its parent: the enclosing masks and groups, where the parent lies on
// the canvas and the parent's rectangle.
struct Inherited {
  DrawOrderItem state;
  Affine2 parentToCanvas;
  Rect parentRect;
};

struct Deferred {
  int order;
  size_t sequence;
  Node* node;
  Inherited inherited;
};

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  const float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Visit(Node& node, const Inherited& from, bool isSubtreeRoot, std::vector<DrawOrderItem>& out,
           std::vector<Deferred>& deferred) {
  if (!node.activeSelf()) return;
  if (node.sortingOverride() && !isSubtreeRoot) {
    deferred.push_back({*node.sortingOverride(), deferred.size(), &node, from});
    return;
  }
  DrawOrderItem state = from.state;
  if (const auto* group = node.GetComponent<CanvasGroup>(); group && group->enabled()) {
    state.alpha *= group->alpha;
    state.raycastable = state.raycastable && group->blocksRaycasts;
  }
  DrawOrderItem self = state;
  self.node = &node;
  self.toCanvas = from.parentToCanvas * node.LocalToParentWithin(from.parentRect);
  self.rect = node.LocalRectWithin(from.parentRect);
  out.push_back(self);
  if (const auto* mask = node.GetComponent<RectMask>(); mask && mask->enabled())
    state.clip = Intersect(state.clip, TransformedBounds(self.toCanvas, self.rect));
  const Inherited children{state, self.toCanvas, self.rect};
  for (size_t i = 0; i < node.ChildCount(); ++i) Visit(*node.Child(i), children, false, out, deferred);
}

}  // namespace

void CollectDrawOrder(Node& root, std::vector<DrawOrderItem>& out) {
  out.clear();
  if (!root.activeInHierarchy()) return;
  // Kept between calls: steady frames allocate nothing.
  static thread_local std::vector<Deferred> deferred;
  deferred.clear();
  Inherited top;
  if (const Node* parent = root.parent()) top = {DrawOrderItem{}, parent->LocalToWorld(), parent->LocalRect()};
  Visit(root, top, true, out, deferred);
  // Overrides found inside deferred subtrees are deferred again and sorted in with the rest.
  // The sequence makes the order total, so an unstable sort keeps the order of equal overrides
  // without the buffer a stable sort allocates.
  for (size_t next = 0; next < deferred.size();) {
    std::sort(deferred.begin() + static_cast<std::ptrdiff_t>(next), deferred.end(),
                     [](const Deferred& a, const Deferred& b) {
                       return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
                     });
    const Deferred d = deferred[next++];
    Visit(*d.node, d.inherited, true, out, deferred);
  }
}

}  // namespace engine
