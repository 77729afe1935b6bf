#include "app/game_components.h"

#include "core/audio_manager.h"
#include "core/main.h"
#include "platform/scene/runtime.h"
#include "platform/templates/template_loader.h"
#include "core/splash.h"
#include "platform/templates/component_registry.h"
#include "shell/main_scene.h"

namespace trio {

void RegisterGameComponents() {
  engine::ComponentRegistry::RegisterEngineComponents();
  RegisterAudioManagerComponent();
  RegisterSplashComponent();
  RegisterMainSceneComponent();
}

}  // namespace trio

namespace trio {

bool BringUpGame(engine::Runtime& runtime, std::string& error) {
  RegisterGameComponents();
  for (const char* scene : {"Splash", "MainScene"}) {
    runtime.RegisterScene(scene, [name = std::string(scene)](std::string& e) {
      return engine::Templates::Create("Scenes/" + name, e);
    });
  }
  // The start-up component lives for the whole run; creating it runs the start-up sequence.
  runtime.persistentRoot().CreateChild("Main")->AddComponent<Main>();
  if (runtime.failStatus() != 0) {
    error = runtime.failMessage();
    return false;
  }
  if (!runtime.LoadScene("Splash", error)) {
    error = "Scenes/Splash: " + error;
    return false;
  }
  return true;
}

}  // namespace trio
