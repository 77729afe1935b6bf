// Draws a scene tree into a draw list: every active and enabled graphic, in the one draw order
// shared with hit testing, faded by its canvas groups and clipped by its masks.
#pragma once

#include <vector>

#include "platform/render/canvas_fit.h"
#include "platform/render/draw_list.h"
#include "platform/scene/draw_order.h"

namespace engine {

class Node;

class SceneDrawer {
 public:
  // Clears `out`, then draws the tree into it.
  void Build(Node& root, const DrawContext& base, DrawList& out);
  // Draws the tree on top of what `out` holds already.
  void Append(Node& root, const DrawContext& base, DrawList& out);

 private:
  std::vector<DrawOrderItem> order_;  // kept between frames, so steady frames allocate nothing
};

}  // namespace engine
