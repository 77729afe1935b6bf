#include "platform/sdl/glyph_composer.h"

#include <algorithm>

#include "platform/text/utf8.h"

namespace engine {

namespace {

// The characters of numbers. Fonts give digits whole-pixel widths and no kerning between
// them, which the checks below confirm; words kern pairs by fractions of a pixel that add up
// beyond what checking pairs can see, so they are rendered whole.
bool IsNumberChar(char32_t c) {
  return (c >= U'0' && c <= U'9') || c == U',' || c == U'.' || c == U'+' || c == U'-' || c == U'%' ||
         c == U':' || c == U'/';
}

uint8_t AlphaAt(const Bitmap& b, int x, int y) { return b.At(x, y)[3]; }

}  // namespace

GlyphComposer::Style& GlyphComposer::StyleFor(const TextStyle& style) {
  for (const auto& s : styles_)
    if (s->pixelSize == style.pixelSize && s->bold == style.bold && s->font == style.font) return *s;
  auto made = std::make_unique<Style>();
  made->font = style.font;
  made->pixelSize = style.pixelSize;
  made->bold = style.bold;
  styles_.push_back(std::move(made));
  return *styles_.back();
}

TextBitmap GlyphComposer::RenderAlone(const Style& style, std::u32string_view text) {
  TextStyle alone;  // one line, left aligned: what a text of one line is in any style
  alone.font = style.font;
  alone.pixelSize = style.pixelSize;
  alone.bold = style.bold;
  return render_(EncodeUtf8(text), alone);
}

const GlyphComposer::Char& GlyphComposer::CharOf(Style& style, char32_t c) {
  if (auto it = style.chars.find(c); it != style.chars.end()) return it->second;
  Char made;
  const char32_t text[1] = {c};
  TextBitmap alone = RenderAlone(style, std::u32string_view(text, 1));
  const Bitmap& b = alone.bitmap;
  if (!b.empty()) {
    made.usable = true;
    made.width = b.width;
    made.height = b.height;
    int x0 = b.width, y0 = b.height, x1 = 0, y1 = 0;
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x)
        if (AlphaAt(b, x, y) > 0) {
          x0 = std::min(x0, x);
          y0 = std::min(y0, y);
          x1 = std::max(x1, x + 1);
          y1 = std::max(y1, y + 1);
        }
    made.blank = x1 <= x0;
    if (!made.blank) {
      Bitmap ink(x1 - x0, y1 - y0);
      for (int y = y0; y < y1; ++y)
        std::copy_n(b.At(x0, y), static_cast<size_t>(x1 - x0) * 4, ink.At(0, y - y0));
      made.glyph = static_cast<uint32_t>(images_.size());
      images_.push_back(std::move(ink));
      made.left = x0;
      made.top = y0;
      made.right = x1;
      made.bottom = y1;
    }
    made.usable = AdvancesWholePixels(style, c, made);
  }
  return style.chars.emplace(c, made).first->second;
}

bool GlyphComposer::AdvancesWholePixels(Style& style, char32_t c, const Char& alone) {
  // The renderer moves its pen in fractions of a pixel and rounds where each glyph lands, so
  // pairs add up only when the advance is a whole number of pixels: a row of the character as
  // long as any composed text shows whether any fraction builds up.
  const int d = PairOffset(style, c, alone, c, alone);
  if (d == kApart) return false;
  const std::u32string row(kMaxCodePoints * 2, c);
  const TextBitmap whole = RenderAlone(style, row);
  return whole.bitmap.height == alone.height &&
         whole.bitmap.width == static_cast<int>(row.size() - 1) * d + alone.width;
}

int GlyphComposer::PairOffset(Style& style, char32_t a, const Char& first, char32_t b, const Char& second) {
  const uint64_t key = (static_cast<uint64_t>(a) << 32) | b;
  if (auto it = style.pairs.find(key); it != style.pairs.end()) return it->second;
  int offset = kApart;
  const char32_t text[2] = {a, b};
  const TextBitmap together = RenderAlone(style, std::u32string_view(text, 2));
  const Bitmap& both = together.bitmap;
  const int d = both.width - second.width;
  const bool inksApart = first.blank || second.blank || first.right <= d + second.left ||
                         d + second.right <= first.left || first.bottom <= second.top ||
                         second.bottom <= first.top;
  if (!both.empty() && both.height == first.height && both.height == second.height && inksApart &&
      first.right <= both.width && d + second.left >= 0) {
    // Every pixel of the pair is the one glyph's or the other's, or empty.
    auto expected = [&](int x, int y) -> uint8_t {
      if (!first.blank && x >= first.left && x < first.right && y >= first.top && y < first.bottom)
        return AlphaAt(images_[first.glyph], x - first.left, y - first.top);
      const int sx = x - d;
      if (!second.blank && sx >= second.left && sx < second.right && y >= second.top && y < second.bottom)
        return AlphaAt(images_[second.glyph], sx - second.left, y - second.top);
      return 0;
    };
    bool same = true;
    for (int y = 0; y < both.height && same; ++y)
      for (int x = 0; x < both.width && same; ++x) same = AlphaAt(both, x, y) == expected(x, y);
    if (same) offset = d;
  }
  style.pairs.emplace(key, offset);
  return offset;
}

bool GlyphComposer::Compose(std::string_view utf8, const TextStyle& style, GlyphText& out) {
  out.glyphs.clear();
  out.width = out.height = 0;
  if (utf8.empty() || utf8.size() > kMaxCodePoints * 4 || !(style.pixelSize > 0)) return false;
  char32_t text[kMaxCodePoints];
  size_t count = 0;
  for (size_t i = 0; i < utf8.size();) {
    if (count == kMaxCodePoints) return false;
    const char32_t c = DecodeUtf8At(utf8, i);
    if (!IsNumberChar(c)) return false;
    text[count++] = c;
  }
  Style& s = StyleFor(style);
  int x = 0;
  const Char* previous = nullptr;
  for (size_t k = 0; k < count; ++k) {
    const Char& ch = CharOf(s, text[k]);
    if (!ch.usable) return false;
    if (previous) {
      const int d = PairOffset(s, text[k - 1], *previous, text[k], ch);
      if (d == kApart) return false;
      x += d;
    }
    if (!ch.blank) out.glyphs.push_back({ch.glyph, x + ch.left, ch.top});
    out.width = x + ch.width;
    out.height = ch.height;
    previous = &ch;
  }
  if (style.maxWidth > 0 && static_cast<float>(out.width) > style.maxWidth) return false;
  return true;
}

const Bitmap* GlyphComposer::Image(uint32_t glyph) const {
  return glyph < images_.size() ? &images_[glyph] : nullptr;
}

}  // namespace engine
