// Conversions between SDL surfaces and our RGBA bitmaps.
#pragma once

#include <cstddef>  // bitmap.h uses size_t without including it
#include <string>

#include "platform/render/bitmap.h"

struct SDL_Surface;

namespace engine {

// Copies any surface into a straight-alpha RGBA bitmap. False with `error` set on failure.
bool SurfaceToBitmap(SDL_Surface* surface, Bitmap& out, std::string& error);

// A new RGBA32 surface holding a copy of the bitmap (free it with SDL_FreeSurface); null
// with `error` set when the bitmap is empty or inconsistent or memory runs out.
SDL_Surface* BitmapToSurface(const Bitmap& bitmap, std::string& error);

}  // namespace engine
