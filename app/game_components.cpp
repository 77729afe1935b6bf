/*
 * Makes the game's component classes known to the template loader, then starts the game on top of
 * them. The bring-up goes in a fixed order: registration, a check of the template folders, the two
 * scene factories, the start-up component and last the splash. A step that fails ends the sequence
 * with false and a reason in `error`. The start-up component reports through the runtime instead
 * of a return value, so its outcome is read from the runtime's status.
 */
#include "app/game_components.h"

#include "app/main_component.h"
#include "core/audio_manager.h"
#include "core/language_component.h"
#include "core/splash.h"
#include "games/common/finish.h"
#include "games/common/particles_control.h"
#include "games/drop/g002.h"
#include "games/drop/g00201.h"
#include "games/drop/g00203.h"
#include "games/link/register_link.h"
#include "games/link/register_link_pages.h"
#include "games/merge/g001.h"
#include "games/merge/g00102.h"
#include "games/merge/g00103.h"
#include "games/merge/g00106.h"
#include "games/merge/register_tiles.h"
#include "platform/scene/runtime.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_loader.h"
#include "progression/achive.h"
#include "progression/achive_item.h"
#include "progression/activity.h"
#include "progression/level_up.h"
#include "progression/skin.h"
#include "progression/task.h"
#include "progression/task_item.h"
#include "services/ad_simulator.h"
#include "services/ads_scripts.h"
#include "services/java_invoke_cshape.h"
#include "shell/dot_manager.h"
#include "shell/game_list.h"
#include "shell/main_scene.h"
#include "shell/setting.h"
#include "shell/setting_language.h"
#include "shell/shop.h"
#include "ui/android_back.h"
#include "ui/confirm.h"
#include "ui/dialog_manager.h"
#include "ui/fit_text.h"
#include "ui/overlay_number.h"
#include "ui/pause.h"
#include "ui/skin_component.h"
#include "ui/toast.h"
#include "ui/toast_manager.h"

namespace trio {

// A template can name a game component only once its class is registered, so a new component used
// by templates needs a line here.
void RegisterGameComponents() {
  engine::ComponentRegistry::RegisterEngineComponents();
  // Texts of templates that carry a text id follow the language without further ado.
  RegisterLocalisedTemplateTexts();
  RegisterLanguageComponent();
  RegisterSkinComponent();
  RegisterAudioManagerComponent();
  RegisterSplashComponent();
  RegisterMainSceneComponent();
  RegisterShopComponent();
  RegisterSettingComponent();
  RegisterSettingLanguageComponent();
  RegisterFitTextComponent();
  RegisterOverlayNumberComponent();
  RegisterDialogManagerComponent();
  RegisterToastManagerComponent();
  RegisterToastComponent();
  RegisterConfirmComponent();
  RegisterPauseComponent();
  RegisterAndroidBackComponent();
  RegisterDotManagerComponent();
  RegisterGameListComponents();
  RegisterActivityComponent();
  RegisterAchiveComponent();
  RegisterAchiveItemComponent();
  RegisterTaskComponent();
  RegisterTaskItemComponent();
  RegisterFinishComponent();
  RegisterG00102Component();
  RegisterG00106Component();
  RegisterLevelUpComponent();
  RegisterSkinPageComponents();
  RegisterG00103Component();
  RegisterG001Component();
  RegisterG00101Component();
  RegisterG00105Component();
  RegisterG002Component();
  RegisterG00201Component();
  RegisterG00203Component();
  RegisterLinkComponents();
  RegisterLinkPageComponents();
  RegisterParticlesControlComponent();
  RegisterADSimulatorComponent();
  RegisterJavaInvokeCShapeComponent();
  RegisterAdsScriptsComponents();
}

bool BringUpGame(engine::Runtime& runtime, std::string& error) {
  // Comes before the folder check and the first scene, because templates refer to components by
  // class name.
  RegisterGameComponents();
  // Screens are made from templates long after start-up; a broken one must stop the game here,
  // before anything is stored, and not leave a card that does nothing.
  if (!engine::Templates::CheckFolders({"Prefabs", "Scenes"}, error)) return false;
  for (const char* scene : {"Splash", "MainScene"}) {
    // Nothing is created yet: the factory runs when the scene is loaded, and keeps its own copy of
    // the name, so "Splash" is built from "Scenes/Splash". `e` is the error text of that later
    // load, not this function's `error`.
    runtime.RegisterScene(scene, [name = std::string(scene)](std::string& e) {
      return engine::Templates::Create("Scenes/" + name, e);
    });
  }
  // The start-up component lives for the whole run; creating it runs the start-up sequence.
  runtime.persistentRoot().CreateChild("Main")->AddComponent<Main>();
  // Main::Awake has run by now and, if the sequence went wrong, has put status 2 and a message in
  // the runtime. Returning here keeps the splash from loading after a failed start.
  if (runtime.failStatus() != 0) {
    error = runtime.failMessage();
    return false;
  }
  // The name has to be one registered in the loop above.
  if (!runtime.LoadScene("Splash", error)) {
    error = "Scenes/Splash: " + error;
    return false;
  }
  return true;
}

}  // namespace trio
