/*
 * Parses a script's text into a list of commands, one line at a time: cut the comment, split into
 * words, then let the first word choose the checks and the fields to fill. Nothing is executed
 * here. Parsing stops at the first bad line, and the commands before it are still in `out`.
 */
#include "app/script.h"

#include <cmath>
#include <sstream>

#include "platform/float_text.h"

namespace trio {

namespace {

// A wait or a drag becomes one frame (a drag one step) per 1/60 s; beyond an hour a script means
// a mistake, not a run, and would fill memory with steps.
constexpr float kMaxSeconds = 3600.0f;

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Refusing infinities and NaN here lets the range checks below rely on plain comparisons, which a
// NaN would slip through.
bool Number(const std::string& text, float& out) {
  return engine::ParseFloatText(text, out) && std::isfinite(out);
}

}  // namespace

bool ParseScript(std::string_view text, std::string_view fileName, std::vector<ScriptCommand>& out,
                 std::string& error) {
  out.clear();
  int lineNo = 0;
  size_t pos = 0;
  // The last line sets the position to size + 1, which ends the loop. For "a\nb" (size 3) the
  // positions are 0, 2 and 4. An empty text still makes one pass, over one blank line.
  while (pos <= text.size()) {
    const size_t nl = text.find('\n', pos);
    std::string_view line =
        text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    // The cut is made at the first '#' wherever it stands, so a node path or file name cannot
    // contain one.
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const std::vector<std::string> w = Words(line);
    // Blank and comment lines have been counted already, which keeps the numbers in error messages
    // true to the file.
    if (w.empty()) continue;

    auto fail = [&](const std::string& why) {
      error = std::string(fileName) + ":" + std::to_string(lineNo) + ": " + why;
      return false;
    };
    auto numbers = [&](size_t first, size_t count, float* dst) {
      // The word count must match exactly, so surplus words are an error and not ignored.
      if (w.size() != first + count) return false;
      for (size_t i = 0; i < count; ++i)
        if (!Number(w[first + i], dst[i])) return false;
      return true;
    };

    ScriptCommand cmd;
    cmd.line = lineNo;
    const std::string& verb = w[0];
    auto tooLong = [&] {
      return verb + " lasts at most " + std::to_string(static_cast<int>(kMaxSeconds)) + " seconds";
    };
    // Five is the most numbers a command takes (drag). A slot is read only after `numbers` has
    // succeeded and filled it.
    float v[5];
    if (verb == "wait") {
      if (!numbers(1, 1, v) || v[0] < 0) return fail("wait needs a number of seconds");
      if (v[0] > kMaxSeconds) return fail(tooLong());
      cmd.kind = ScriptCommand::Kind::Wait;
      cmd.seconds = v[0];
    } else if (verb == "tap") {
      // The number of words decides: "tap 100 200" is a point, while "tap 100" is a node called
      // 100. A path with a space in it splits into more words and cannot be tapped.
      if (w.size() == 2) {
        cmd.kind = ScriptCommand::Kind::TapNode;
        cmd.argument = w[1];
      } else if (numbers(1, 2, v)) {
        cmd.kind = ScriptCommand::Kind::Tap;
        cmd.from = {v[0], v[1]};
      } else {
        return fail("tap needs x y or a node path");
      }
    } else if (verb == "drag") {
      if (!numbers(1, 5, v) || v[4] < 0) return fail("drag needs x1 y1 x2 y2 seconds");
      if (v[4] > kMaxSeconds) return fail(tooLong());
      cmd.kind = ScriptCommand::Kind::Drag;
      cmd.from = {v[0], v[1]};
      cmd.to = {v[2], v[3]};
      cmd.seconds = v[4];
    } else if (verb == "down" || verb == "move" || verb == "up") {
      if (!numbers(1, 2, v)) return fail(verb + " needs x y");
      cmd.kind = verb == "down"   ? ScriptCommand::Kind::Down
                 : verb == "move" ? ScriptCommand::Kind::Move
                                  : ScriptCommand::Kind::Up;
      cmd.from = {v[0], v[1]};
    } else if (verb == "back" || verb == "quit") {
      if (w.size() != 1) return fail(verb + " takes no arguments");
      cmd.kind = verb == "back" ? ScriptCommand::Kind::Back : ScriptCommand::Kind::Quit;
    } else if (verb == "shot" || verb == "tree") {
      if (w.size() != 2) return fail(verb + " needs a file name");
      cmd.kind = verb == "shot" ? ScriptCommand::Kind::Shot : ScriptCommand::Kind::Tree;
      cmd.argument = w[1];
    } else {
      return fail("unknown command \"" + verb + "\"");
    }
    out.push_back(std::move(cmd));
  }
  return true;
}

}  // namespace trio
