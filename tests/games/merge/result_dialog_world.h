// A running headless world for the dialogs that close a game: the game's own assets and tables,
// an in-memory store, English pinned, a clock set to 2026-12-23 10:00, silent audio, every game
// component registered, and a small scene with the layers the main scene gives the dialog
// stack, the toasts, the back key and the native bridge's receiver:
//   Results/audio          the sound manager (effects are recorded by the silent device)
//   Results/panel_dialog   the dialog stack
//   Results/panel_toast    the toasts
//   Results/back           the back-key router
//   Results/services       the native bridge's receiver (share answers)
// Dialogs are made from their templates and shown through the stack; touches go through the
// input router, time advances frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/java_invoke_cshape.h"
#include "app/game_components.h"
#include "core/audio_manager.h"
#include "core/configs.h"
#include "core/game_services.h"
#include "core/global_event_handle.h"
#include "core/gm.h"
#include "core/language_test_support.h"
#include "core/stored_keys.h"
#include "core/stored_lists.h"
#include "games/merge/m001.h"
#include "platform/audio/silent_audio.h"
#include "platform/input/input_router.h"
#include "platform/scene/node.h"
#include "platform/scene/runtime.h"
#include "platform/store/memory_store.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_loader.h"
#include "platform/time/random_seed.h"
#include "platform/time/set_clock.h"
#include "platform/widgets/text.h"
#include "platform/world.h"
#include "shell/android_back.h"
#include "shell/dialog_manager.h"
#include "shell/toast.h"
#include "shell/toast_manager.h"

namespace trio::testing {

class ResultDialogWorld : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  // A dialog's pop-in through the dialog stack.
  static constexpr float kPopIn = 0.3f;

  ResultDialogWorld() {
    engine::RandomSeeds::SetFixedSeed(5);
    world_.store = std::make_unique<engine::MemoryStore>();
    world_.clock = std::make_unique<engine::SetClock>(engine::LocalDateTime{2026, 12, 23, 10, 0, 0});
    world_.resources = std::make_unique<engine::Resources>(TRIO_SOURCE_ASSETS);
    world_.audio = std::make_unique<engine::SilentAudio>(*world_.resources);
    runtime_ = std::make_unique<engine::Runtime>(world_);
    ResetGameServices();
    const ConfigLoadResult loaded = Configs::LoadConfig();
    EXPECT_TRUE(loaded.ok) << loaded.error;
    RegisterGameComponents();
    GM::GetInstance().Init();
    runtime_->RegisterScene("Results", [](std::string&) {
      auto root = std::make_unique<engine::Node>("Results");
      root->SetSize({640, 1136});
      root->CreateChild("audio")->AddComponent<AudioManager>("sounds/music_bg", true);
      engine::Node* dialogs = root->CreateChild("panel_dialog");
      dialogs->StretchToParent();
      dialogs->AddComponent<DialogManager>("Prefabs/cover", "");
      engine::Node* toasts = root->CreateChild("panel_toast");
      toasts->StretchToParent();
      toasts->CreateChild("toasts")->SetSize({0, 0});
      toasts->AddComponent<ToastManager>("Prefabs/toast", "toasts");
      root->CreateChild("back")->AddComponent<AndroidBack>();
      root->CreateChild("services")->AddComponent<JavaInvokeCShape>();
      return root;
    });
    std::string error;
    EXPECT_TRUE(runtime_->LoadScene("Results", error)) << error;
    Frame();
    pageToken_ = GlobalEventHandle::AddOnClickPageButtonHandle(
        [this](const std::string& name, int value) { pages.push_back(name + ":" + std::to_string(value)); });
    consumeToken_ = GlobalEventHandle::AddConsumeDiamondHandle([this](int n) { consumed.push_back(n); });
  }
  ~ResultDialogWorld() override {
    GlobalEventHandle::RemoveOnClickPageButtonHandle(pageToken_);
    GlobalEventHandle::RemoveConsumeDiamondHandle(consumeToken_);
    runtime_.reset();
    model.reset();
    ResetGameServices();
    engine::ComponentRegistry::RegisterEngineComponents();  // the plain text factory again
    engine::Templates::ClearCache();
    Configs::Clear();
    engine::RandomSeeds::SetFixedSeed(std::nullopt);
  }

  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) runtime_->Frame(kFrame);
  }
  // Whole frames for `seconds`.
  void Wait(float seconds) { Frame(static_cast<int>(seconds / kFrame + 0.5f)); }

  // A number-merge model as its play screen would hold it: started (a saved game of game 1),
  // with its queue run out and a score; DoFillLife is counted.
  M001& StartModel(int score = 120, int best = 450) {
    model = std::make_unique<M001>();
    model->Start();
    model->bloodList = {};
    model->m_score = score;
    model->m_maxScore = best;
    model->SaveGame();
    model->DoFillLife = [this] { ++fillLifes; };
    return *model;
  }

  // Made from its template, `prepare`d (Load and the like) and shown with the back key ignored
  // or not, then one frame so that it starts; its component. The pop-in still plays.
  template <class T, class F>
  T* Show(const std::string& prefab, bool ignoreBack, F&& prepare) {
    std::string error;
    std::unique_ptr<engine::Node> made = engine::Templates::Create(prefab, error);
    EXPECT_NE(made, nullptr) << error;
    if (!made) return nullptr;
    T* component = made->GetComponent<T>();
    EXPECT_NE(component, nullptr) << prefab;
    if (component) prepare(*component);
    Dialogs().show(std::move(made), ignoreBack);
    Frame();
    return component;
  }

  // A press and release at the centre of the node at `path` below `from`, once the pop-in of
  // a dialog is over. False when there is no such active node.
  bool Tap(const engine::Node& from, const std::string& path) {
    Wait(kPopIn);
    const engine::Node* target = from.Find(path);
    EXPECT_NE(target, nullptr) << path;
    if (!target || !target->activeInHierarchy()) return false;
    const engine::Vec2 c = target->LocalToWorldPoint(target->LocalRect().Center());
    world_.input->PointerDown(c);
    Frame();
    world_.input->PointerUp(c);
    Frame();
    return true;
  }
  void PressBack() {
    world_.input->BackKey();
    Frame();
  }

  // The open dialogs' names, bottom first.
  std::vector<std::string> OpenDialogs() {
    std::vector<std::string> names;
    for (const DialogData& d : Dialogs().childs()) names.push_back(d.child->name());
    return names;
  }
  engine::Node* TopDialog() { return Dialogs().Top(); }

  // The texts of the toasts on screen, newest first.
  std::vector<std::string> Toasts() {
    std::vector<std::string> texts;
    for (Toast* toast : ToastManager::GetInstance()->ToastList())
      if (toast && toast->text) texts.push_back(toast->text->text());
    return texts;
  }

  static std::string TextOf(const engine::Node& from, const std::string& path) {
    const engine::Node* n = from.Find(path);
    const auto* text = n ? n->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
  }

  void SetDiamonds(int value) {
    GM& gm = GM::GetInstance();
    gm.AddDiamond(value - gm.Diamond(), false);
  }
  engine::KeyValueStore& store() { return *world_.store; }
  int SavedGameId() { return ReadInt(store(), StoredKeys::GameId); }
  int StoredScore(int gameId) { return GM::GetInstance().GetScore(gameId); }
  // "LocalData_IsFirstFinish": the continue dialogs counted so far.
  int FinishDialogsCounted() { return ReadInt(store(), StoredKeys::IsFirstFinish); }

  // The clips of the one-shot sounds played so far ("sounds/victory", ...), oldest first.
  std::vector<std::string> Sounds() { return {Audio().oneShots().begin(), Audio().oneShots().end()}; }
  engine::SilentAudio& Audio() { return static_cast<engine::SilentAudio&>(*world_.audio); }
  DialogManager& Dialogs() { return *DialogManager::GetInstance(); }

  testing_support::DeviceLocale device_{"en_US.UTF-8"};
  engine::World world_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<M001> model;
  int fillLifes = 0;
  std::vector<std::string> pages;
  std::vector<int> consumed;

 private:
  EventToken pageToken_ = 0;
  EventToken consumeToken_ = 0;
};

}  // namespace trio::testing
