// The game's window in a browser page: a canvas filling its part of the page, drawn with
// WebGL, and the page's events as the game knows them. Mouse, pen and finger are one tracked
// pointer (the first to press, until it lifts); Escape and the browser's back gesture are the
// back key; a hidden page pauses the game and a shown one resumes it; a canvas that changes
// size is resized to its displayed size in device pixels.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/app_window.h"

namespace engine {

class WebGlRenderer;

class WebAppWindow final : public AppWindow {
 public:
  // The canvas is found by a CSS selector ("#canvas"). Null with `error` set when it is missing
  // or WebGL cannot draw into it.
  static std::unique_ptr<WebAppWindow> Open(const std::string& canvasSelector, std::string& error);
  ~WebAppWindow() override;
  WebAppWindow(const WebAppWindow&) = delete;
  WebAppWindow& operator=(const WebAppWindow&) = delete;

  bool PollEvent(WindowEvent& out) override;
  Renderer& renderer() override;
  int PixelWidth() const override;
  int PixelHeight() const override;
  bool OpenUrl(const std::string& url) override;
  void SetTitle(const std::string& title) override;

  // A browser runs no frames in a hidden page, so a pause (or quit) cannot wait for the next
  // one: `handler` is called as soon as one arrives, to take the waiting events at once.
  void SetUrgentHandler(std::function<void()> handler) { urgent_ = std::move(handler); }

  // From the page's side (web_app_window.js): one event, `type` a WindowEvent::Type.
  void Receive(int type, float x, float y);

 private:
  WebAppWindow() = default;

  std::unique_ptr<WebGlRenderer> renderer_;
  std::deque<WindowEvent> pending_;
  std::function<void()> urgent_;
};

}  // namespace engine
