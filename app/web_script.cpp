#include "app/web_script.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

// The page's side is web/journey.js (the module's pre-js): TrioPage holds the fetched script
// and passes every report to the driver when one listens.
// The bodies are JavaScript, which the formatter would break.
// clang-format off
EM_JS(int, trio_page_frames_per_refresh, (), { return TrioPage.framesPerRefresh; });
EM_JS(int, trio_page_script_length, (), {
  return TrioPage.scriptText === null ? -1 : lengthBytesUTF8(TrioPage.scriptText);
});
EM_JS(void, trio_page_script_copy, (char* out, int size), { stringToUTF8(TrioPage.scriptText, out, size); });
EM_JS(void, trio_page_shot, (const char* file, const unsigned char* rgba, int width, int height), {
  TrioPage.shot(UTF8ToString(file), HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_JS(void, trio_page_text, (const char* file, const char* text), {
  TrioPage.report({kind: "tree", file: UTF8ToString(file), text: UTF8ToString(text)});
});
EM_JS(void, trio_page_end, (int status, const char* line), {
  TrioPage.report({kind: "end", status: status, error: UTF8ToString(line)});
});
EM_JS(void, trio_page_frame, (double workMs), { TrioPage.frame(workMs); });
EM_JS(void, trio_page_scene, (const char* name), { TrioPage.scene(UTF8ToString(name)); });
// clang-format on

namespace trio {

namespace {
constexpr float kFrameSeconds = 1.0f / 60.0f;
// More would hold the page's thread longer than a refresh lasts.
constexpr int kMostFramesPerRefresh = 16;
}  // namespace

// Shots and trees go to the page under the names the script gives, as files would.
class WebPageScript::Host : public WorldScriptHost {
 public:
  using WorldScriptHost::WorldScriptHost;

 protected:
  bool SaveShot(const engine::Bitmap& frame, const std::string& file, std::string&) override {
    trio_page_shot(file.c_str(), frame.pixels.data(), frame.width, frame.height);
    return true;
  }
  bool SaveText(const std::string& text, const std::string& file, std::string&) override {
    trio_page_text(file.c_str(), text.c_str());
    return true;
  }
  bool AcceptsFile(const std::string&, std::string&) override { return true; }
};

std::unique_ptr<WebPageScript> WebPageScript::Open(const Options& options, engine::World& world,
                                                   engine::Runtime& runtime, std::string& error) {
  if (options.scriptFile.empty()) return nullptr;
  const int length = trio_page_script_length();
  if (length < 0) {
    error = options.scriptFile + ": the page has no script text";
    return nullptr;
  }
  std::vector<char> text(static_cast<size_t>(length) + 1);
  trio_page_script_copy(text.data(), length + 1);
  std::vector<ScriptCommand> commands;
  if (!ParseScript(std::string_view(text.data(), static_cast<size_t>(length)), options.scriptFile, commands,
                   error))
    return nullptr;
  return std::make_unique<WebPageScript>(
      std::make_unique<ScriptPlayer>(std::move(commands), options.scriptFile, kFrameSeconds), world, runtime);
}

WebPageScript::WebPageScript(std::unique_ptr<ScriptPlayer> player, engine::World& world,
                             engine::Runtime& runtime)
    // The page's renderer draws the frame built last again at once for a shot, as the desktop's
    // offscreen one does, so a shot shows the same moment of the run in both; the frame drawn
    // after it covers it before the browser shows anything.
    : player_(std::move(player)),
      host_(std::make_unique<Host>(world, runtime, world.renderer.get())),
      framesPerRefresh_(std::clamp(trio_page_frames_per_refresh(), 1, kMostFramesPerRefresh)) {}

WebPageScript::~WebPageScript() = default;

bool WebPageScript::BeforeFrame() {
  if (ended_) return true;
  std::string error;
  if (player_->BeforeFrame(*host_, error)) return true;
  ended_ = true;
  ReportWebRunEnd(1, error);
  return false;
}

bool WebPageScript::FrameBuilt() {
  std::string error;
  host_->MarkDrawn();
  if (host_->CaptureLastFrame(error)) return true;
  if (!ended_) ReportWebRunEnd(1, error);
  ended_ = true;
  return false;
}

bool WebPageScript::finished() {
  if (!player_->finished()) return false;
  if (!ended_) ReportWebRunEnd(0, "");
  ended_ = true;
  return true;
}

void ReportWebRunEnd(int status, const std::string& line) { trio_page_end(status, line.c_str()); }

void WebFrameReport::FrameDone(const engine::Runtime& runtime, double workMilliseconds) {
  trio_page_frame(workMilliseconds);
  if (runtime.sceneName() == scene_) return;
  scene_ = runtime.sceneName();
  trio_page_scene(scene_.c_str());
}

}  // namespace trio
