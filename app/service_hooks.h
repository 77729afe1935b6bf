// Ties the lower layers to the services and screens above them: the play-time tracker's frame
// and day-change steps, the level count of the achievements, the video offers of the dialogs,
// the sign-in opener and the three games' modules. Run by the start-up and by a fresh world.
#pragma once

namespace trio {

// Replaces whatever was registered before, so running it twice registers everything once.
void RegisterServiceHooks();

}  // namespace trio
