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
};

}  // namespace engine
