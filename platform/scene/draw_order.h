// The one order in which the scene is drawn and hit-tested: depth first, parents before
// children, later siblings above earlier ones; subtrees with a sorting override are drawn after
// everything else, lowest override first. The drawer walks it forwards, the input router
// backwards, so a touch always reaches what the player sees on top.
#pragma once

#include <optional>
#include <vector>

#include "platform/geometry.h"
#include "platform/scene/component.h"

namespace engine {

class Node;

// Clips the node's subtree to the node's rectangle (scroll views, masks).
class RectMask : public Component {
 public:
  std::string_view ClassName() const override { return "RectMask"; }
};

// Fades a whole subtree and decides whether it takes touches.
class CanvasGroup : public Component {
 public:
  std::string_view ClassName() const override { return "CanvasGroup"; }
  float alpha = 1;
  bool blocksRaycasts = true;
  bool interactable = true;
};

struct DrawOrderItem {
  Node* node = nullptr;
  Affine2 toCanvas;          // the node's local-to-canvas transform, worked out on the way down
  Rect rect;                 // the node's own rectangle in its local space
  std::optional<Rect> clip;  // canvas-space clip rectangle from enclosing masks
  float alpha = 1;           // product of enclosing canvas groups' alpha
  bool raycastable = true;   // false inside a group that does not block raycasts
};

// Fills `out` (cleared first) with every node active in the hierarchy under `root`, `root`
// included, in draw order.
void CollectDrawOrder(Node& root, std::vector<DrawOrderItem>& out);

}  // namespace engine
