// A running headless world for the number tiles and the effects, on the game's own assets:
// an in-memory store, a clock set to 2026-12-23 10:00, silent audio, every game component
// registered, and a small scene shaped like the main scene around a play screen:
//   Tiles/audio                 the sound manager (effects are recorded by the silent device)
//   Tiles/screen/board          a 600 x 600 board container, centred, where tiles are made
//   Tiles/effects               the ParticlesControl, beside the pages
// Tiles are created from their templates; touches go through the input router.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_components.h"
#include "core/audio_manager.h"
#include "core/configs.h"
#include "core/game_services.h"
#include "games/merge/particles_control.h"
#include "platform/audio/silent_audio.h"
#include "platform/input/input_router.h"
#include "platform/scene/node.h"
#include "platform/scene/runtime.h"
#include "platform/store/memory_store.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_loader.h"
#include "platform/time/set_clock.h"
#include "platform/tween/tween_engine.h"
#include "platform/world.h"

namespace trio::testing {

class TileWorld : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  TileWorld() {
    world_.store = std::make_unique<engine::MemoryStore>();
    world_.clock = std::make_unique<engine::SetClock>(engine::LocalDateTime{2026, 12, 23, 10, 0, 0});
    world_.resources = std::make_unique<engine::Resources>(TRIO_SOURCE_ASSETS);
    world_.audio = std::make_unique<engine::SilentAudio>(*world_.resources);
    runtime_ = std::make_unique<engine::Runtime>(world_);
    ResetGameServices();
    const ConfigLoadResult loaded = Configs::LoadConfig();
    EXPECT_TRUE(loaded.ok) << loaded.error;
    RegisterGameComponents();
    runtime_->RegisterScene("Tiles", [](std::string&) {
      auto root = std::make_unique<engine::Node>("Tiles");
      root->SetSize({640, 1136});
      root->CreateChild("audio")->AddComponent<AudioManager>("sounds/music_bg", true);
      engine::Node* screen = root->CreateChild("screen");
      screen->StretchToParent();
      screen->CreateChild("board")->SetSize({600, 600});
      engine::Node* effects = root->CreateChild("effects");
      effects->StretchToParent();
      effects->AddComponent<ParticlesControl>();
      return root;
    });
    std::string error;
    EXPECT_TRUE(runtime_->LoadScene("Tiles", error)) << error;
    Frame();
  }
  ~TileWorld() override {
    runtime_.reset();
    ResetGameServices();
    engine::ComponentRegistry::RegisterEngineComponents();  // the plain text factory again
    engine::Templates::ClearCache();
    Configs::Clear();
  }

  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) runtime_->Frame(kFrame);
  }
  // Whole frames for `seconds`.
  void Wait(float seconds) { Frame(static_cast<int>(seconds / kFrame + 0.5f)); }

  engine::Node& Scene() { return *runtime_->scene(); }
  engine::Node& Board() { return *Scene().Find("screen/board"); }
  engine::Node& Effects() { return *Scene().Find("effects"); }

  // A tile made from its template under the board; its component, or null.
  template <class T>
  T* Make(const std::string& prefab) {
    std::string error;
    engine::Node* made = engine::Templates::Instantiate(prefab, &Board(), error);
    EXPECT_NE(made, nullptr) << error;
    return made ? made->GetComponent<T>() : nullptr;
  }

  // A press and release at the centre of `node`, a frame apart.
  void Tap(const engine::Node& node) {
    const engine::Vec2 c = node.LocalToWorldPoint(node.LocalRect().Center());
    world_.input->PointerDown(c);
    Frame();
    world_.input->PointerUp(c);
    Frame();
  }

  engine::SilentAudio& Audio() { return static_cast<engine::SilentAudio&>(*world_.audio); }
  engine::TweenEngine& Tweens() { return *world_.tweens; }

  engine::World world_;
  std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace trio::testing
