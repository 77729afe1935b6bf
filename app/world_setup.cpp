#include "app/world_setup.h"

#include "services/ads_settings.h"
#include "platform/time/set_clock.h"
#include "platform/time/system_clock.h"

namespace trio {

void InstallCommonServices(engine::World& world, const std::string& assetsDir,
                           const std::optional<engine::LocalDateTime>& start, bool advanceWithFrames) {
  world.resources = std::make_unique<engine::Resources>(assetsDir);
  if (start) world.clock = std::make_unique<engine::SetClock>(*start);
  else if (advanceWithFrames) world.clock = std::make_unique<engine::SetClock>(engine::SystemClock().LocalNow());
  else world.clock = std::make_unique<engine::SystemClock>();
  world.canvasWidth = kCanvasWidth;
  world.canvasHeight = kCanvasHeight;
  // The desktop's advertising service, or the simulated one when the settings ask for it.
  world.ads = MakeAdService(world.resources.get());
}

}  // namespace trio
