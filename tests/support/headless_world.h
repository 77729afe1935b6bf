// What every headless test world shares: the game's own assets, an in-memory store, a set
// clock, silent audio and the device's language pinned to English; the tables read (or left to
// the start-up sequence) and the game's components registered; whole frames of 1/60 s, touches
// and the back key through the input router, in world coordinates (y up). The layers of the
// main scene a fixture wants are put under its scene root by the functions in `layers`.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/java_invoke_cshape.h"
#include "app/game_components.h"
#include "core/audio_manager.h"
#include "core/configs.h"
#include "app/game_services.h"
#include "core/global_event_handle.h"
#include "core/gm.h"
#include "core/language.h"
#include "core/language_test_support.h"
#include "app/main_component.h"
#include "core/stored_keys.h"
#include "games/common/particles_control.h"
#include "platform/audio/silent_audio.h"
#include "platform/input/input_router.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/scene/runtime.h"
#include "platform/store/memory_store.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_loader.h"
#include "platform/time/random_seed.h"
#include "platform/time/set_clock.h"
#include "platform/world.h"
#include "ui/android_back.h"
#include "ui/dialog_manager.h"
#include "ui/toast_manager.h"

namespace trio::testing_support {

// How a world starts; the default: 2026-12-23 10:00, tables read, every game component.
struct WorldSetup {
  enum class Tables {
    kLoaded,     // read before the fixture builds its scene
    kByStartUp,  // left to the start-up sequence, which reads the language from the store
  };
  engine::LocalDateTime now{2026, 12, 23, 10, 0, 0};
  std::optional<unsigned> seed;  // random seeds pinned for the test, released afterwards
  Tables tables = Tables::kLoaded;
  bool gameComponents = true;  // false: the fixture registers only the ones it means to meet

  WorldSetup& At(engine::LocalDateTime when) {
    now = when;
    return *this;
  }
  WorldSetup& Seed(unsigned value) {
    seed = value;
    return *this;
  }
  WorldSetup& TablesByStartUp() {
    tables = Tables::kByStartUp;
    return *this;
  }
  WorldSetup& OwnComponents() {
    gameComponents = false;
    return *this;
  }
};

class HeadlessWorld : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit HeadlessWorld(const WorldSetup& setup = WorldSetup()) : seeded_(setup.seed.has_value()) {
    if (seeded_) engine::RandomSeeds::SetFixedSeed(setup.seed);
    world_.store = std::make_unique<engine::MemoryStore>();
    auto clock = std::make_unique<engine::SetClock>(setup.now);
    clock_ = clock.get();
    world_.clock = std::move(clock);
    world_.resources = std::make_unique<engine::Resources>(TRIO_SOURCE_ASSETS);
    world_.audio = std::make_unique<engine::SilentAudio>(*world_.resources);
    runtime_ = std::make_unique<engine::Runtime>(world_);
    ResetGameServices();
    if (setup.tables == WorldSetup::Tables::kLoaded) {
      const ConfigLoadResult loaded = Configs::LoadConfig();
      EXPECT_TRUE(loaded.ok) << loaded.error;
    } else {
      Configs::Clear();
    }
    if (setup.gameComponents) RegisterGameComponents();
    if (setup.tables == WorldSetup::Tables::kByStartUp)
      Store().SetInt(StoredKeys::LanguageId.name(), Language::kEnglish);
    engine::DevLog::ClearRecent();
  }
  ~HeadlessWorld() override {
    StopListening();  // before the scene goes: its teardown may still raise events
    runtime_.reset();
    ResetGameServices();
    engine::ComponentRegistry::RegisterEngineComponents();  // the plain text factory again
    engine::Templates::ClearCache();
    Configs::Clear();
    if (seeded_) engine::RandomSeeds::SetFixedSeed(std::nullopt);
  }

  // ---- the scene
  // Registered under `name`, loaded, and one frame so that it starts.
  void LoadScene(const std::string& name, engine::Runtime::SceneFactory build) {
    runtime_->RegisterScene(name, std::move(build));
    std::string error;
    EXPECT_TRUE(runtime_->LoadScene(name, error)) << error;
    Frame();
  }
  engine::Node* Find(std::string_view path) { return runtime_->scene()->Find(path); }
  // The game's start-up component made as the running game makes it: the start-up sequence
  // runs at once (tables, language, profile).
  void StartUp() {
    runtime_->persistentRoot().CreateChild("Main")->AddComponent<Main>();
    ASSERT_EQ(runtime_->failStatus(), 0) << runtime_->failMessage();
  }

  // ---- time
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) runtime_->Frame(kFrame);
  }
  // Whole frames for `seconds`.
  void Wait(float seconds) { Frame(static_cast<int>(seconds / kFrame + 0.5f)); }

  // ---- touches in world coordinates, each followed by a frame
  void TouchDown(engine::Vec2 at) {
    world_.input->PointerDown(at);
    Frame();
  }
  void TouchMove(engine::Vec2 at) {
    world_.input->PointerMove(at);
    Frame();
  }
  void TouchUp(engine::Vec2 at) {
    world_.input->PointerUp(at);
    Frame();
  }
  static engine::Vec2 CentreOf(const engine::Node& node) {
    return node.LocalToWorldPoint(node.LocalRect().Center());
  }
  // A press and release at the centre of `node`, a frame apart.
  void TapCentre(const engine::Node& node) {
    const engine::Vec2 centre = CentreOf(node);
    TouchDown(centre);
    TouchUp(centre);
  }
  // Presses at `from`, moves to `to` in `steps` frames and lets go there: a player's drag.
  void DragThrough(engine::Vec2 from, engine::Vec2 to, int steps) {
    TouchDown(from);
    for (int i = 1; i <= steps; ++i)
      TouchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    TouchUp(to);
  }
  void PressBack() {
    world_.input->BackKey();
    Frame();
  }

  // ---- the hub: page-button clicks as "name:value" in `pages`, go-home requests in `goHomes`
  void ListenToPageClicks() {
    pageToken_ = GlobalEventHandle::AddOnClickPageButtonHandle(
        [this](const std::string& name, int value) { pages.push_back(name + ":" + std::to_string(value)); });
  }
  void ListenToGoHome() {
    homeToken_ = GlobalEventHandle::AddDoGoHome([this] { ++goHomes; });
  }
  void StopListening() {
    if (pageToken_) GlobalEventHandle::RemoveOnClickPageButtonHandle(pageToken_);
    if (homeToken_) GlobalEventHandle::RemoveDoGoHome(homeToken_);
    pageToken_ = homeToken_ = 0;
  }

  // ---- the game's state
  engine::KeyValueStore& Store() { return *world_.store; }
  void SetDiamonds(int value) {
    GM& gm = GM::GetInstance();
    gm.AddDiamond(value - gm.Diamond(), false);
  }
  // Whether the game ships the template of `resourcePath` ("Prefabs/G00103").
  bool HasTemplate(std::string_view resourcePath) const {
    const auto file = world_.resources->FilePath(resourcePath, ".json");
    return file && std::filesystem::exists(*file);
  }

  // ---- what came out
  DialogManager& Dialogs() { return *DialogManager::GetInstance(); }
  // The open dialogs' names, bottom first.
  std::vector<std::string> OpenDialogs() {
    std::vector<std::string> names;
    for (const DialogData& d : Dialogs().childs()) names.push_back(d.child->name());
    return names;
  }
  engine::SilentAudio& Audio() { return static_cast<engine::SilentAudio&>(*world_.audio); }
  // The clips of the one-shot sounds played so far ("sounds/victory", ...), oldest first.
  std::vector<std::string> Sounds() { return {Audio().oneShots().begin(), Audio().oneShots().end()}; }
  static size_t LogLinesWith(std::string_view text) {
    const auto& lines = engine::DevLog::Recent();
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find(text) != std::string::npos;
    }));
  }

  DeviceLocale device_{"en_US.UTF-8"};
  engine::World world_;
  engine::SetClock* clock_ = nullptr;
  std::unique_ptr<engine::Runtime> runtime_;
  std::vector<std::string> pages;
  int goHomes = 0;

 private:
  bool seeded_;
  EventToken pageToken_ = 0;
  EventToken homeToken_ = 0;
};

// The layers the main scene gives its pages, in the order a fixture adds them under its root.
namespace layers {

inline void Sounds(engine::Node& root) {
  root.CreateChild("audio")->AddComponent<AudioManager>("sounds/music_bg", true);
}
inline engine::Node* Stretched(engine::Node& root, const std::string& name) {
  engine::Node* layer = root.CreateChild(name);
  layer->StretchToParent();
  return layer;
}
inline void Effects(engine::Node& root) { Stretched(root, "effects")->AddComponent<ParticlesControl>(); }
inline void Dialogs(engine::Node& root) {
  Stretched(root, "panel_dialog")->AddComponent<DialogManager>("Prefabs/cover", "");
}
inline void Toasts(engine::Node& root) {
  engine::Node* toasts = Stretched(root, "panel_toast");
  toasts->CreateChild("toasts")->SetSize({0, 0});
  toasts->AddComponent<ToastManager>("Prefabs/toast", "toasts");
}
inline void BackKey(engine::Node& root) { root.CreateChild("back")->AddComponent<AndroidBack>(); }
// The native bridge's receiver (share answers and the like).
inline void Services(engine::Node& root) { root.CreateChild("services")->AddComponent<JavaInvokeCShape>(); }

}  // namespace layers

}  // namespace trio::testing_support
