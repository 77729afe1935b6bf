// What the dialog tests share: a running headless world on the game's own assets (tables
// loaded, English pinned, a set clock) and a small scene with the layers the main scene gives
// the dialog stack, the toasts and the back key, plus a page that listens to the back key.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ads/ad_simulator.h"
#include "ads/ads_manager.h"
#include "ads/java_invoke_cshape.h"
#include "core/audio_manager.h"
#include "core/configs.h"
#include "core/game_services.h"
#include "core/gm.h"
#include "core/language.h"
#include "core/language_component.h"
#include "core/language_test_support.h"
#include "platform/audio/silent_audio.h"
#include "platform/input/input_router.h"
#include "platform/scene/runtime.h"
#include "platform/store/memory_store.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_loader.h"
#include "platform/time/set_clock.h"
#include "progression/activity.h"
#include "progression/login_data.h"
#include "shell/android_back.h"
#include "shell/confirm.h"
#include "shell/dialog_manager.h"
#include "shell/pause.h"
#include "shell/toast.h"
#include "shell/toast_manager.h"
#include "shell/utils.h"

namespace trio::testing_support {

inline constexpr float kFrame = 1.0f / 60.0f;

// A page that routes the back key every frame while it is active, counting its own action.
class BackPage : public engine::Component {
 public:
  std::string_view ClassName() const override { return "BackPage"; }
  void Update(float) override {
    Utils::BackListener(node(), [this] { ++actions; });
  }
  int actions = 0;
};

inline void RegisterDialogTestComponents() {
  engine::ComponentRegistry::RegisterEngineComponents();
  RegisterLanguageComponent();
  RegisterLocalisedTemplateTexts();
  RegisterAudioManagerComponent();
  RegisterDialogManagerComponent();
  RegisterConfirmComponent();
  RegisterPauseComponent();
  RegisterToastComponent();
  RegisterToastManagerComponent();
  RegisterAndroidBackComponent();
  RegisterADSimulatorComponent();
  RegisterJavaInvokeCShapeComponent();
  RegisterActivityComponent();
}

class DialogWorld : public ::testing::Test {
 protected:
  DialogWorld() {
    world_.store = std::make_unique<engine::MemoryStore>();
    world_.clock = std::make_unique<engine::SetClock>(engine::LocalDateTime{2026, 3, 14, 10, 0, 0});
    world_.resources = std::make_unique<engine::Resources>(TRIO_SOURCE_ASSETS);
    world_.audio = std::make_unique<engine::SilentAudio>(*world_.resources);
    runtime_ = std::make_unique<engine::Runtime>(world_);
    ResetServices();
    const ConfigLoadResult loaded = Configs::LoadConfig();
    EXPECT_TRUE(loaded.ok) << loaded.error;
    RegisterDialogTestComponents();
    BuildScene();
  }
  ~DialogWorld() override {
    runtime_.reset();
    ResetServices();
    engine::ComponentRegistry::RegisterEngineComponents();  // the plain text factory again
    engine::Templates::ClearCache();
    Configs::Clear();
  }

  static void ResetServices() { ResetGameServices(); }

  // The layers in the main scene's order: the page, then dialogs, toasts and the back key.
  void BuildScene() {
    runtime_->RegisterScene("Dialogs", [](std::string&) {
      auto root = std::make_unique<engine::Node>("Dialogs");
      root->CreateChild("audio")->AddComponent<AudioManager>("sounds/music_bg", true);
      engine::Node* page = root->CreateChild("page");
      page->StretchToParent();
      page->AddComponent<BackPage>();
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
    EXPECT_TRUE(runtime_->LoadScene("Dialogs", error)) << error;
    Frame();
  }

  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) runtime_->Frame(kFrame);
  }
  // Whole frames for `seconds`.
  void Wait(float seconds) { Frame(static_cast<int>(seconds / kFrame + 0.5f)); }
  void PressBack() {
    world_.input->BackKey();
    Frame();
  }

  DialogManager& Dialogs() { return *DialogManager::GetInstance(); }
  BackPage& Page() { return *runtime_->scene()->Find("page")->GetComponent<BackPage>(); }
  engine::SilentAudio& Audio() { return static_cast<engine::SilentAudio&>(*world_.audio); }

  // A plain dialog made in code, parked under the scene until shown.
  engine::Node* MakeDialog(const std::string& name) {
    engine::Node* dialog = runtime_->scene()->CreateChild(name);
    dialog->SetSize({400, 300});
    return dialog;
  }

  DeviceLocale device_{"en_US.UTF-8"};
  engine::World world_;
  std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace trio::testing_support
