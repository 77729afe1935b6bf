// Turns SDL's events into the few the game cares about: one tracked pointer (the left mouse
// button or the first finger), the back key, quit, pause and resume, focus and size changes.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/app_window.h"

union SDL_Event;

namespace engine {

// The window's size in SDL's window coordinates and in drawable pixels; they differ on
// high-DPI screens.
struct SdlWindowMetrics {
  int windowWidth = 0;
  int windowHeight = 0;
  int pixelWidth = 0;
  int pixelHeight = 0;
};

class SdlEventTranslator {
 public:
  // Window events of other windows than `windowId` are ignored (0: accept any window).
  explicit SdlEventTranslator(uint32_t windowId = 0) : windowId_(windowId) {}

  // Appends what `event` means to the game (often nothing).
  void Translate(const SDL_Event& event, const SdlWindowMetrics& metrics, std::deque<WindowEvent>& out);

 private:
  enum class Tracking { None, Mouse, Finger };

  void Press(Tracking by, Vec2 pixel, std::deque<WindowEvent>& out);
  void Release(Vec2 pixel, std::deque<WindowEvent>& out);
  // A press that can no longer end normally (focus or the foreground lost) ends where the
  // pointer was last seen, so no drag stays stuck.
  void CancelPress(std::deque<WindowEvent>& out);
  void Pause(std::deque<WindowEvent>& out);
  void Resume(std::deque<WindowEvent>& out);
  bool OurWindow(uint32_t id) const { return windowId_ == 0 || id == windowId_; }

  uint32_t windowId_;
  Tracking tracking_ = Tracking::None;
  int64_t fingerId_ = 0;
  Vec2 lastPixel_;
  bool paused_ = false;
};

}  // namespace engine
