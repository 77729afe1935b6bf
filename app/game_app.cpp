#include "app/game_app.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "app/game_components.h"
#include "app/save_failure_notice.h"
#include "app/script_host.h"
#include "app/window_events.h"
#include "app/world_setup.h"
#include "platform/app_window.h"
#include "platform/audio/sdl_mixer_audio.h"
#include "platform/audio/silent_audio.h"
#include "platform/input/input_router.h"
#include "platform/log/dev_log.h"
#include "platform/render/forwarding_renderer.h"
#include "platform/render/png_writer.h"
#include "platform/render/texture_cache.h"
#include "platform/scene/runtime.h"
#include "platform/store/sqlite_store.h"
#include "platform/templates/template_loader.h"
#include "platform/time/random_seed.h"

namespace trio {

namespace fs = std::filesystem;

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/trio";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/trio";
  return "trio-data";
}

std::string DefaultAssetsDir(const std::string& executablePath) {
  std::error_code ec;
  const fs::path beside = fs::absolute(fs::path(executablePath), ec).parent_path() / "assets";
  if (!ec && fs::is_directory(beside / "Config", ec)) return beside.string();
  return TRIO_SOURCE_ASSETS;
}

// Tests fill the store on demand: save.db may not grow past this many pages (see README).
void ApplyTestPageLimit(engine::SqliteStore& store) {
  const char* pages = std::getenv("TRIO_TEST_STORE_PAGES");
  if (!pages || !*pages) return;
  store.SetPageLimit(std::atoi(pages));
  engine::DevLog::Write(std::string("store: limited to ") + pages + " pages (TRIO_TEST_STORE_PAGES)");
}

// Writes that no commit could save are lost with the process: say so, and end with status 3.
int ReportUnsaved(engine::SqliteStore& store, const std::string& dbPath, int status) {
  store.CommitFrameWrites();  // one last try
  if (!store.HasUnsavedWrites()) return status;
  const std::string line = dbPath + ": the latest progress was not saved (" + store.saveError() + ")";
  std::fprintf(stderr, "trio: %s\n", line.c_str());
  engine::DevLog::Write(line);
  return status == 0 ? 3 : status;
}

int FailStartup(const std::string& line) {
  std::fprintf(stderr, "trio: %s\n", line.c_str());
  engine::DevLog::Write("start-up failed: " + line);
  return 2;
}

// The desktop's script host: shots and trees are files, their folders made on the way.
class Host : public WorldScriptHost {
 public:
  using WorldScriptHost::WorldScriptHost;

 protected:
  bool SaveShot(const engine::Bitmap& frame, const std::string& file, std::string& error) override {
    return engine::WritePng(frame, file, error);
  }
  bool SaveText(const std::string& text, const std::string& file, std::string& error) override {
    std::ofstream out(file, std::ios::trunc | std::ios::binary);
    if (!out || !(out << text) || !out.flush()) {
      error = "cannot write " + file;
      return false;
    }
    return true;
  }
  bool AcceptsFile(const std::string& file, std::string& error) override {
    std::error_code ec;
    const fs::path parent = fs::path(file).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) {
      error = "cannot create " + parent.string() + ": " + ec.message();
      return false;
    }
    return true;
  }
};

// Draws and shows one frame, taking a pending screenshot on the way; false (reported on
// standard error) when the screenshot could not be written. Headless, the frame is only built:
// software rasterising of every frame would cost tens of milliseconds that nobody looks at,
// so a shot rasterises the frame it reads (Host::Screenshot).
bool DrawFrame(engine::Runtime& runtime, engine::Renderer& renderer, Host& host, bool headless) {
  const engine::DrawList& list = runtime.BuildDrawList(renderer.OutputWidth(), renderer.OutputHeight());
  if (headless && !host.hasPendingShot()) {
    host.MarkDrawn();
    return true;
  }
  renderer.BeginFrame(engine::Color{0, 0, 0, 1});
  list.Submit(renderer);
  std::string error;
  const bool shot = host.CapturePending(renderer, error);
  renderer.EndFrame();
  host.MarkDrawn();
  if (!shot) std::fprintf(stderr, "trio: %s\n", error.empty() ? "screenshot failed" : error.c_str());
  return shot;
}

}  // namespace

int RunGame(const Options& options, const std::string& executablePath) {
  const std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) return FailStartup(dataDir + ": cannot create the data directory: " + ec.message());
  engine::DevLog::SetEcho(options.verbose);
  const bool devLogOpen = engine::DevLog::OpenFile(dataDir + "/dev.log");
  engine::RandomSeeds::SetFixedSeed(options.seed);

  engine::World world;
  InstallCommonServices(world,
                        options.assetsDir.empty() ? DefaultAssetsDir(executablePath) : options.assetsDir,
                        options.clock, options.headless);
  InstallDesktopRasterizers(world);

  std::string error;
  const std::string dbPath = dataDir + "/save.db";
  std::unique_ptr<engine::SqliteStore> opened = engine::SqliteStore::Open(dbPath, error);
  // A folder that cannot take the store cannot take the log either: one line says it all.
  if (!opened) return FailStartup(dbPath + ": " + error);
  if (!devLogOpen)
    std::fprintf(stderr, "trio: %s/dev.log cannot be written; the developer log stays off\n",
                 dataDir.c_str());
  engine::SqliteStore& disk = *opened;
  world.store = std::move(opened);
  ApplyTestPageLimit(disk);
  SaveFailureNotice saveFailureNotice(disk);

  std::unique_ptr<engine::AppWindow> window;
  if (options.headless) {
    if (!InstallHeadlessDevices(world, error)) return FailStartup("offscreen renderer: " + error);
  } else {
    window = engine::CreateSdlAppWindow("Trio", 405, 720, error);
    if (!window) return FailStartup("window: " + error);
    world.renderer = std::make_unique<engine::ForwardingRenderer>(window->renderer());
    world.audio = engine::CreateSdlMixerAudio(*world.resources, error);
    if (!world.audio) {
      engine::DevLog::Write("no audio device, playing silently: " + error);
      world.audio = std::make_unique<engine::SilentAudio>(*world.resources);
    }
  }

  int status = 0;
  {
    engine::Runtime runtime(world);
    if (window) runtime.openUrl = [&window](const std::string& url) { return window->OpenUrl(url); };
    {
      // Start-up's writes reach the file together, like a frame's.
      engine::FrameWrites startUp(world.store.get());
      if (!BringUpGame(runtime, error)) return FailStartup(error);
    }

    std::unique_ptr<ScriptPlayer> script;
    if (!options.scriptFile.empty()) {
      script = LoadScript(options.scriptFile, kHeadlessFrame, error);
      if (!script) return FailStartup(error);
    }

    Host host(world, runtime, window ? nullptr : world.renderer.get());
    engine::Renderer& renderer = *world.renderer;
    if (window) FitCanvasTo(world, *window);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    long frame = 0;
    while (!runtime.quitRequested() && (options.frames < 0 || frame < options.frames)) {
      // Everything one frame stores (touches, the frame's updates) is committed together when
      // the frame ends: durable by the end of the frame, at one commit instead of dozens.
      engine::FrameWrites frameWrites(world.store.get());
      if (window) {
        engine::WindowEvent ev;
        while (window->PollEvent(ev)) DispatchWindowEvent(ev, world, runtime, *window);
        if (runtime.quitRequested()) break;
      }
      if (script) {
        if (!script->BeforeFrame(host, error)) {
          std::fprintf(stderr, "trio: %s\n", error.c_str());
          status = 1;
          break;
        }
        // A window's shot is read while a frame is drawn: one asked before anything was drawn,
        // or just before the script quits, draws the frame as it is now.
        if (host.hasPendingShot() && (frame == 0 || runtime.quitRequested()) &&
            !DrawFrame(runtime, renderer, host, !window)) {
          status = 1;
          break;
        }
        if (runtime.quitRequested()) break;
      }

      float dt = kHeadlessFrame;
      if (window) {
        const auto now = Clock::now();
        dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
        last = now;
      }
      runtime.Frame(dt);
      saveFailureNotice.Update();
      if (!DrawFrame(runtime, renderer, host, !window)) {
        status = 1;
        break;
      }
      ++frame;
      if (runtime.failStatus() != 0) break;
      if (!window && script && script->finished() && options.frames < 0) break;
      if (window) {
        // vsync paces most displays; this keeps the cap where it does not.
        const auto frameBudget = std::chrono::duration<double>(1.0 / std::max(1, runtime.targetFrameRate()));
        std::this_thread::sleep_until(last + std::chrono::duration_cast<Clock::duration>(frameBudget));
      }
    }
    if (runtime.failStatus() != 0) {
      std::fprintf(stderr, "trio: %s\n", runtime.failMessage().c_str());
      status = runtime.failStatus();
    } else {
      engine::FrameWrites quitting(world.store.get());
      runtime.NotifyQuit();
    }
  }
  status = ReportUnsaved(disk, dbPath, status);
  // Textures go before the window that made them.
  world.textures->Clear();
  world.renderer.reset();
  window.reset();
  engine::Templates::ClearCache();
  engine::DevLog::Close();
  return status;
}

}  // namespace trio
