// Textures shared by every widget of a world: pictures by resource path and pixel size
// (vector pictures are rasterised at the size they are shown at, in steps so that a tween of
// the scale does not rasterise every frame), and one-off textures made from bitmaps.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/bitmap.h"
#include "platform/render/renderer.h"

namespace engine {

class TextureCache {
 public:
  TextureCache() = default;
  // Null when there is no renderer or picture loader, or the picture does not load (logged once).
  std::shared_ptr<Texture> Picture(std::string_view resourcePath, int pixelWidth, int pixelHeight);
  // The picture's own size in design units (its natural pixel size), {0,0} when it does not load.
  bool NaturalSize(std::string_view resourcePath, int& width, int& height);
  std::shared_ptr<Texture> FromBitmap(const Bitmap& bitmap);
  void Clear();

 private:
  std::unordered_map<std::string, std::shared_ptr<Texture>> pictures_;
  std::unordered_map<std::string, std::pair<int, int>> naturalSizes_;
};

}  // namespace engine
