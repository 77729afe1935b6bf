// What a page run tells the page, and through it the driver that opened it (a browser journey):
// the script of `?script=` played by the same player as the desktop's, one frame every 1/60 s,
// with its shots and trees handed to the page; the end of the run; and each frame's work time
// and the scene on show, for the load and frame figures. web/journey.js is the page's side.
#pragma once

#include <memory>
#include <string>

#include "app/options.h"
#include "app/script_host.h"
#include "app/script_player.h"

namespace trio {

class WebPageScript {
 public:
  // The script the options name, whose text the page fetched before start; nullptr when the
  // options name none, nullptr with `error` when it does not parse or never came.
  static std::unique_ptr<WebPageScript> Open(const Options& options, engine::World& world,
                                             engine::Runtime& runtime, std::string& error);
  WebPageScript(std::unique_ptr<ScriptPlayer> player, engine::World& world, engine::Runtime& runtime);
  ~WebPageScript();

  // This frame's input, before the frame; false when a command failed (the page is told).
  bool BeforeFrame();
  // After each frame's draw list is built, whether or not it is drawn: a shot asked before the
  // first frame was built. False when it failed.
  bool FrameBuilt();
  // How many frames a display refresh runs while the script plays (the page's `fast`, 1 when
  // it gives none): frames are not drawn but the last of them, so a script plays faster than
  // the display; every frame still advances exactly 1/60 s, and a shot draws the frame it reads.
  int framesPerRefresh() const { return ended_ ? 1 : framesPerRefresh_; }
  // Every command has run (the page is told once).
  bool finished();

 private:
  class Host;
  std::unique_ptr<ScriptPlayer> player_;
  std::unique_ptr<Host> host_;
  bool ended_ = false;
  int framesPerRefresh_ = 1;
};

// The end of the page's run: 0 a normal end, 1 a failed script, 2 a start-up that could not go
// on, with its one line.
void ReportWebRunEnd(int status, const std::string& line);

// After each frame: how long its work took (update, drawing, the store's writes) and which
// scene shows, told to the page when it changes.
class WebFrameReport {
 public:
  void FrameDone(const engine::Runtime& runtime, double workMilliseconds);

 private:
  std::string scene_;
};

}  // namespace trio
