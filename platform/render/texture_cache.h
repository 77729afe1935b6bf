// Textures shared by every widget of a world: pictures by resource path and pixel size
// (vector pictures are rasterised at the size they are shown at, in steps so that a tween of
// the scale does not rasterise every frame), and one-off textures made from bitmaps.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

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

  // The pixel size a picture shown at `pixels` is rasterised at: rounded up to a step of an
  // eighth of its power of two (at most 12.5% larger), capped at kMaxSide; 0 stays 0.
  static int StepSize(int pixels);
  static constexpr int kMaxSide = 4096;
  // Changes whenever textures handed out earlier may no longer be valid (Clear, a new renderer
  // in the world), so widgets holding one know to ask again.
  unsigned CurrentGeneration();

 private:
  // Drops the cache when the world's renderer is not the one the textures were made by.
  void FollowRenderer(const Renderer* renderer);
  void Prune();

  // Looked up by the path as the widget holds it, so a frame that finds everything cached
  // allocates nothing.
  struct PathHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  template <class V>
  using ByPath = std::unordered_map<std::string, V, PathHash, std::equal_to<>>;
  // Rasterisations of a picture by pixel size (width in the high half, height in the low).
  using BySize = std::unordered_map<uint64_t, std::shared_ptr<Texture>>;

  ByPath<BySize> pictures_;
  size_t pictureCount_ = 0;
  ByPath<std::pair<int, int>> naturalSizes_;
  std::unordered_set<std::string, PathHash, std::equal_to<>> failed_;  // did not load; reported once
  const Renderer* renderer_ = nullptr;
  unsigned generation_ = 0;
};

}  // namespace engine
