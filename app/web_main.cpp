// The game in a browser page. The page hands the options of its address as the command line
// (index.html); the browser calls one frame per display refresh, and each frame advances the
// game by exactly 1/60 s, its store writes committed together when it ends, as on desktop.
// A display refreshing faster than 60 times a second skips callbacks instead of speeding up.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/game_components.h"
#include "app/options.h"
#include "app/save_failure_notice.h"
#include "app/web_devices_setup.h"
#include "app/web_script.h"
#include "app/window_events.h"
#include "app/world_setup.h"
#include "platform/log/dev_log.h"
#include "platform/render/forwarding_renderer.h"
#include "platform/render/texture_cache.h"
#include "platform/scene/runtime.h"
#include "platform/templates/template_loader.h"
#include "platform/time/random_seed.h"
#include "platform/web/web_app_window.h"

namespace trio {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr double kFrameMs = 1000.0 / 60.0;
// A callback this much early still runs a frame: refresh timings jitter by a few milliseconds.
constexpr double kEarlyMs = 4.0;

// A line for the player over the page once the game no longer draws: it ended, or cannot go
// on. The page shows it (Module.trioNotice), else the console has it.
EM_JS(void, TellPage, (const char* text), {
  var line = UTF8ToString(text);
  if (typeof Module['trioNotice'] === 'function') Module['trioNotice'](line);
  else console.warn(line);
});
void TellPlayer(const std::string& text) { TellPage(text.c_str()); }

class WebGame {
 public:
  // False with `error` set when the game cannot start.
  bool Start(const Options& options, std::string& error) {
    frameLimit_ = options.frames;
    engine::RandomSeeds::SetFixedSeed(options.seed);
    InstallCommonServices(world_, "/assets", options.clock, false);
    window_ = engine::WebAppWindow::Open("#canvas", error);
    if (!window_) return false;
    world_.renderer = std::make_unique<engine::ForwardingRenderer>(window_->renderer());
    engine::PersistentStore* store = InstallWebDevices(world_, error);
    if (!store) return false;
    saveFailureNotice_ = std::make_unique<SaveFailureNotice>(*store);
    runtime_ = std::make_unique<engine::Runtime>(world_);
    runtime_->openUrl = [this](const std::string& url) { return window_->OpenUrl(url); };
    {
      engine::FrameWrites startUp(world_.store.get());
      if (!BringUpGame(*runtime_, error)) return false;
    }
    FitCanvasTo(world_, *window_);
    script_ = WebPageScript::Open(options, world_, *runtime_, error);
    if (!script_ && !error.empty()) return false;
    window_->SetUrgentHandler([this] { TakeUrgentEvents(); });
    return true;
  }

  // One display refresh.
  void Refresh() {
    const double now = emscripten_get_now();
    if (now + kEarlyMs < nextDue_) return;
    nextDue_ = std::max(nextDue_ + kFrameMs, now);
    const int frames = script_ ? script_->framesPerRefresh() : 1;
    for (int i = 1; i <= frames && !stopped_; ++i) Frame(i == frames);
  }

 private:
  // `shown`: drawn for the display, else only built (a script playing ahead of the display).
  void Frame(bool shown) {
    const double started = emscripten_get_now();
    inFrame_ = true;
    {
      engine::FrameWrites frameWrites(world_.store.get());
      TakeEvents();
      if (script_ && !script_->BeforeFrame()) {
        inFrame_ = false;
        Stop();
        return;
      }
      if (!runtime_->quitRequested()) {
        runtime_->Frame(kFrameSeconds);
        saveFailureNotice_->Update();
        Draw(shown);
        ++frame_;
      }
    }
    inFrame_ = false;
    frameReport_.FrameDone(*runtime_, emscripten_get_now() - started);
    if (script_) script_->finished();
    if (runtime_->failStatus() != 0) {
      std::fprintf(stderr, "trio: %s\n", runtime_->failMessage().c_str());
      TellPlayer("The game stopped: " + runtime_->failMessage());
      Stop();
    } else if (runtime_->quitRequested() || (frameLimit_ >= 0 && frame_ >= frameLimit_)) {
      engine::FrameWrites quitting(world_.store.get());
      runtime_->NotifyQuit();
      TellPlayer("The game has ended. Reload the page to play again.");
      Stop();
    }
  }

  void TakeEvents() {
    engine::WindowEvent event;
    while (window_->PollEvent(event)) DispatchWindowEvent(event, world_, *runtime_, *window_);
  }

  // A pause arrives when the page is hidden, after which the browser may run no frame for a
  // long time, or never again: it is taken now, its writes committed.
  void TakeUrgentEvents() {
    if (inFrame_ || stopped_) return;
    engine::FrameWrites writes(world_.store.get());
    TakeEvents();
  }

  void Draw(bool shown) {
    engine::Renderer& renderer = *world_.renderer;
    const engine::DrawList& list = runtime_->BuildDrawList(renderer.OutputWidth(), renderer.OutputHeight());
    if (script_ && !script_->FrameBuilt()) return;
    if (!shown) return;
    renderer.BeginFrame(engine::Color{0, 0, 0, 1});
    list.Submit(renderer);
    renderer.EndFrame();
  }

  void Stop() {
    stopped_ = true;
    emscripten_cancel_main_loop();
  }

  engine::World world_;
  std::unique_ptr<engine::WebAppWindow> window_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<SaveFailureNotice> saveFailureNotice_;
  std::unique_ptr<WebPageScript> script_;
  WebFrameReport frameReport_;
  long frameLimit_ = -1;
  long frame_ = 0;
  double nextDue_ = 0;
  bool inFrame_ = false;
  bool stopped_ = false;
};

void RefreshGame(void* game) { static_cast<WebGame*>(game)->Refresh(); }

}  // namespace
}  // namespace trio

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  trio::Options options;
  std::string error;
  if (!trio::ParseOptions(args, options, error)) {
    std::fprintf(stderr, "trio: %s; usage: %s\n", error.c_str(), trio::UsageText().c_str());
    trio::ReportWebRunEnd(2, error);
    trio::TellPlayer("The page's options are wrong: " + error);
    return 2;
  }
  // The browser's console is the developer log.
  engine::DevLog::SetEcho(true);
  // The game lives as long as the page; the browser drives it from here on.
  static trio::WebGame game;
  if (!game.Start(options, error)) {
    std::fprintf(stderr, "trio: %s\n", error.c_str());
    engine::DevLog::Write("start-up failed: " + error);
    trio::ReportWebRunEnd(2, error);
    trio::TellPlayer("The game cannot start: " + error);
    return 2;
  }
  emscripten_set_main_loop_arg(trio::RefreshGame, &game, 0, false);
  return 0;
}
