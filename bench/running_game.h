// The running game for frame benchmarks: a fresh install on an in-memory store (the clock set
// to 2026-12-23 10:00, headless devices) brought up to the main scene and run past its start
// cover, drawing every frame as the window would.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/game_components.h"
#include "app/world_setup.h"
#include "core/configs.h"
#include "app/game_services.h"
#include "platform/scene/runtime.h"
#include "platform/store/memory_store.h"
#include "platform/templates/template_loader.h"
#include "platform/time/random_seed.h"

namespace bench {

inline constexpr float kFrame = 1.0f / 60.0f;

// Random seeds pinned while it lives; made before the game so that its start-up draws from them.
class PinnedSeed {
 public:
  explicit PinnedSeed(unsigned seed) { engine::RandomSeeds::SetFixedSeed(seed); }
  ~PinnedSeed() { engine::RandomSeeds::SetFixedSeed(std::nullopt); }
  PinnedSeed(const PinnedSeed&) = delete;
  PinnedSeed& operator=(const PinnedSeed&) = delete;
};

// Null `runtime` (with `error` set) when the game could not be brought up.
struct RunningGame {
  engine::World world;
  std::unique_ptr<engine::Runtime> runtime;
  std::string error;

  // `prepare` writes to the new store before the start-up reads it.
  explicit RunningGame(const std::function<void(engine::KeyValueStore&)>& prepare = {}) {
    trio::InstallCommonServices(world, TRIO_SOURCE_ASSETS, engine::LocalDateTime{2026, 12, 23, 10, 0, 0},
                                true);
    world.store = std::make_unique<engine::MemoryStore>();
    if (prepare) prepare(*world.store);
    if (!trio::InstallHeadlessDevices(world, error)) return;
    runtime = std::make_unique<engine::Runtime>(world);
    if (!trio::BringUpGame(*runtime, error)) {
      runtime.reset();
      return;
    }
    for (int i = 0; i < 150; ++i) Frame(true);
  }
  ~RunningGame() {
    runtime.reset();
    engine::Templates::ClearCache();
    trio::ResetGameServices();
    trio::Configs::Clear();
  }
  RunningGame(const RunningGame&) = delete;
  RunningGame& operator=(const RunningGame&) = delete;

  void Frame(bool draw) {
    runtime->Frame(kFrame);
    if (draw) runtime->Draw(*world.renderer);
  }
};

// What one measured frame does besides the update.
enum class Work { Update, DrawList, Draw };

inline void RunFrame(RunningGame& game, Work work) {
  game.runtime->Frame(kFrame);
  if (work == Work::DrawList) benchmark::DoNotOptimize(game.runtime->BuildDrawList(640, 1136));
  if (work == Work::Draw) game.runtime->Draw(*game.world.renderer);
}

}  // namespace bench
