// Numbers drawn from glyph images made once, so that a number that changes every frame (a
// rolling score) is not rasterised every frame. The glyphs come from the text renderer itself:
// each character rendered alone, trimmed to its ink. Two neighbouring characters are composed
// only once the pair rendered together has been found to be exactly the two glyphs side by side
// (kerning included, their inks apart), and a character only when a long row of it shows that
// it advances the pen by whole pixels (fractions would add up over a longer text); a text whose
// every pair is such is then drawn from glyphs, pixel for pixel as the renderer would draw it. Anything else (several lines, a
// wrapped text with spaces, glyphs that touch, marks that stack) is rendered whole.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/text_rasterizer.h"

namespace engine {

class GlyphComposer {
 public:
  using RenderFunction = std::function<TextBitmap(std::string_view utf8, const TextStyle& style)>;
  explicit GlyphComposer(RenderFunction render) : render_(std::move(render)) {}

  static constexpr size_t kMaxCodePoints = 32;

  // Once every character and neighbouring pair of the text has been met in this style, nothing
  // is rendered and nothing allocated beyond `out.glyphs`' room.
  bool Compose(std::string_view utf8, const TextStyle& style, GlyphText& out);
  const Bitmap* Image(uint32_t glyph) const;
  size_t imageCount() const { return images_.size(); }

 private:
  // A character rendered alone: its bitmap's size and its trimmed ink.
  struct Char {
    bool usable = false;
    int width = 0, height = 0;
    bool blank = true;
    uint32_t glyph = 0;
    int left = 0, top = 0;  // of the ink inside the character's own bitmap
    int right = 0, bottom = 0;
  };
  static constexpr int kApart = -1000000;  // a pair that is not two glyphs side by side
  struct Style {
    std::string font;
    float pixelSize = 0;
    bool bold = false;
    std::unordered_map<char32_t, Char> chars;
    // (first << 32 | second) -> where the second character's bitmap starts, from the first's.
    std::unordered_map<uint64_t, int> pairs;
  };

  Style& StyleFor(const TextStyle& style);
  const Char& CharOf(Style& style, char32_t c);
  bool AdvancesWholePixels(Style& style, char32_t c, const Char& alone);
  int PairOffset(Style& style, char32_t a, const Char& first, char32_t b, const Char& second);
  TextBitmap RenderAlone(const Style& style, std::u32string_view text);

  RenderFunction render_;
  std::vector<std::unique_ptr<Style>> styles_;
  std::vector<Bitmap> images_;
};

}  // namespace engine
