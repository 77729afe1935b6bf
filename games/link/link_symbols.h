// The player's choice to see a letter on every end point and path piece, so that colour is never
// the only cue of which cells belong together.
#pragma once

#include <string>

namespace trio {

class LinkSymbols {
 public:
  // The stored choice; a value outside 0 and 1 counts as off, with one log line.
  static bool IsOn();
  static void SetOn(bool on);
  // "A" for colour 1 up to "K" for colour 11; empty for no colour or one beyond the letters.
  static std::string Letter(int color);
};

}  // namespace trio
