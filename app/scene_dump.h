// The `tree` script command: one JSON object per active node of the scene, in tree order,
// with its path from the scene root, centre and size in script coordinates (origin top-left,
// y downwards), the text it shows if any, and the class names of its components.
#pragma once

#include <ostream>

#include "platform/scene/node.h"

namespace trio {

void DumpActiveNodes(const engine::Node& sceneRoot, float canvasHeight, std::ostream& out);

}  // namespace trio
