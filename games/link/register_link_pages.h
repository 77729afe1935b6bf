// The components of the colour-link screens around the board: the level select with its level
// cards and checkpoint buttons, and the result panel.
#pragma once

namespace trio {

void RegisterLinkPageComponents();

}  // namespace trio
