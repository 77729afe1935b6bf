// The real main scene in a headless world: every component of the game registered, the
// start-up sequence run on an in-memory store, the clock set to 2026-12-23 10:00, English
// pinned, and Scenes/MainScene loaded. Tests may put stored values first (Store() before
// Start()), then drive the scene through the hub, taps and whole frames.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/templates/template_loader.h"
#include "platform/widgets/text.h"
#include "shell/main_scene.h"
#include "support/headless_world.h"

namespace trio::testing_support {

class MainSceneWorld : public HeadlessWorld {
 protected:
  static constexpr engine::LocalDateTime kNow{2026, 12, 23, 10, 0, 0};

  MainSceneWorld() : HeadlessWorld(WorldSetup().At(kNow).TablesByStartUp()) {}

  // Start-up sequence, the main scene and its first frame, then the start cover's fade (it
  // takes the touches while it shows).
  void Start() {
    StartFirstFrame();
    Wait(0.6f);
  }
  void StartFirstFrame() {
    ASSERT_NO_FATAL_FAILURE(StartUp());
    runtime_->RegisterScene("MainScene",
                            [](std::string& e) { return engine::Templates::Create("Scenes/MainScene", e); });
    std::string error;
    ASSERT_TRUE(runtime_->LoadScene("MainScene", error)) << error;
    Frame();
    ASSERT_NE(MainScene::instance(), nullptr);
  }

  MainScene& Scene() { return *MainScene::instance(); }
  size_t Played(std::string_view clip) {
    const auto& shots = Audio().oneShots();
    return static_cast<size_t>(std::count(shots.begin(), shots.end(), std::string(clip)));
  }
  static std::string Shown(const engine::Text* text) { return text ? text->text() : "<no text>"; }

  // A press and release on the centre of `node`, a frame apart.
  void Tap(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    TapCentre(*node);
  }
};

}  // namespace trio::testing_support
