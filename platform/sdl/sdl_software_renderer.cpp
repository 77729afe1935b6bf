#include "platform/sdl/sdl_software_renderer.h"

#include <SDL2/SDL.h>

namespace engine {

namespace {
// Larger than any screen we draw for, small enough that a typo cannot ask for gigabytes.
constexpr int kMaxSide = 16384;
}  // namespace

std::unique_ptr<SdlSoftwareRenderer> SdlSoftwareRenderer::Create(int width, int height, std::string& error) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    error = "offscreen size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range";
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = std::string("cannot make the offscreen picture: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    error = std::string("cannot create the software renderer: ") + SDL_GetError();
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<SdlSoftwareRenderer>(new SdlSoftwareRenderer(renderer, surface));
}

SdlSoftwareRenderer::SdlSoftwareRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : SdlRenderer(renderer), surface_(surface) {}

SdlSoftwareRenderer::~SdlSoftwareRenderer() {
  DestroyDevice();  // the renderer draws into the surface, so it goes first
  SDL_FreeSurface(surface_);
}

void SdlSoftwareRenderer::EndFrame() {
  // Nothing to show; the queued drawing lands in the picture for ReadPixels.
  if (sdl()) SDL_RenderFlush(sdl());
}

std::unique_ptr<Renderer> CreateOffscreenRenderer(int width, int height, std::string& error) {
  return SdlSoftwareRenderer::Create(width, height, error);
}

}  // namespace engine
