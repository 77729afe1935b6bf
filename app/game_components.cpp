#include "app/game_components.h"

#include "core/audio_manager.h"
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
