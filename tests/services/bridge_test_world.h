// What the bridge tests share: a headless world whose scene holds the dialog stack, the toast
// layer and the answer receiver (from the main scene's services template), a native bridge
// that records its calls and answers from a table, and a way to pretend to be another platform.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/ad_simulator.h"
#include "services/ads_scripts.h"
#include "services/java_invoke_cshape.h"
#include "services/platform_kind.h"
#include "core/language.h"
#include "core/language_component.h"
#include "platform/audio/silent_audio.h"
#include "platform/native_bridge.h"
#include "platform/scene/runtime.h"
#include "platform/store/memory_store.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_loader.h"
#include "platform/time/set_clock.h"
#include "platform/widgets/text.h"
#include "ui/fit_text.h"
#include "ui/dialog_manager.h"
#include "ui/toast.h"
#include "ui/toast_manager.h"

namespace trio::testing_support {

class RecordingNativeBridge : public engine::NativeBridge {
 public:
  struct Call {
    std::string fullClassName;
    std::string method;
    size_t argCount = 0;
  };

  bool Available() const override { return true; }
  bool CallSingleton(const std::string& fullClassName, const std::string& method,
                     const std::vector<engine::NativeValue>& args, engine::NativeValue& result,
                     std::string& error) override {
    calls.push_back({fullClassName, method, args.size()});
    const auto answer = answers.find(ShortName(fullClassName) + "." + method);
    if (answer == answers.end()) {
      error = "no such method";
      return false;
    }
    result = answer->second;
    return true;
  }

  // The class name without the package: "com.x.FacebookHelper" -> "FacebookHelper".
  static std::string ShortName(const std::string& fullClassName) {
    const size_t dot = fullClassName.rfind('.');
    return dot == std::string::npos ? fullClassName : fullClassName.substr(dot + 1);
  }

  // By "Class.method", short class name.
  std::map<std::string, engine::NativeValue> answers;
  std::vector<Call> calls;
};

class BridgeWorld : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    world_.store = std::make_unique<engine::MemoryStore>();
    world_.clock = std::make_unique<engine::SetClock>(engine::LocalDateTime{2026, 12, 23, 10, 0, 0});
    world_.resources = std::make_unique<engine::Resources>(TRIO_SOURCE_ASSETS);
    world_.audio = std::make_unique<engine::SilentAudio>(*world_.resources);
    runtime_ = std::make_unique<engine::Runtime>(world_);
    engine::ComponentRegistry::RegisterEngineComponents();
    RegisterLanguageComponent();
    RegisterLocalisedTemplateTexts();
    RegisterFitTextComponent();
    RegisterDialogManagerComponent();
    RegisterToastManagerComponent();
    RegisterToastComponent();
    RegisterJavaInvokeCShapeComponent();
    RegisterADSimulatorComponent();
    RegisterAdsScriptsComponents();
    runtime_->RegisterScene("MainScene", [](std::string& error) { return BuildScene(error); });
    std::string error;
    ASSERT_TRUE(runtime_->LoadScene("MainScene", error)) << error;
    ASSERT_NE(receiver(), nullptr);
    ASSERT_NE(dialogs(), nullptr);
  }

  void TearDown() override {
    SetPlatformKindForTesting(std::nullopt);
    engine::NativeBridge::SetForTesting(nullptr);
    runtime_.reset();
    engine::Templates::ClearCache();
    Language::ResetInstance();
  }

  // The main scene's layers, built here so only the parts under test are in it.
  static std::unique_ptr<engine::Node> BuildScene(std::string& error) {
    auto scene = std::make_unique<engine::Node>("MainScene");
    scene->CreateChild("panel_dialog")->StretchToParent();
    scene->CreateChild("panel_toast")->StretchToParent();
    if (!engine::Templates::Instantiate("Prefabs/main_services", scene.get(), error)) return nullptr;
    scene->AddComponent<DialogManager>("Prefabs/cover", "panel_dialog");
    scene->AddComponent<ToastManager>("Prefabs/toast", "panel_toast");
    return scene;
  }

  void Advance(float seconds) {
    for (float t = 0; t < seconds - kFrame / 2; t += kFrame) runtime_->Frame(kFrame);
  }

  void UseFakeBridge(PlatformKind kind) {
    SetPlatformKindForTesting(kind);
    engine::NativeBridge::SetForTesting(&bridge_);
  }

  static JavaInvokeCShape* receiver() { return JavaInvokeCShape::GetInstance(); }
  static DialogManager* dialogs() { return DialogManager::GetInstance(); }
  // The simulator on top of the dialog stack, null when none is.
  static ADSimulator* TopSimulator() {
    engine::Node* top = dialogs()->Top();
    return top ? top->GetComponent<ADSimulator>() : nullptr;
  }
  // The newest toast's text; empty when no toast is up.
  static std::string NewestToast() {
    ToastManager* toasts = ToastManager::GetInstance();
    if (!toasts || toasts->ToastList().empty() || !toasts->ToastList().front()->text) return {};
    return toasts->ToastList().front()->text->text();
  }

  engine::World world_;
  std::unique_ptr<engine::Runtime> runtime_;
  RecordingNativeBridge bridge_;
};

}  // namespace trio::testing_support
