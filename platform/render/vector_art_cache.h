// Vector pictures by resource path, read once each: the shapes of an SVG the renderer can draw
// itself (see VectorArt), or nothing for a picture that must be rasterised (another kind of
// SVG, a PNG, a missing file), which is remembered too.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/vector_art.h"
#include "platform/resources/resources.h"

namespace engine {

class VectorArtCache {
 public:
  // Null when the picture is not one the renderer can draw as shapes.
  const VectorArt* Find(const Resources& resources, std::string_view resourcePath);
  void Clear() { arts_.clear(); }

 private:
  struct PathHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::optional<VectorArt>, PathHash, std::equal_to<>> arts_;
};

}  // namespace engine
