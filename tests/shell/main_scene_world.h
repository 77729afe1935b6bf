// The real main scene in a headless world: every component of the game registered, the
// start-up sequence run on an in-memory store, the clock set to 2026-12-23 10:00, English
// pinned, and Scenes/MainScene loaded. Tests may put stored values first (Store() before
// Start()), then drive the scene through the hub, taps and whole frames.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_components.h"
#include "core/configs.h"
#include "core/game_services.h"
#include "core/language.h"
#include "core/language_test_support.h"
#include "core/main.h"
#include "core/stored_keys.h"
#include "platform/audio/silent_audio.h"
#include "platform/input/input_router.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/scene/runtime.h"
#include "platform/store/memory_store.h"
#include "platform/templates/template_loader.h"
#include "platform/time/set_clock.h"
#include "platform/widgets/text.h"
#include "shell/main_scene.h"

namespace trio::testing_support {

class MainSceneWorld : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr engine::LocalDateTime kNow{2026, 12, 23, 10, 0, 0};

  MainSceneWorld() {
    world_.store = std::make_unique<engine::MemoryStore>();
    auto clock = std::make_unique<engine::SetClock>(kNow);
    clock_ = clock.get();
    world_.clock = std::move(clock);
    world_.resources = std::make_unique<engine::Resources>(TRIO_SOURCE_ASSETS);
    world_.audio = std::make_unique<engine::SilentAudio>(*world_.resources);
    runtime_ = std::make_unique<engine::Runtime>(world_);
    ResetGameServices();
    Configs::Clear();
    engine::DevLog::ClearRecent();
    RegisterGameComponents();
    Store().SetInt(StoredKeys::LanguageId.name(), Language::kEnglish);
  }
  ~MainSceneWorld() override {
    runtime_.reset();
    ResetGameServices();
    Configs::Clear();
    engine::Templates::ClearCache();
  }

  // Start-up sequence, the main scene and its first frame, then the start cover's fade (it
  // takes the touches while it shows).
  void Start() {
    StartFirstFrame();
    Wait(0.6f);
  }
  void StartFirstFrame() {
    runtime_->persistentRoot().CreateChild("Main")->AddComponent<Main>();
    ASSERT_EQ(runtime_->failStatus(), 0) << runtime_->failMessage();
    runtime_->RegisterScene("MainScene",
                            [](std::string& e) { return engine::Templates::Create("Scenes/MainScene", e); });
    std::string error;
    ASSERT_TRUE(runtime_->LoadScene("MainScene", error)) << error;
    Frame();
    ASSERT_NE(MainScene::instance(), nullptr);
  }

  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) runtime_->Frame(kFrame);
  }
  void Wait(float seconds) { Frame(static_cast<int>(seconds / kFrame + 0.5f)); }

  MainScene& Scene() { return *MainScene::instance(); }
  engine::Node* Find(std::string_view path) { return runtime_->scene()->Find(path); }
  engine::KeyValueStore& Store() { return *world_.store; }
  engine::SilentAudio& Audio() { return static_cast<engine::SilentAudio&>(*world_.audio); }
  size_t Played(std::string_view clip) {
    const auto& shots = Audio().oneShots();
    return static_cast<size_t>(std::count(shots.begin(), shots.end(), std::string(clip)));
  }
  static std::string Shown(const engine::Text* text) { return text ? text->text() : "<no text>"; }

  // A press and release on the centre of `node`, a frame apart.
  void Tap(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Vec2 centre = node->LocalToWorldPoint(node->LocalRect().Center());
    world_.input->PointerDown(centre);
    Frame();
    world_.input->PointerUp(centre);
    Frame();
  }
  void PressBack() {
    world_.input->BackKey();
    Frame();
  }

  // Whether the game ships the template of `resourcePath` ("Prefabs/G00103") yet.
  bool HasTemplate(std::string_view resourcePath) const {
    const auto file = world_.resources->FilePath(resourcePath, ".json");
    return file && std::filesystem::exists(*file);
  }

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
};

}  // namespace trio::testing_support
