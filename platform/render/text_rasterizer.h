// Turns a text into a bitmap: font resolved by resource name ("font/font_common"), size in
// pixels, wrapping at a width, line spacing and horizontal alignment. Glyphs missing from the
// chosen font come from the font's fallback list, so every language renders.
#pragma once

#include <string>
#include <string_view>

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

class TextRasterizer {
 public:
  virtual ~TextRasterizer() = default;
  virtual TextBitmap Render(std::string_view utf8, const TextStyle& style) = 0;
  // Width and height in pixels the text would take, without rendering it.
  virtual void Measure(std::string_view utf8, const TextStyle& style, float& width, float& height) = 0;
};

}  // namespace engine
