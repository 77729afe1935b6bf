// The number-merge game as the screens around it see it.
#pragma once

namespace trio {

// Registers the number-merge game's module (game id 1).
void RegisterMergeModule();

}  // namespace trio
