// Text drawn with SDL_ttf (shaped by HarfBuzz) from the fonts a font resource names: each
// character comes from the first font of the chain that has it, the pieces share one
// baseline. Lines break at "\n" and, given a width, where ICU's line breaker allows.
//
// The bitmap is as wide as the widest line; shorter lines sit left, centred or right
// inside it, so a widget places the bitmap in its rectangle by the same alignment.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/text_rasterizer.h"
#include "platform/resources/resources.h"

namespace engine {

class GlyphComposer;

class SdlTextRasterizer final : public TextRasterizer {
 public:
  // `resources` must outlive the rasterizer.
  explicit SdlTextRasterizer(const Resources& resources);
  ~SdlTextRasterizer() override;
  SdlTextRasterizer(const SdlTextRasterizer&) = delete;
  SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

  // An empty bitmap when the font cannot be loaded or the text has no width.
  TextBitmap Render(std::string_view utf8, const TextStyle& style) override;
  // The size Render's bitmap would have; 0 x 0 when the font cannot be loaded.
  void Measure(std::string_view utf8, const TextStyle& style, float& width, float& height) override;
  bool Glyphs(std::string_view utf8, const TextStyle& style, GlyphText& out) override;
  const Bitmap* GlyphImage(uint32_t glyph) const override;

  struct WrappedLine {
    std::string text;
    bool forced = false;  // broken where no break is allowed, since one word is wider than the width
    bool operator==(const WrappedLine&) const = default;
  };
  // The lines Render would draw; none when the font cannot be loaded.
  std::vector<WrappedLine> Lines(std::string_view utf8, const TextStyle& style);

  // Code points met so far that no font of their text's chain could draw (each is also
  // written to the developer log, once).
  const std::set<char32_t>& missingCodePoints() const;
  void ClearMissingCodePoints();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::unique_ptr<GlyphComposer> glyphs_;
};

}  // namespace engine
