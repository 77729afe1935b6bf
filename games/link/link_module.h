// The colour-link puzzle as the screens around it see it.
#pragma once

namespace trio {

// Registers the colour-link puzzle's module (game id 3).
void RegisterLinkModule();

}  // namespace trio
