// Turns a text into a bitmap: font resolved by resource name ("font/font_common"), size in
// pixels, wrapping at a width, line spacing and horizontal alignment. Glyphs missing from the
// chosen font come from the font's fallback list, so every language renders.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/bitmap.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };

struct TextStyle {
  std::string font = "font/font_common";
  float pixelSize = 24;
  bool bold = false;
  float lineSpacing = 1.0f;    // multiple of the font's line height
  float maxWidth = 0;          // pixels; 0 = no wrapping
  HorizontalAlign align = HorizontalAlign::Left;
};

struct TextBitmap {
  Bitmap bitmap;  // white glyphs, coverage in alpha; the widget tints it
  float baselineOffset = 0;  // pixels from the top of the bitmap to the first baseline
};

// One glyph of a text laid out as glyphs: which image (TextRasterizer::GlyphImage) and where
// its top-left corner lies in the pixels of the text's bitmap.
struct PlacedGlyph {
  uint32_t glyph = 0;
  int x = 0, y = 0;
};

struct GlyphText {
  std::vector<PlacedGlyph> glyphs;  // blank glyphs (spaces) are left out
  int width = 0, height = 0;        // of the bitmap Render would make
};

class TextRasterizer {
 public:
  virtual ~TextRasterizer() = default;
  virtual TextBitmap Render(std::string_view utf8, const TextStyle& style) = 0;
  // Width and height in pixels the text would take, without rendering it.
  virtual void Measure(std::string_view utf8, const TextStyle& style, float& width, float& height) = 0;
  // The text as glyph images which, placed side by side without overlapping, make exactly the
  // bitmap Render would make, so that a changing number is drawn from glyphs already made.
  // False when the text cannot be drawn that way; it is then rendered whole.
  virtual bool Glyphs(std::string_view /*utf8*/, const TextStyle& /*style*/, GlyphText& /*out*/) { return false; }
  // A glyph image handed out by Glyphs, white with coverage in alpha, trimmed to its ink;
  // null for an id this rasteriser did not hand out.
  virtual const Bitmap* GlyphImage(uint32_t /*glyph*/) const { return nullptr; }
};

}  // namespace engine
