// Assembles the world for one run of the game (store, clock, assets, audio, window or
// offscreen drawing), brings the game up and runs the frame loop until it ends.
#pragma once

#include <string>

#include "app/options.h"

namespace trio {

// Runs the game; returns the process exit status (0 normal end, 2 start-up failed, 1 a
// script failed) and writes the reason of a failure as one line to standard error.
int RunGame(const Options& options, const std::string& executablePath);

}  // namespace trio
