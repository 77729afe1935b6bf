#include "platform/scene/draw_order.h"

#include <algorithm>

#include "platform/scene/node.h"

namespace engine {

namespace {

struct Deferred {
  int order;
  size_t sequence;
  Node* node;
  DrawOrderItem inherited;
};

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  const float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect WorldBounds(const Node& n) { return TransformedBounds(n.LocalToWorld(), n.LocalRect()); }

void Visit(Node& node, DrawOrderItem state, bool isSubtreeRoot, std::vector<DrawOrderItem>& out,
           std::vector<Deferred>& deferred) {
  if (!node.activeSelf()) return;
  if (node.sortingOverride() && !isSubtreeRoot) {
    deferred.push_back({*node.sortingOverride(), deferred.size(), &node, state});
    return;
  }
  if (const auto* group = node.GetComponent<CanvasGroup>(); group && group->enabled()) {
    state.alpha *= group->alpha;
    state.raycastable = state.raycastable && group->blocksRaycasts;
  }
  DrawOrderItem self = state;
  self.node = &node;
  out.push_back(self);
  if (const auto* mask = node.GetComponent<RectMask>(); mask && mask->enabled())
    state.clip = Intersect(state.clip, WorldBounds(node));
  for (size_t i = 0; i < node.ChildCount(); ++i) Visit(*node.Child(i), state, false, out, deferred);
}

}  // namespace

void CollectDrawOrder(Node& root, std::vector<DrawOrderItem>& out) {
  out.clear();
  if (!root.activeInHierarchy()) return;
  // Kept between calls: steady frames allocate nothing.
  static thread_local std::vector<Deferred> deferred;
  deferred.clear();
  Visit(root, DrawOrderItem{}, true, out, deferred);
  // Overrides found inside deferred subtrees are deferred again and sorted in with the rest.
  for (size_t next = 0; next < deferred.size();) {
    std::stable_sort(deferred.begin() + static_cast<std::ptrdiff_t>(next), deferred.end(),
                     [](const Deferred& a, const Deferred& b) {
                       return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
                     });
    const Deferred d = deferred[next++];
    Visit(*d.node, d.inherited, true, out, deferred);
  }
}

}  // namespace engine
