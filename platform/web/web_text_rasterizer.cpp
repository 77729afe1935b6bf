// Text laid out here with the desktop's rules (lines broken at "\n" and, given a width, at the
// last allowed break that fits; the bitmap as wide as the widest line, shorter lines aligned
// inside it) and measured and drawn by canvas 2D text (web_text.js), so the browser shapes
// every script and falls back to its own fonts for what the named ones lack.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/log/dev_log.h"
#include "platform/text/font_families.h"
#include "platform/text/font_set.h"
#include "platform/text/line_wrap.h"
#include "platform/text/text_chars.h"
#include "platform/text/utf8.h"
#include "platform/text/word_breaks.h"
#include "platform/web/web_devices.h"
#include "platform/web/web_js_text.h"

extern "C" {
void trio_text_font(const char* font, size_t fontLength, double* metrics);
void trio_text_extent(const char* text, size_t textLength, double* extent);
void* trio_text_word_starts(const char* text, size_t textLength);
void trio_text_begin(int width, int height);
void trio_text_line(const char* text, size_t textLength, double x, double baseline);
void trio_text_end(uint8_t* pixels, int width, int height);
}

namespace engine {

namespace {

constexpr int kMaxPixelSize = 1024;
constexpr int kMaxBitmapSide = 8192;
constexpr float kMaxLineSpacing = 10.0f;
// Browsers give font metrics in whole pixels; at this size they tell the font's own proportions.
constexpr int kProbePixelSize = 1000;
constexpr double kRoundingSlack = 1e-3;

using web::JsData;

struct Extent {
  float width = 0;
  float above = 0;  // how far the glyphs reach above the baseline
  float below = 0;
};

Extent Measure(std::string_view utf8) {
  double e[3] = {0, 0, 0};
  trio_text_extent(JsData(utf8), utf8.size(), e);
  return {static_cast<float>(e[0]), static_cast<float>(e[1]), static_cast<float>(e[2])};
}

// Ascent and descent of a font as fractions of its pixel size.
struct FontMetrics {
  double ascent = 0;
  double descent = 0;
};

struct Line {
  std::string text;
  int width = 0;
};

struct Layout {
  std::vector<Line> lines;
  int width = 0;
  int height = 0;
  int ascent = 0;
  int topPad = 0;  // room above the first line for glyphs taller than the font
  float advance = 0;
  int Baseline(size_t line) const {
    return topPad + static_cast<int>(std::lround(static_cast<float>(line) * advance)) + ascent;
  }
};

// The lines' texts and widths, and the bitmap's size, with room for glyphs reaching above the
// first line or below the last.
void PlaceLines(std::u32string_view text, const std::vector<LineSpan>& spans, int fontHeight, Layout& layout) {
  const int descent = fontHeight - layout.ascent;
  int bottomPad = 0;
  for (size_t i = 0; i < spans.size(); ++i) {
    Line line;
    line.text = EncodeUtf8(text.substr(spans[i].begin, spans[i].end - spans[i].begin));
    const Extent extent = Measure(line.text);
    line.width = static_cast<int>(std::lround(extent.width));
    if (i == 0) layout.topPad = std::max(0, static_cast<int>(std::ceil(extent.above)) - layout.ascent);
    if (i + 1 == spans.size()) bottomPad = std::max(0, static_cast<int>(std::ceil(extent.below)) - descent);
    layout.width = std::max(layout.width, line.width);
    layout.lines.push_back(std::move(line));
  }
  const float between = static_cast<float>(layout.lines.size() - 1) * layout.advance;
  layout.height = layout.topPad + static_cast<int>(std::lround(between)) + fontHeight + bottomPad;
}

class WebTextRasterizer final : public TextRasterizer {
 public:
  explicit WebTextRasterizer(const Resources& resources) : resources_(resources) {}

  TextBitmap Render(std::string_view utf8, const TextStyle& style) override {
    TextBitmap result;
    Layout layout;
    if (!BuildLayout(utf8, style, layout)) return result;
    result.baselineOffset = static_cast<float>(layout.Baseline(0));
    if (layout.width <= 0 || layout.height <= 0) return result;
    if (layout.width > kMaxBitmapSide || layout.height > kMaxBitmapSide) {
      Report("text: a text larger than " + std::to_string(kMaxBitmapSide) + " pixels is not drawn");
      return result;
    }
    Bitmap bitmap(layout.width, layout.height);
    // White everywhere, so filtering at the glyphs' edges blends towards white, not black.
    for (size_t i = 0; i < bitmap.pixels.size(); i += 4)
      bitmap.pixels[i] = bitmap.pixels[i + 1] = bitmap.pixels[i + 2] = 255;
    trio_text_begin(layout.width, layout.height);
    for (size_t i = 0; i < layout.lines.size(); ++i) {
      const Line& line = layout.lines[i];
      if (line.text.empty()) continue;
      int left = 0;
      if (style.align == HorizontalAlign::Center)
        left = (layout.width - line.width) / 2;
      else if (style.align == HorizontalAlign::Right)
        left = layout.width - line.width;
      trio_text_line(JsData(line.text), line.text.size(), left, layout.Baseline(i));
    }
    trio_text_end(bitmap.pixels.data(), bitmap.width, bitmap.height);
    result.bitmap = std::move(bitmap);
    return result;
  }

  void Measure(std::string_view utf8, const TextStyle& style, float& width, float& height) override {
    Layout layout;
    if (!BuildLayout(utf8, style, layout)) {
      width = height = 0;
      return;
    }
    width = static_cast<float>(layout.width);
    height = static_cast<float>(layout.height);
  }

 private:
  void Report(const std::string& message) {
    if (reported_.insert(message).second) DevLog::Write(message);
  }

  // The faces of a font resource, read once.
  const std::optional<FontSet>& SetFor(const std::string& resource) {
    auto it = sets_.find(resource);
    if (it == sets_.end()) it = sets_.emplace(resource, LoadFontSet(resources_, resource)).first;
    return it->second;
  }

  const FontMetrics& MetricsOf(const std::string& weight, const std::string& families) {
    const std::string key = weight + families;
    auto it = metrics_.find(key);
    if (it == metrics_.end()) {
      const std::string probe = weight + std::to_string(kProbePixelSize) + "px " + families;
      double m[2] = {0, 0};
      trio_text_font(probe.data(), probe.size(), m);
      it = metrics_.emplace(key, FontMetrics{m[0] / kProbePixelSize, m[1] / kProbePixelSize}).first;
    }
    return it->second;
  }

  std::vector<bool> BreakPoints(const std::u32string& text) {
    std::vector<bool> wordStarts;
    if (NeedsWordSegments(text)) {
      const std::string utf8 = EncodeUtf8(text);
      const std::optional<std::string> list = web::TakeJsText(trio_text_word_starts(JsData(utf8), utf8.size()));
      const nlohmann::json offsets = nlohmann::json::parse(list.value_or("[]"), nullptr, false);
      std::vector<size_t> utf16;
      if (offsets.is_array())
        for (const nlohmann::json& offset : offsets)
          if (offset.is_number_unsigned()) utf16.push_back(offset.get<size_t>());
      wordStarts = WordStartsFromUtf16(text, utf16);
    }
    return BreakPointsFromWords(text, wordStarts);
  }

  bool BuildLayout(std::string_view utf8, const TextStyle& style, Layout& out) {
    if (!std::isfinite(style.pixelSize) || style.pixelSize <= 0) {
      Report("text: a text of pixel size 0 or less was asked for and is not drawn");
      return false;
    }
    const int pixelSize = std::clamp(static_cast<int>(std::lround(style.pixelSize)), 1, kMaxPixelSize);
    const std::optional<FontSet>& set = SetFor(style.font);
    if (!set) return false;
    const std::string weight = style.bold ? "bold " : "";
    const std::string families = CssFontFamilies(*set, style.bold);
    const FontMetrics& metrics = MetricsOf(weight, families);
    const std::string font = weight + std::to_string(pixelSize) + "px " + families;
    double unused[2];
    trio_text_font(font.data(), font.size(), unused);

    Layout layout;
    // Whole pixels as the desktop's rasterizer rounds them: the ascent and the whole height up.
    const auto up = [pixelSize](double fraction) {
      return static_cast<int>(std::ceil(fraction * pixelSize - kRoundingSlack));
    };
    layout.ascent = up(metrics.ascent);
    const int fontHeight = up(metrics.ascent + metrics.descent);
    const float spacing =
        std::isfinite(style.lineSpacing) ? std::clamp(style.lineSpacing, 0.0f, kMaxLineSpacing) : 1.0f;
    layout.advance = static_cast<float>(fontHeight) * spacing;

    const std::u32string text = CleanForLayout(DecodeUtf8(utf8));
    const float maxWidth = std::isfinite(style.maxWidth) ? style.maxWidth : 0.0f;
    // Whole pixels, as the desktop's rasterizer measures: a line that fits there fits here.
    const auto spanWidth = [&text](size_t b, size_t e) {
      return std::round(engine::Measure(EncodeUtf8(std::u32string_view(text).substr(b, e - b))).width);
    };
    const std::vector<bool> breaks = maxWidth > 0 ? BreakPoints(text) : std::vector<bool>{};
    const std::vector<LineSpan> spans = WrapLines(text, maxWidth, spanWidth, breaks);

    PlaceLines(text, spans, fontHeight, layout);
    out = std::move(layout);
    return true;
  }

  const Resources& resources_;
  std::map<std::string, std::optional<FontSet>, std::less<>> sets_;
  std::map<std::string, FontMetrics, std::less<>> metrics_;
  std::set<std::string> reported_;
};

}  // namespace

std::unique_ptr<TextRasterizer> CreateWebTextRasterizer(const Resources& resources) {
  return std::make_unique<WebTextRasterizer>(resources);
}

}  // namespace engine
