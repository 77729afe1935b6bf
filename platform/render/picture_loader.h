// Loads a picture resource ("images/tile", as SVG or PNG under the assets folder) into a
// bitmap. Vector pictures are rasterised at the asked pixel size, so they stay sharp at any
// window scale; a zero size means the picture's own size.
#pragma once

#include <string>
#include <string_view>

#include "platform/render/bitmap.h"

namespace engine {

class PictureLoader {
 public:
  virtual ~PictureLoader() = default;
  // False (with `error` set) when the picture is missing or unreadable.
  virtual bool Load(std::string_view resourcePath, int pixelWidth, int pixelHeight, Bitmap& out,
                    std::string& error) = 0;
  // The picture's own pixel size. Loaders that can tell it without drawing the picture say
  // so; this one loads it at its own size.
  virtual bool Measure(std::string_view resourcePath, int& width, int& height, std::string& error) {
    Bitmap picture;
    if (!Load(resourcePath, 0, 0, picture, error)) return false;
    width = picture.width;
    height = picture.height;
    return true;
  }
};

}  // namespace engine
