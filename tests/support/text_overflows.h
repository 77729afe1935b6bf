// The texts of a view that spill out of their boxes, measured with the fonts the world's text
// rasterizer loads: a single line may not be wider than its box, wrapped lines not taller.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/node.h"
#include "platform/widgets/text.h"

namespace trio::testing {

// Each active text below `root` that spills out of its box, with what it shows.
inline std::vector<std::string> Overflows(engine::Node& root, float slack = 0.5f) {
  std::vector<engine::Text*> texts;
  root.GetComponentsInChildren(texts);
  std::vector<std::string> found;
  for (engine::Text* text : texts) {
    if (!text->node()->activeInHierarchy() || text->text().empty()) continue;
    const engine::Vec2 box = text->node()->Size();
    const engine::Vec2 wanted = text->PreferredSize();
    // A line may stand a little above and below its box; wrapped lines must fit in it.
    const bool spills = text->wrap() ? wanted.y > box.y + slack : wanted.x > box.x + slack;
    if (spills)
      found.push_back(text->node()->name() + " \"" + text->text() + "\" needs " + std::to_string(wanted.x) +
                      " x " + std::to_string(wanted.y) + " in " + std::to_string(box.x) + " x " +
                      std::to_string(box.y));
  }
  return found;
}

}  // namespace trio::testing
