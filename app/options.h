// The command line of build/trio.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/time/clock.h"

namespace trio {

struct Options {
  std::string dataDir;    // empty = the user's data directory
  std::string assetsDir;  // empty = beside the executable, else the source tree's
  bool headless = false;
  long frames = -1;  // -1 = until quit
  std::optional<engine::LocalDateTime> clock;
  std::optional<unsigned> seed;
  std::string scriptFile;
  bool verbose = false;
};

// Parses argv; false with `error` set (one line) for an unknown option or a bad value.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
// The options on one line.
std::string UsageText();

}  // namespace trio
