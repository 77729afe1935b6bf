#include "platform/widgets/graphic.h"

#include "platform/scene/node.h"

namespace engine {

bool Graphic::HitTest(Vec2 worldPoint) const {
  // Through the node's inverse transform, so rotated and scaled widgets are hit where they are seen.
  return node() && node()->ContainsWorldPoint(worldPoint);
}

}  // namespace engine
