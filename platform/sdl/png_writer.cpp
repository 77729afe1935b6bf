/*
 * Turns a bitmap into an SDL surface, encodes that to a side file and renames it over the target;
 * a failure at any step returns false with the reason in `error`.
 */
#include "platform/render/png_writer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <system_error>

#include "platform/sdl/sdl_context.h"
#include "platform/sdl/sdl_surface.h"

namespace engine {

bool WritePng(const Bitmap& bitmap, const std::string& path, std::string& error) {
  if (path.empty()) {
    error = "no file name for the PNG";
    return false;
  }
  std::string why;
  SDL_Surface* surface = BitmapToSurface(bitmap, why);
  if (!surface) {
    error = path + ": " + why;
    return false;
  }
  SdlLease images = SdlLease::Acquire(SdlService::Images, why);
  if (!images.held()) {
    SDL_FreeSurface(surface);
    error = path + ": " + why;
    return false;
  }
  // Written beside the target and renamed over it, so readers never see half a file.
  const std::string partial = path + ".partial";
  const bool saved = IMG_SavePNG(surface, partial.c_str()) == 0;
  // Fetched before the surface is freed and the partial file removed, since later SDL calls may
  // overwrite the message.
  if (!saved) why = IMG_GetError();
  SDL_FreeSurface(surface);
  std::error_code ec;
  if (!saved) {
    std::filesystem::remove(partial, ec);
    error = path + ": cannot write the PNG: " + why;
    return false;
  }
  std::filesystem::rename(partial, path, ec);
  if (ec) {
    // A separate code for the clean-up, so that `ec` still holds the rename's failure for the
    // message below.
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    error = path + ": cannot replace the file: " + ec.message();
    return false;
  }
  return true;
}

}  // namespace engine
