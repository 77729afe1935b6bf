// The window the frame loop draws into when the game runs on a desktop or a phone: its
// renderer, its size in drawable pixels and the events that reach the game (one tracked
// pointer, the back key, the application's pause, focus and quit notices, size changes).
#pragma once

#include <memory>
#include <string>

#include "platform/geometry.h"
#include "platform/render/renderer.h"

namespace engine {

struct WindowEvent {
  enum class Type {
    PointerDown,
    PointerMove,
    PointerUp,
    Back,
    Quit,
    Pause,
    Resume,
    FocusLost,
    FocusGained,
    Resized
  };
  Type type = Type::Quit;
  // Pointer events: the position in drawable pixels (the renderer's output), y down.
  // Resized: the new drawable size.
  Vec2 pixel;
};

class AppWindow {
 public:
  virtual ~AppWindow() = default;
  // The next pending event; false when there is none this frame.
  virtual bool PollEvent(WindowEvent& out) = 0;
  virtual Renderer& renderer() = 0;
  // The drawable area in pixels (larger than the window's size on high-DPI screens).
  virtual int PixelWidth() const = 0;
  virtual int PixelHeight() const = 0;
  // Opens an http or https address in the system's browser; anything else is refused.
  virtual bool OpenUrl(const std::string& url) = 0;
  virtual void SetTitle(const std::string& title) = 0;
};

// A resizable portrait window of `width` x `height` pixels (smaller when the display cannot
// hold it). Null with `error` set when no window or renderer can be made.
std::unique_ptr<AppWindow> CreateSdlAppWindow(const std::string& title, int width, int height,
                                              std::string& error);

}  // namespace engine
