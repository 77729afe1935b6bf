// SDL's accelerated renderer in a window, synchronised with the display; SDL's software
// renderer on the window when no accelerated one can be made.
#pragma once

#include <memory>
#include <string>

#include "platform/sdl/sdl_renderer.h"

struct SDL_Window;

namespace engine {

class SdlWindowRenderer final : public SdlRenderer {
 public:
  // Null with `error` set when the window can have no renderer at all.
  static std::unique_ptr<SdlWindowRenderer> Create(SDL_Window* window, std::string& error);
  void EndFrame() override;

 private:
  using SdlRenderer::SdlRenderer;
};

}  // namespace engine
