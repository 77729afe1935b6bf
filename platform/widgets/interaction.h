// Whether the canvas groups around a widget let it be used: any enclosing enabled group with
// interaction switched off disables every control inside it.
#pragma once

#include "platform/scene/draw_order.h"
#include "platform/scene/node.h"

namespace engine {

inline bool GroupsAllowInteraction(const Node& node) {
  for (const Node* n = &node; n; n = n->parent())
    for (const auto& c : n->components())
      if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
          g && g->enabled() && !g->destroyed() && !g->interactable)
        return false;
  return true;
}

}  // namespace engine
