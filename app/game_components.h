// Registers the game's own component classes with the template loader, next to the engine's
// widgets, so screen templates can name them ("Splash", "MainScene", "AudioManager", ...).
#pragma once

#include <string>

namespace trio {

void RegisterGameComponents();

}  // namespace trio

namespace engine {
class Runtime;
}

namespace trio {

// Registers the components and the two scenes, creates the start-up component (which runs the
// start-up sequence) and shows the splash. False with `error` when start-up cannot go on.
bool BringUpGame(engine::Runtime& runtime, std::string& error);

}  // namespace trio
