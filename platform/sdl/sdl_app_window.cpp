// The game's window on SDL: created portrait and resizable, high-DPI aware, with its
// renderer and the translation of SDL's events.
#include <SDL2/SDL.h>

#include <algorithm>
#include <deque>

#include "platform/app_window.h"
#include "platform/log/dev_log.h"
#include "platform/sdl/sdl_context.h"
#include "platform/sdl/sdl_event_translator.h"
#include "platform/sdl/sdl_window_renderer.h"
#include "platform/sdl/web_url.h"

namespace engine {

namespace {

// Leaves room for the title bar and the desktop's panels when the display is small.
constexpr float kDisplayShare = 0.9f;
constexpr int kMinWidth = 180;
constexpr int kMinHeight = 320;

class SdlAppWindow final : public AppWindow {
 public:
  SdlAppWindow(SdlLease video, SDL_Window* window)
      : video_(std::move(video)), window_(window), translator_(SDL_GetWindowID(window)) {}
  ~SdlAppWindow() override {
    renderer_.reset();  // its textures and the renderer go before the window
    SDL_DestroyWindow(window_);
  }
  SdlAppWindow(const SdlAppWindow&) = delete;
  SdlAppWindow& operator=(const SdlAppWindow&) = delete;

  bool Init(std::string& error) {
    renderer_ = SdlWindowRenderer::Create(window_, error);
    return renderer_ != nullptr;
  }

  bool PollEvent(WindowEvent& out) override {
    SDL_Event event;
    while (pending_.empty() && SDL_PollEvent(&event)) translator_.Translate(event, Metrics(), pending_);
    if (pending_.empty()) return false;
    out = pending_.front();
    pending_.pop_front();
    return true;
  }

  Renderer& renderer() override { return *renderer_; }
  int PixelWidth() const override { return renderer_->OutputWidth(); }
  int PixelHeight() const override { return renderer_->OutputHeight(); }

  bool OpenUrl(const std::string& url) override {
    if (!IsWebUrl(url)) {
      DevLog::Write("window: refused to open \"" + url + "\": not a web address");
      return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
      DevLog::Write("window: cannot open " + url + ": " + SDL_GetError());
      return false;
    }
    return true;
  }

  void SetTitle(const std::string& title) override { SDL_SetWindowTitle(window_, title.c_str()); }

 private:
  SdlWindowMetrics Metrics() const {
    SdlWindowMetrics m;
    SDL_GetWindowSize(window_, &m.windowWidth, &m.windowHeight);
    m.pixelWidth = renderer_->OutputWidth();
    m.pixelHeight = renderer_->OutputHeight();
    return m;
  }

  SdlLease video_;
  SDL_Window* window_;
  std::unique_ptr<SdlWindowRenderer> renderer_;
  SdlEventTranslator translator_;
  std::deque<WindowEvent> pending_;
};

// Scales the asked size down, keeping its shape, until it fits the display's usable area.
void FitToDisplay(int& width, int& height) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  const float scale =
      std::min({1.0f, kDisplayShare * static_cast<float>(usable.w) / static_cast<float>(width),
                kDisplayShare * static_cast<float>(usable.h) / static_cast<float>(height)});
  width = std::max(kMinWidth, static_cast<int>(static_cast<float>(width) * scale));
  height = std::max(kMinHeight, static_cast<int>(static_cast<float>(height) * scale));
}

}  // namespace

std::unique_ptr<AppWindow> CreateSdlAppWindow(const std::string& title, int width, int height,
                                              std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "window size " + std::to_string(width) + "x" + std::to_string(height) + " is not positive";
    return nullptr;
  }
  // The phone's back key comes as a key event instead of closing the activity, and the
  // game stays portrait.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  SdlLease video = SdlLease::Acquire(SdlService::Video, error);
  if (!video.held()) {
    error = "cannot start video: " + error;
    return nullptr;
  }
  FitToDisplay(width, height);
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    error = std::string("cannot create the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, kMinWidth, kMinHeight);
  auto app = std::make_unique<SdlAppWindow>(std::move(video), window);
  if (!app->Init(error)) return nullptr;
  return app;
}

}  // namespace engine
