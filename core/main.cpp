#include "core/main.h"

#include "core/startup_sequence.h"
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

void Main::Update(float /*dt*/) {
  // The play-time tracker's tick (counters, reward-ad countdown, day change) runs here once it
  // exists.
}

void Main::InitializeGameConfig() { ApplyGameConfig(); }

}  // namespace trio
