// Plays a parsed script against a running game, one frame at a time: before each frame the
// app asks for this frame's input; commands that take time (wait, tap, drag) spread over frames.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/script.h"
#include "platform/geometry.h"

namespace trio {

// What the player needs from the app.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual void PointerDown(engine::Vec2 scriptPoint) = 0;
  virtual void PointerMove(engine::Vec2 scriptPoint) = 0;
  virtual void PointerUp(engine::Vec2 scriptPoint) = 0;
  virtual void BackKey() = 0;
  // Centre of the active node at `path` in script coordinates; false when there is none.
  virtual bool NodeCentre(const std::string& path, engine::Vec2& out) = 0;
  virtual bool Screenshot(const std::string& file, std::string& error) = 0;
  virtual bool WriteTree(const std::string& file, std::string& error) = 0;
  virtual void Quit() = 0;
};

class ScriptPlayer {
 public:
  ScriptPlayer(std::vector<ScriptCommand> commands, std::string fileName, float frameSeconds);
  // Runs the commands due before the next frame. False (with `error`) when a command failed.
  bool BeforeFrame(ScriptHost& host, std::string& error);
  bool finished() const { return next_ >= commands_.size() && framesToWait_ == 0 && steps_.empty(); }

 private:
  struct Step {  // one frame's input of a command that spans frames
    enum class Kind { Down, Move, Up, None } kind;
    engine::Vec2 point;
  };
  bool Begin(const ScriptCommand& cmd, ScriptHost& host, std::string& error);
  void Run(const Step& step, ScriptHost& host);

  std::vector<ScriptCommand> commands_;
  std::string fileName_;
  float frameSeconds_;
  size_t next_ = 0;
  long framesToWait_ = 0;
  std::vector<Step> steps_;  // pending per-frame steps, front first
  size_t stepIndex_ = 0;
};

// The script in `file`, read and parsed; nullptr with `error` (one line naming the file) when
// it cannot be read or a line is wrong.
std::unique_ptr<ScriptPlayer> LoadScript(const std::string& file, float frameSeconds, std::string& error);

}  // namespace trio
