// Registers the game's own component classes with the template loader, next to the engine's
// widgets, so screen templates can name them ("Splash", "MainScene", "AudioManager", ...).
#pragma once

namespace trio {

void RegisterGameComponents();

}  // namespace trio
