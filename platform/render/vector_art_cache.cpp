#include "platform/render/vector_art_cache.h"

namespace engine {

namespace {

// Backgrounds are a few hundred bytes; a large SVG is detailed art better rasterised.
constexpr size_t kMaxBytes = 64 << 10;

std::optional<VectorArt> Read(const Resources& resources, std::string_view resourcePath) {
  // The picture loader prefers the SVG when both files exist; so does this.
  const std::optional<std::string> file = resources.FindFile(resourcePath, {".svg", ".png"});
  if (!file || !file->ends_with(".svg")) return std::nullopt;
  std::string error;
  const std::optional<std::string> text = resources.LoadText(resourcePath, error, ".svg");
  if (!text || text->size() > kMaxBytes) return std::nullopt;
  return ParseVectorArt(*text);
}

}  // namespace

const VectorArt* VectorArtCache::Find(const Resources& resources, std::string_view resourcePath) {
  auto it = arts_.find(resourcePath);
  if (it == arts_.end()) it = arts_.emplace(std::string(resourcePath), Read(resources, resourcePath)).first;
  return it->second ? &*it->second : nullptr;
}

}  // namespace engine
