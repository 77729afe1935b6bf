// Scripted input for headless and windowed runs: one command a line, '#' starts a comment.
// Coordinates are design-canvas units with the origin at the top-left corner, y downwards.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

namespace trio {

struct ScriptCommand {
  enum class Kind { Wait, Tap, TapNode, Drag, Down, Move, Up, Back, Shot, Tree, Quit };
  Kind kind = Kind::Wait;
  int line = 0;
  float seconds = 0;       // wait, drag
  engine::Vec2 from;       // tap, down, move, up, drag start
  engine::Vec2 to;         // drag end
  std::string argument;    // node path (tap), file (shot, tree)
};

// Parses the whole script; false with `error` ("script.txt:3: ...") on the first bad line.
bool ParseScript(std::string_view text, std::string_view fileName, std::vector<ScriptCommand>& out,
                 std::string& error);

}  // namespace trio
