#include "app/world_setup.h"

#include "ads/ads_settings.h"
#include "platform/audio/silent_audio.h"
#include "platform/sdl/sdl_picture_loader.h"
#include "platform/sdl/sdl_software_renderer.h"
#include "platform/sdl/sdl_text_rasterizer.h"
#include "platform/time/set_clock.h"
#include "platform/time/system_clock.h"

namespace trio {

void InstallCommonServices(engine::World& world, const std::string& assetsDir,
                           const std::optional<engine::LocalDateTime>& start, bool advanceWithFrames) {
  world.resources = std::make_unique<engine::Resources>(assetsDir);
  if (start) world.clock = std::make_unique<engine::SetClock>(*start);
  else if (advanceWithFrames) world.clock = std::make_unique<engine::SetClock>(engine::SystemClock().LocalNow());
  else world.clock = std::make_unique<engine::SystemClock>();
  world.text = std::make_unique<engine::SdlTextRasterizer>(*world.resources);
  world.pictures = std::make_unique<engine::SdlPictureLoader>(*world.resources);
  world.canvasWidth = kCanvasWidth;
  world.canvasHeight = kCanvasHeight;
  // The desktop's advertising service, or the simulated one when the settings ask for it.
  world.ads = MakeAdService(world.resources.get());
}

bool InstallHeadlessDevices(engine::World& world, std::string& error) {
  world.renderer = engine::CreateOffscreenRenderer(kCanvasWidth, kCanvasHeight, error);
  if (!world.renderer) return false;
  world.audio = std::make_unique<engine::SilentAudio>(*world.resources);
  return true;
}

}  // namespace trio
