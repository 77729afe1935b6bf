// The start-up sequence of the game, in its fixed order, run once per process when the
// start-up component is created. Every screen relies on it having run.
#pragma once

#include <string>

namespace trio {

struct StartupResult {
  bool ok = true;
  std::string error;  // one line naming what failed, when !ok
};

StartupResult RunStartupSequence();

// Steps 1 and 2 alone: target frame rate and single touch.
void ApplyGameConfig();

}  // namespace trio
