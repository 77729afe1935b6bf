// SDL in tests never needs a display or a sound card.
#pragma once

#include <cstdlib>

namespace engine {

inline void UseHeadlessSdl() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace engine
