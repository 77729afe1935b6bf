// Textures shared by every widget of a world: pictures by resource path and pixel size
// (vector pictures are rasterised at the size they are shown at, in steps so that a tween of
// the scale does not rasterise every frame), rendered texts by text and style (the same number
// on twenty tiles is one texture, and a number shown again is not rasterised again), and
// one-off textures made from bitmaps.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/bitmap.h"
#include "platform/render/renderer.h"
#include "platform/render/text_rasterizer.h"

namespace engine {

class TextureCache {
 public:
  TextureCache() = default;
  // Null when there is no renderer or picture loader, or the picture does not load (logged once).
  std::shared_ptr<Texture> Picture(std::string_view resourcePath, int pixelWidth, int pixelHeight);
  // The picture's own size in design units (its natural pixel size), {0,0} when it does not load.
  bool NaturalSize(std::string_view resourcePath, int& width, int& height);
  std::shared_ptr<Texture> FromBitmap(const Bitmap& bitmap);
  // The text as the world's text rasteriser renders it; null when there is nothing to draw
  // (no rasteriser or renderer, an empty text, a font that does not load). Finding a text
  // rendered before allocates nothing.
  std::shared_ptr<Texture> Text(std::string_view utf8, const TextStyle& style);
  // Renderings no widget holds are let go, least recently asked for first, while all the
  // renderings together have more pixels than this.
  void SetTextPixelBudget(size_t pixels) { textPixelBudget_ = pixels; }
  size_t textCount() const { return texts_.size(); }
  // Where a glyph of the world's text rasteriser lies in the glyph atlas: the texture of its
  // page and its rectangle there. Placed the first time it is asked for; false when it cannot
  // be (no such glyph, larger than a page, no renderer).
  bool Glyph(uint32_t glyph, std::shared_ptr<Texture>& page, PixelRect& source);
  static constexpr int kGlyphPageSide = 256;
  static constexpr size_t kMaxGlyphPages = 8;
  size_t glyphPageCount() const { return glyphPages_.size(); }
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
  void PruneTexts();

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

  // A text and its style; the strings are views while looking up, owned inside the map.
  struct TextKey {
    std::string_view text, font;
    float pixelSize = 0, lineSpacing = 0, maxWidth = 0;
    bool bold = false;
    HorizontalAlign align = HorizontalAlign::Left;
    bool operator==(const TextKey&) const = default;
  };
  struct TextKeyHash {
    size_t operator()(const TextKey& k) const;
  };
  struct RenderedText {
    std::string text, font;  // what the key's views point into
    std::shared_ptr<Texture> texture;
    size_t pixels = 0;
    uint64_t lastUse = 0;
  };
  static TextKey KeyOf(std::string_view utf8, const TextStyle& style);

  // Glyphs packed in shelves: a row fills left to right, the next starts below its tallest.
  struct GlyphPage {
    Bitmap pixels;
    std::shared_ptr<Texture> texture;  // remade when glyphs were added since
    bool stale = true;
    int x = 0, y = 0, rowHeight = 0;
  };
  struct GlyphSlot {
    int page = -1;
    PixelRect rect;
  };
  bool PlaceGlyph(const Bitmap& image, GlyphSlot& slot);
  void DropGlyphs();

  ByPath<BySize> pictures_;
  std::unordered_map<TextKey, std::unique_ptr<RenderedText>, TextKeyHash> texts_;
  size_t textPixels_ = 0;
  size_t textPixelBudget_ = size_t{1} << 18;  // 1 MB of pixels
  uint64_t textUses_ = 0;
  std::vector<GlyphPage> glyphPages_;
  std::vector<GlyphSlot> glyphSlots_;  // by glyph id
  size_t pictureCount_ = 0;
  ByPath<std::pair<int, int>> naturalSizes_;
  std::unordered_set<std::string, PathHash, std::equal_to<>> failed_;  // did not load; reported once
  const Renderer* renderer_ = nullptr;
  unsigned generation_ = 0;
};

}  // namespace engine
