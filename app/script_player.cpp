/*
 * Turns parsed script commands into host calls spread over frames. LoadScript builds the player;
 * BeforeFrame, called once per frame, first counts down a wait, then plays queued steps, and only
 * when both are used up passes the next command to Begin. Begin acts on the host at once or fills
 * framesToWait_ or steps_ for the loop to spend.
 */
#include "app/script_player.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace trio {

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, std::string fileName, float frameSeconds)
    : commands_(std::move(commands)), fileName_(std::move(fileName)), frameSeconds_(frameSeconds) {}

void ScriptPlayer::Run(const Step& step, ScriptHost& host) {
  switch (step.kind) {
    case Step::Kind::Down: host.PointerDown(step.point); break;
    case Step::Kind::Move: host.PointerMove(step.point); break;
    case Step::Kind::Up: host.PointerUp(step.point); break;
    case Step::Kind::None: break;
  }
}

// A command that leaves neither a wait nor steps, such as a shot, lets the loop go on, so several
// can run before one frame.
bool ScriptPlayer::BeforeFrame(ScriptHost& host, std::string& error) {
  for (;;) {
    if (framesToWait_ > 0) {
      --framesToWait_;
      return true;
    }
    if (stepIndex_ < steps_.size()) {
      Run(steps_[stepIndex_++], host);
      return true;  // each step gets its own frame
    }
    // Cleared one call after the last step, so finished() stays false until that step's frame has
    // had its turn.
    steps_.clear();
    stepIndex_ = 0;
    if (next_ >= commands_.size()) return true;
    if (!Begin(commands_[next_++], host, error)) return false;
  }
}

bool ScriptPlayer::Begin(const ScriptCommand& cmd, ScriptHost& host, std::string& error) {
  using K = ScriptCommand::Kind;
  auto where = [&] { return fileName_ + ":" + std::to_string(cmd.line) + ": "; };
  switch (cmd.kind) {
    case K::Wait:
      // At 1/60 s a frame, 0.5 s gives 30 frames, the first spent in this same call; under half a
      // frame gives 0 and the next command starts at once.
      framesToWait_ = std::lround(cmd.seconds / frameSeconds_);
      return true;
    case K::Tap:
      steps_ = {{Step::Kind::Down, cmd.from}, {Step::Kind::Up, cmd.from}};
      return true;
    case K::TapNode: {
      engine::Vec2 c;
      if (!host.NodeCentre(cmd.argument, c)) {
        error = where() + "no active node at \"" + cmd.argument + "\"";
        return false;
      }
      steps_ = {{Step::Kind::Down, c}, {Step::Kind::Up, c}};
      return true;
    }
    case K::Drag: {
      steps_.push_back({Step::Kind::Down, cmd.from});
      // At least one move, so t never divides by zero and the drag reaches its end. At 1/60 s, 0.5
      // s gives 30 moves, 32 frames with press and release.
      const long n = std::max(1L, std::lround(cmd.seconds / frameSeconds_));
      for (long i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        steps_.push_back({Step::Kind::Move, cmd.from + (cmd.to - cmd.from) * t});
      }
      steps_.push_back({Step::Kind::Up, cmd.to});
      return true;
    }
    case K::Down: steps_ = {{Step::Kind::Down, cmd.from}}; return true;
    case K::Move: steps_ = {{Step::Kind::Move, cmd.from}}; return true;
    case K::Up: steps_ = {{Step::Kind::Up, cmd.from}}; return true;
    case K::Back:
      host.BackKey();
      steps_ = {{Step::Kind::None, {}}};  // the screens see the key during the next frame
      return true;
    case K::Shot:
      if (!host.Screenshot(cmd.argument, error)) {
        error = where() + error;
        return false;
      }
      return true;
    case K::Tree:
      if (!host.WriteTree(cmd.argument, error)) {
        error = where() + error;
        return false;
      }
      return true;
    case K::Quit:
      host.Quit();
      framesToWait_ = 0;
      // Skips the remaining commands, so BeforeFrame returns true right after this.
      next_ = commands_.size();
      return true;
  }
  return true;
}

std::unique_ptr<ScriptPlayer> LoadScript(const std::string& file, float frameSeconds, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file + ": cannot read the script";
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::vector<ScriptCommand> commands;
  if (!ParseScript(text.str(), file, commands, error)) return nullptr;
  return std::make_unique<ScriptPlayer>(std::move(commands), file, frameSeconds);
}

}  // namespace trio
