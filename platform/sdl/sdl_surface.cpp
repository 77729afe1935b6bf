/*
 * Copies pixels row by row between SDL surfaces and tightly packed bitmaps of four bytes per
 * pixel. Both directions make a full copy, so neither side points into the other's memory
 * afterwards, and both report failure through `error`.
 */
#include "platform/sdl/sdl_surface.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace engine {

bool SurfaceToBitmap(SDL_Surface* surface, Bitmap& out, std::string& error) {
  if (!surface || surface->w <= 0 || surface->h <= 0) {
    error = "empty picture";
    return false;
  }
  // A surface already in RGBA32 is used directly, so `rgba` may be the caller's own surface. That
  // is why it is freed further down only when it differs from `surface`.
  SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) {
    error = std::string("cannot convert the picture: ") + SDL_GetError();
    return false;
  }
  if (SDL_MUSTLOCK(rgba) && SDL_LockSurface(rgba) != 0) {
    error = std::string("cannot read the picture: ") + SDL_GetError();
    if (rgba != surface) SDL_FreeSurface(rgba);
    return false;
  }
  Bitmap bitmap(rgba->w, rgba->h);
  const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
  // Rows go one at a time because `pitch` can be larger than width * 4 when SDL pads them.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(bitmap.At(0, y),
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, rowBytes);
  if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
  if (rgba != surface) SDL_FreeSurface(rgba);
  // `out` is first touched here, so a failed call leaves it as it was.
  out = std::move(bitmap);
  return true;
}

SDL_Surface* BitmapToSurface(const Bitmap& bitmap, std::string& error) {
  if (bitmap.empty()) {
    error = "the picture is empty";
    return nullptr;
  }
  // A pixel vector that is too short would make the row copies below read past its end. The cast
  // makes the product size_t, so it cannot overflow int.
  if (bitmap.pixels.size() != static_cast<size_t>(bitmap.width) * bitmap.height * 4) {
    error = "the picture's pixels do not match its size";
    return nullptr;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, bitmap.width, bitmap.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = std::string("cannot make a surface: ") + SDL_GetError();
    return nullptr;
  }
  const size_t rowBytes = static_cast<size_t>(bitmap.width) * 4;
  for (int y = 0; y < bitmap.height; ++y)
    std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                bitmap.At(0, y), rowBytes);
  return surface;
}

}  // namespace engine
