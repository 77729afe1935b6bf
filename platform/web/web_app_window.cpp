/*
 * Connects a page's canvas to the game's window interface. Open creates the renderer, then gives
 * the page a raw pointer to the window. Page events come back through trio_web_window_event to
 * Receive, wait in pending_ and leave through PollEvent, oldest first.
 */
#include "platform/web/web_app_window.h"

#include <emscripten.h>

#include "platform/log/dev_log.h"
#include "platform/sdl/web_url.h"
#include "platform/web/webgl_renderer.h"

// The page's side, in web_app_window.js.
extern "C" {
int trio_web_window_open(engine::WebAppWindow* window, const char* canvasSelector);
void trio_web_window_close();
void trio_web_open_url(const char* url);
void trio_web_set_title(const char* title);

EMSCRIPTEN_KEEPALIVE void trio_web_window_event(engine::WebAppWindow* window, int type, float x, float y) {
  if (window) window->Receive(type, x, y);
}
}

namespace engine {

std::unique_ptr<WebAppWindow> WebAppWindow::Open(const std::string& canvasSelector, std::string& error) {
  std::unique_ptr<WebAppWindow> window(new WebAppWindow());
  window->renderer_ = WebGlRenderer::Create(canvasSelector, error);
  if (!window->renderer_) return nullptr;
  // Both failure returns destroy the window, so trio_web_window_close also runs when the page's
  // side never opened.
  if (!trio_web_window_open(window.get(), canvasSelector.c_str())) {
    error = "no canvas \"" + canvasSelector + "\" on the page";
    return nullptr;
  }
  return window;
}

WebAppWindow::~WebAppWindow() {
  trio_web_window_close();
  renderer_.reset();
}

void WebAppWindow::Receive(int type, float x, float y) {
  using T = WindowEvent::Type;
  // Checked before the cast, and it relies on PointerDown being the first type and Resized the
  // last.
  if (type < static_cast<int>(T::PointerDown) || type > static_cast<int>(T::Resized)) return;
  const T kind = static_cast<T>(type);
  pending_.push_back({kind, {x, y}});
  // Comes after the push, so a handler that polls finds this event in the queue.
  if (urgent_ && (kind == T::Pause || kind == T::Quit)) urgent_();
}

bool WebAppWindow::PollEvent(WindowEvent& out) {
  if (pending_.empty()) return false;
  out = pending_.front();
  pending_.pop_front();
  return true;
}

Renderer& WebAppWindow::renderer() { return *renderer_; }
int WebAppWindow::PixelWidth() const { return renderer_->OutputWidth(); }
int WebAppWindow::PixelHeight() const { return renderer_->OutputHeight(); }

bool WebAppWindow::OpenUrl(const std::string& url) {
  if (!IsWebUrl(url)) {
    DevLog::Write("window: refused to open \"" + url + "\": not a web address");
    return false;
  }
  trio_web_open_url(url.c_str());
  return true;
}

void WebAppWindow::SetTitle(const std::string& title) { trio_web_set_title(title.c_str()); }

}  // namespace engine
