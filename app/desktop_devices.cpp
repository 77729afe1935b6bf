/*
 * Fills a world's device slots: SDL text and picture rasterizers, plus, for a run without a
 * window, an offscreen renderer and silent audio.
 */
#include "app/world_setup.h"
#include "platform/audio/silent_audio.h"
#include "platform/sdl/sdl_picture_loader.h"
#include "platform/sdl/sdl_software_renderer.h"
#include "platform/sdl/sdl_text_rasterizer.h"

namespace trio {

void InstallDesktopRasterizers(engine::World& world) {
  world.text = std::make_unique<engine::SdlTextRasterizer>(*world.resources);
  world.pictures = std::make_unique<engine::SdlPictureLoader>(*world.resources);
}

bool InstallHeadlessDevices(engine::World& world, std::string& error) {
  world.renderer = engine::CreateOffscreenRenderer(kCanvasWidth, kCanvasHeight, error);
  // Without a renderer the set-up stops here, and the world's audio stays as it was.
  if (!world.renderer) return false;
  world.audio = std::make_unique<engine::SilentAudio>(*world.resources);
  return true;
}

}  // namespace trio
