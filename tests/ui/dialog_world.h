// What the dialog tests share: a running headless world on the game's own assets (tables
// loaded, English pinned, a set clock) and a small scene with the layers the main scene gives
// the dialog stack, the toasts and the back key, plus a page that listens to the back key.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "services/ad_simulator.h"
#include "services/ads_manager.h"
#include "services/java_invoke_cshape.h"
#include "core/audio_manager.h"
#include "core/language_component.h"
#include "platform/templates/component_registry.h"
#include "progression/activity.h"
#include "services/login_data.h"
#include "ui/android_back.h"
#include "ui/confirm.h"
#include "ui/dialog_manager.h"
#include "ui/fit_text.h"
#include "ui/pause.h"
#include "ui/skin_component.h"
#include "ui/toast.h"
#include "ui/toast_manager.h"
#include "ui/utils.h"
#include "support/headless_world.h"

namespace trio::testing_support {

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
  RegisterFitTextComponent();
  RegisterSkinComponent();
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

class DialogWorld : public HeadlessWorld {
 protected:
  DialogWorld() : HeadlessWorld(WorldSetup().At({2026, 3, 14, 10, 0, 0}).OwnComponents()) {
    RegisterDialogTestComponents();
    BuildScene();
  }

  // The layers in the main scene's order: the page, then dialogs, toasts and the back key.
  void BuildScene() {
    LoadScene("Dialogs", [](std::string&) {
      auto root = std::make_unique<engine::Node>("Dialogs");
      layers::Sounds(*root);
      layers::Stretched(*root, "page")->AddComponent<BackPage>();
      layers::Dialogs(*root);
      layers::Toasts(*root);
      layers::BackKey(*root);
      layers::Services(*root);
      return root;
    });
  }

  BackPage& Page() { return *Find("page")->GetComponent<BackPage>(); }

  // A plain dialog made in code, parked under the scene until shown.
  engine::Node* MakeDialog(const std::string& name) {
    engine::Node* dialog = runtime_->scene()->CreateChild(name);
    dialog->SetSize({400, 300});
    return dialog;
  }
};

}  // namespace trio::testing_support
