// Switching a localised text widget to another text id at run time.
#pragma once

#include <string>

namespace engine {
class Node;
}

namespace trio {

// Shows text `id` on the text widget of `node` from now on, in the current language and again
// after every language change. Every localiser on the node hears of it: the one a template
// text gets implicitly may stand aside for the template's own, and whichever draws must draw
// this id. Without a localiser the text is looked up once.
void ShowTextId(engine::Node* node, const std::string& id);

}  // namespace trio
