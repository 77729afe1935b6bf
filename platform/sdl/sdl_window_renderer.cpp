/*
 * Makes an SDL renderer for a window and shows each finished frame. Creation tries an accelerated
 * renderer first and a software one second.
 */
#include "platform/sdl/sdl_window_renderer.h"

#include <SDL2/SDL.h>

#include "platform/log/dev_log.h"

namespace engine {

std::unique_ptr<SdlWindowRenderer> SdlWindowRenderer::Create(SDL_Window* window, std::string& error) {
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) {
    // The SDL error is logged before the second attempt, which could replace it.
    DevLog::Write(std::string("renderer: no accelerated renderer, drawing in software: ") + SDL_GetError());
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  // The query only feeds the log; if it fails, the renderer is still used.
  if (SDL_GetRendererInfo(renderer, &info) == 0) DevLog::Write(std::string("renderer: ") + info.name);
  return std::unique_ptr<SdlWindowRenderer>(new SdlWindowRenderer(renderer));
}

void SdlWindowRenderer::EndFrame() {
  if (sdl()) SDL_RenderPresent(sdl());
}

}  // namespace engine
