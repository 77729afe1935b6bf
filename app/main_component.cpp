#include "app/main_component.h"

#include "core/global_timer.h"
#include "app/startup_sequence.h"
#include "core/stored_keys.h"
#include "platform/scene/runtime.h"

namespace trio {

void Main::Awake() {
  const StartupResult result = RunStartupSequence();
  if (!result.ok) engine::Runtime::Get().Fail(2, result.error);
}

void Main::Start() {
  // First-run marker: nothing reads it; it only tells that the game has run here once.
  auto& store = *engine::World::Get().store;
  if (!store.HasKey(StoredKeys::Data.name())) store.SetInt(StoredKeys::Data.name(), 0);
}

void Main::Update(float dt) {
  // Counters, the reward-ad countdown and the day change all hang off this one call. It waits
  // for the main scene: a day change opens the sign-in dialog, which lives there, so ticking
  // during the splash would spend the day's change with nowhere to show its reward.
  if (engine::Runtime::Get().sceneName() != kMainSceneName) return;
  GlobalTimer::GetInstance().Update(dt);
}

void Main::InitializeGameConfig() { ApplyGameConfig(); }

}  // namespace trio
