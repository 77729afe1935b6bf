// SDL's software renderer drawing into a picture in memory: headless runs and screenshots.
// Needs no display and no video subsystem.
#pragma once

#include <memory>
#include <string>

#include "platform/render/renderer.h"
#include "platform/sdl/sdl_renderer.h"

struct SDL_Surface;

namespace engine {

class SdlSoftwareRenderer final : public SdlRenderer {
 public:
  // Null with `error` set for a size that is not positive or too large, or without memory.
  static std::unique_ptr<SdlSoftwareRenderer> Create(int width, int height, std::string& error);
  ~SdlSoftwareRenderer() override;
  void EndFrame() override;

 private:
  SdlSoftwareRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
  SDL_Surface* surface_;
};

std::unique_ptr<Renderer> CreateOffscreenRenderer(int width, int height, std::string& error);

}  // namespace engine
