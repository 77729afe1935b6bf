// The column-drop game as the screens around it see it.
#pragma once

namespace trio {

// Registers the column-drop game's module (game id 2).
void RegisterDropModule();

}  // namespace trio
