/*
 * Lays text out as lines of single-font runs, measures them with SDL_ttf and blends their coverage
 * into one white bitmap. Render, Measure and Lines all start with BuildLayout, which picks a font
 * for each code point, breaks the lines and then sizes the runs. The decoded text, font chain and
 * line spans live in Impl and are overwritten by the next layout, so a caller must use them before
 * laying out anything else. Glyphs goes through the glyph composer, which is given Render as its
 * callback.
 */
#include "platform/sdl/sdl_text_rasterizer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/log/dev_log.h"
#include "platform/sdl/glyph_composer.h"
#include "platform/sdl/sdl_context.h"
#include "platform/sdl/sdl_font_cache.h"
#include "platform/sdl/text_wrap.h"
#include "platform/text/font_set.h"
#include "platform/text/text_chars.h"
#include "platform/text/utf8.h"

namespace engine {

namespace {

constexpr int kMaxPixelSize = 1024;
constexpr int kMaxBitmapSide = 8192;
constexpr float kMaxLineSpacing = 10.0f;
// ISO 15924 code for characters shared by several scripts, used when a run has no script of its
// own.
const char* const kCommonScript = "Zyyy";

// A piece of a line drawn with one font in one script.
struct Run {
  int fontIndex = 0;
  TTF_Font* font = nullptr;
  // Stays null while the run holds only characters for which ScriptOf gives nothing.
  const char* script = nullptr;
  std::string text;
  // The same characters as `text`, kept so that Size can ask for the box of each glyph.
  std::u32string codePoints;
  int x = 0;  // pen position inside the line
  int width = 0;
  int above = 0;   // from the top of SDL_ttf's surface down to the baseline
  int height = 0;  // of that surface
  // True while the run holds only spaces and ignorable characters. Such a run still takes up
  // width, but Render does not draw it.
  bool blank = true;
};

struct Line {
  std::vector<Run> runs;
  int width = 0;
};

struct Layout {
  std::vector<Line> lines;
  int width = 0;
  int height = 0;
  int ascent = 0;
  int topPad = 0;  // room above the first line for glyphs taller than the main font
  float advance = 0;
  // Rounds the whole distance from the first line, not each step, so rounding errors do not add
  // up. With an advance of 22.5 the lines start at 0, 23 and 45, not at 0, 23 and 46.
  int Baseline(size_t line) const {
    return topPad + static_cast<int>(std::lround(static_cast<float>(line) * advance)) + ascent;
  }
};

// The script stays set on the font, and runs of different scripts can share one font, so this must
// be called before each measuring and each drawing.
void SetScript(TTF_Font* font, const char* script) {
  // Without HarfBuzz this fails and text is laid out glyph by glyph, which is all that can be done.
  TTF_SetFontScriptName(font, script ? script : kCommonScript);
}

// Copies SDL_ttf's white, alpha-covered surface into the bitmap at (x, y), over what is there.
void Composite(SDL_Surface* surface, Bitmap& target, int left, int top) {
  // In ARGB8888 alpha is the top byte of the 32-bit value on any byte order, which the shift by 24
  // below relies on.
  SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return;
  if (!SDL_MUSTLOCK(argb) || SDL_LockSurface(argb) == 0) {
    for (int sy = 0; sy < argb->h; ++sy) {
      const int ty = top + sy;
      // Rows and columns outside the target are skipped, so a glyph that overhangs the bitmap is
      // cut off and never written out of bounds.
      if (ty < 0 || ty >= target.height) continue;
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                        static_cast<size_t>(sy) * argb->pitch);
      for (int sx = 0; sx < argb->w; ++sx) {
        const int tx = left + sx;
        if (tx < 0 || tx >= target.width) continue;
        const int a = static_cast<int>(row[sx] >> 24);
        if (a == 0) continue;
        uint8_t* d = target.At(tx, ty);
        // Adds the new coverage to what the old one leaves uncovered, rounded to nearest: 128 over
        // 128 gives 128 + (128 * 127 + 127) / 255 = 192. The sum cannot pass 255. The colour bytes
        // are left alone, since the bitmap is white already.
        d[3] = static_cast<uint8_t>(a + (d[3] * (255 - a) + 127) / 255);
      }
    }
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
  }
  if (argb != surface) SDL_FreeSurface(argb);
}

}  // namespace

struct SdlTextRasterizer::Impl {
  // A failed start is not fatal: the lease stays unheld, and BuildLayout and Glyphs then return
  // false.
  explicit Impl(const Resources& r) : resources(r) {
    std::string error;
    ttf = SdlLease::Acquire(SdlService::Fonts, error);
    if (!ttf.held()) DevLog::Write("text: cannot start SDL_ttf, no text will show: " + error);
  }

  const Resources& resources;
  SdlLease ttf;  // outlives the fonts below
  SdlFontCache fonts;
  // An empty optional records a resource that failed to load, so it is not loaded again for each
  // text.
  std::map<std::string, std::optional<FontSet>> sets;
  std::set<char32_t> missing;
  // Messages already logged. Layouts may run again and again with the same problem, and this keeps
  // it to one log entry.
  std::set<std::string> reported;
  LineBreaker breaker;
  std::vector<LineSpan> spans;  // the lines of the last layout
  // The text being laid out and the chain of its fonts.
  std::u32string text;
  std::vector<int> fontOf;  // index into `chain` per code point, -1 when nothing draws it
  // The style's faces, opened only when a character needs them: most texts never reach
  // their fallbacks.
  std::vector<ChainFace> faces;
  std::vector<TTF_Font*> chain;
  // Kept apart from `chain` because a null there can mean either not tried yet or failed to open;
  // a failed face is not tried again within the same layout.
  std::vector<bool> opened;
  int pixelSize = 0;

  // Opens face `k` at the current `pixelSize` on first request; null when it cannot be opened.
  // BuildLayout must have set `pixelSize`, `faces`, `chain` and `opened` before.
  TTF_Font* FontAt(size_t k) {
    if (!opened[k]) {
      opened[k] = true;
      chain[k] = fonts.Get(faces[k].face, pixelSize, faces[k].embolden);
    }
    return chain[k];
  }

  void Report(const std::string& message) {
    if (reported.insert(message).second) DevLog::Write(message);
  }

  // The pointer stays valid while other sets are added, because std::map does not move its
  // elements.
  const FontSet* SetFor(const std::string& resource) {
    auto it = sets.find(resource);
    if (it == sets.end()) it = sets.emplace(resource, LoadFontSet(resources, resource)).first;
    return it->second ? &*it->second : nullptr;
  }

  // The log entry depends on the insertion, so a character is logged again if it turns up after
  // ClearMissingCodePoints.
  void NoteMissing(char32_t c, const std::string& resource) {
    if (!missing.insert(c).second) return;
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    DevLog::Write("text: no font of \"" + resource + "\" can draw " + code);
  }

  // Each character goes to the first font that has it; spaces, digits, punctuation and
  // marks stay with the font before them when it has them, so runs are not chopped up.
  void AssignFonts(const std::string& resource) {
    fontOf.assign(text.size(), -1);
    int previous = -1;
    for (size_t i = 0; i < text.size(); ++i) {
      const char32_t c = text[i];
      if (c == U'\n') {
        // The next line starts again from the head of the chain. The "\n" itself keeps index -1
        // and so never enters a run.
        previous = -1;
        continue;
      }
      // `previous` is set only to a font that opened, so chain[previous] is not null here. A "!"
      // after a letter from the second font stays in that font, even if the first font has a "!"
      // too.
      if (previous >= 0 && !ScriptOf(c) && TTF_GlyphIsProvided32(chain[previous], c)) {
        fontOf[i] = previous;
        continue;
      }
      int found = -1;
      for (size_t k = 0; k < faces.size() && found < 0; ++k) {
        TTF_Font* font = FontAt(k);
        if (font && TTF_GlyphIsProvided32(font, c)) found = static_cast<int>(k);
      }
      // The character keeps index -1 and is neither measured nor drawn. `previous` is unchanged,
      // so following punctuation can still join the font before the gap.
      if (found < 0) {
        if (!IsIgnorable(c)) NoteMissing(c, resource);
        continue;
      }
      fontOf[i] = previous = found;
    }
  }

  // The runs of [begin, end): a new one where the font or the script changes.
  std::vector<Run> SplitRuns(size_t begin, size_t end) const {
    std::vector<Run> runs;
    for (size_t i = begin; i < end; ++i) {
      const int k = fontOf[i];
      // Skipping without closing the run lets the characters on both sides of an undrawable one
      // share a run.
      if (k < 0) continue;
      const char32_t c = text[i];
      const char* script = ScriptOf(c);
      // A character without a script never splits a run. Digits at the start of a line leave the
      // script open, the first letter after them sets it, and a later letter of another script in
      // the same font starts a new run.
      const bool split = runs.empty() || runs.back().fontIndex != k ||
                         (script && runs.back().script && std::strcmp(script, runs.back().script) != 0);
      if (split) {
        runs.emplace_back();
        runs.back().fontIndex = k;
        runs.back().font = chain[k];
      }
      Run& run = runs.back();
      if (!run.script) run.script = script;
      AppendUtf8(run.text, c);
      run.codePoints.push_back(c);
      run.blank = run.blank && (IsBreakSpace(c) || IsIgnorable(c));
    }
    return runs;
  }

  // Fills in the run's width, height and the distance from its surface's top to the baseline,
  // which Render needs to line up runs of different fonts.
  void Size(Run& run) {
    SetScript(run.font, run.script);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h) != 0) {
      Report(std::string("text: cannot measure text: ") + TTF_GetError());
      // A run that cannot be measured takes no room, so the rest of the line closes up.
      w = h = 0;
    }
    run.width = w;
    run.height = h;
    const int fontAscent = TTF_FontAscent(run.font);
    const int fontHeight = TTF_FontHeight(run.font);
    run.above = fontAscent;
    const int extra = h - fontHeight;
    if (extra <= 0) return;
    // SDL_ttf grows the surface for glyphs reaching past the font's ascent or descent. The
    // glyphs' own boxes tell how much of that lies below the baseline; the rest is above
    // (stacked accents, most often).
    int lowest = 0;
    for (char32_t c : run.codePoints) {
      int minx, maxx, miny, maxy, advance;
      // `miny` is negative for a glyph reaching below the baseline. Starting from 0 means glyphs
      // that stay above it have no effect.
      if (TTF_GlyphMetrics32(run.font, c, &minx, &maxx, &miny, &maxy, &advance) == 0)
        lowest = std::min(lowest, miny);
    }
    // With ascent 20, font height 25 and surface height 31, `extra` is 6. A lowest point of -7
    // reaches 2 past the descent of 5, so `below` is 2 and `above` becomes 20 + 6 - 2 = 24. The
    // clamp keeps the share below the baseline within what the surface really grew by.
    const int below = std::clamp(-lowest - (fontHeight - fontAscent), 0, extra);
    run.above = fontAscent + extra - below;
  }

  // Measures a candidate line for the line breaker. It splits and sums runs just as BuildLayout
  // does, so a line judged to fit has the same width when it is laid out.
  float SpanWidth(size_t begin, size_t end) {
    float width = 0;
    for (Run& run : SplitRuns(begin, end)) {
      SetScript(run.font, run.script);
      int w = 0, h = 0;
      if (TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h) == 0) width += static_cast<float>(w);
    }
    return width;
  }

  // Fills `out` only on success. The order matters: the font size and chain must be ready before
  // AssignFonts, and AssignFonts must finish before BreakLines, whose measuring callback reads
  // `fontOf`.
  bool BuildLayout(std::string_view utf8, const TextStyle& style, Layout& out) {
    if (!ttf.held()) return false;
    if (!std::isfinite(style.pixelSize) || style.pixelSize <= 0) {
      Report("text: a text of pixel size 0 or less was asked for and is not drawn");
      return false;
    }
    // The lower bound matters for small sizes: 0.3 rounds to 0 and is raised to 1.
    pixelSize = std::clamp(static_cast<int>(std::lround(style.pixelSize)), 1, kMaxPixelSize);
    const FontSet* set = SetFor(style.font);
    if (!set) return false;

    fonts.BeginPass();
    faces = FaceChain(*set, style.bold);
    chain.assign(faces.size(), nullptr);
    opened.assign(faces.size(), false);
    TTF_Font* main = nullptr;  // the first face that opens sets the line metrics
    for (size_t k = 0; k < faces.size() && !main; ++k) main = FontAt(k);
    if (!main) {
      Report("text: none of the fonts of \"" + style.font + "\" can be opened");
      return false;
    }

    text = CleanForLayout(DecodeUtf8(utf8));
    AssignFonts(style.font);
    // A NaN or infinite width becomes 0, which turns wrapping off.
    const float maxWidth = std::isfinite(style.maxWidth) ? style.maxWidth : 0.0f;
    spans =
        BreakLines(text, maxWidth, [this](size_t b, size_t e) { return SpanWidth(b, e); }, breaker);

    Layout layout;
    layout.ascent = TTF_FontAscent(main);
    const int fontHeight = TTF_FontHeight(main);
    const int descent = fontHeight - layout.ascent;
    const float spacing =
        std::isfinite(style.lineSpacing) ? std::clamp(style.lineSpacing, 0.0f, kMaxLineSpacing) : 1.0f;
    layout.advance = static_cast<float>(TTF_FontLineSkip(main)) * spacing;

    int bottomPad = 0;
    for (size_t i = 0; i < spans.size(); ++i) {
      Line line;
      line.runs = SplitRuns(spans[i].begin, spans[i].end);
      for (Run& run : line.runs) {
        Size(run);
        run.x = line.width;
        line.width += run.width;
        // Only the first line can add room at the top and only the last at the bottom. Tall glyphs
        // on inner lines reach into the neighbouring lines and do not move the baselines. With
        // ascent 20 and `above` 24, `topPad` is 4.
        if (i == 0) layout.topPad = std::max(layout.topPad, run.above - layout.ascent);
        if (i + 1 == spans.size()) bottomPad = std::max(bottomPad, run.height - run.above - descent);
      }
      layout.width = std::max(layout.width, line.width);
      layout.lines.push_back(std::move(line));
    }
    // Distance from the first baseline to the last. `fontHeight` then adds one ascent and one
    // descent: three lines with advance 22.5, font height 25 and a top pad of 4 make 4 + 45 + 25 =
    // 74.
    const float between = static_cast<float>(layout.lines.size() - 1) * layout.advance;
    layout.height = layout.topPad + static_cast<int>(std::lround(between)) + fontHeight + bottomPad;
    out = std::move(layout);
    return true;
  }
};

// The callback captures `this`, which stays correct because the class cannot be copied. `glyphs_`
// is declared after `impl_`, so it is destroyed first, while what Render uses still exists.
SdlTextRasterizer::SdlTextRasterizer(const Resources& resources)
    : impl_(std::make_unique<Impl>(resources)),
      glyphs_(std::make_unique<GlyphComposer>(
          [this](std::string_view utf8, const TextStyle& style) { return Render(utf8, style); })) {}

// Defined here because unique_ptr needs the complete Impl and GlyphComposer types to delete them,
// and the header only declares them.
SdlTextRasterizer::~SdlTextRasterizer() = default;

// The reference is to the live set: later layouts add to it and ClearMissingCodePoints empties it.
const std::set<char32_t>& SdlTextRasterizer::missingCodePoints() const { return impl_->missing; }

void SdlTextRasterizer::ClearMissingCodePoints() { impl_->missing.clear(); }

bool SdlTextRasterizer::Glyphs(std::string_view utf8, const TextStyle& style, GlyphText& out) {
  return impl_->ttf.held() && glyphs_->Compose(utf8, style, out);
}

const Bitmap* SdlTextRasterizer::GlyphImage(uint32_t glyph) const { return glyphs_->Image(glyph); }

void SdlTextRasterizer::Measure(std::string_view utf8, const TextStyle& style, float& width, float& height) {
  Layout layout;
  if (!impl_->BuildLayout(utf8, style, layout)) {
    width = height = 0;
    return;
  }
  width = static_cast<float>(layout.width);
  height = static_cast<float>(layout.height);
}

std::vector<SdlTextRasterizer::WrappedLine> SdlTextRasterizer::Lines(std::string_view utf8,
                                                                   const TextStyle& style) {
  std::vector<WrappedLine> lines;
  Layout layout;
  if (!impl_->BuildLayout(utf8, style, layout)) return lines;
  for (const LineSpan& span : impl_->spans) {
    // Spans count code points of the cleaned text, not bytes of `utf8`, so lines are cut from
    // `impl_->text` and encoded again.
    const std::u32string_view points = std::u32string_view(impl_->text).substr(span.begin, span.end - span.begin);
    lines.push_back({EncodeUtf8(points), span.forced});
  }
  return lines;
}

TextBitmap SdlTextRasterizer::Render(std::string_view utf8, const TextStyle& style) {
  TextBitmap result;
  Layout layout;
  if (!impl_->BuildLayout(utf8, style, layout)) return result;
  // Set before the size checks, so a text with no width, or one too large to draw, still reports
  // its baseline.
  result.baselineOffset = static_cast<float>(layout.Baseline(0));
  if (layout.width <= 0 || layout.height <= 0) return result;
  if (layout.width > kMaxBitmapSide || layout.height > kMaxBitmapSide) {
    impl_->Report("text: a text larger than " + std::to_string(kMaxBitmapSide) + " pixels is not drawn");
    return result;
  }
  Bitmap bitmap(layout.width, layout.height);
  // White everywhere, so filtering at the glyphs' edges blends towards white, not black.
  for (size_t i = 0; i < bitmap.pixels.size(); i += 4)
    bitmap.pixels[i] = bitmap.pixels[i + 1] = bitmap.pixels[i + 2] = 255;

  const SDL_Color white{255, 255, 255, 255};
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    const Line& line = layout.lines[i];
    int left = 0;
    if (style.align == HorizontalAlign::Center)
      left = (layout.width - line.width) / 2;
    else if (style.align == HorizontalAlign::Right)
      left = layout.width - line.width;
    const int baseline = layout.Baseline(i);
    for (const Run& run : line.runs) {
      if (run.blank) continue;
      SetScript(run.font, run.script);
      SDL_Surface* surface = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), white);
      if (!surface) {
        impl_->Report(std::string("text: cannot draw text: ") + TTF_GetError());
        // The run leaves a gap; the others keep the positions the layout gave them.
        continue;
      }
      // Puts the surface's own baseline on the line's. On a baseline of 24, a run with `above` 24
      // starts at row 0 and one with `above` 20 at row 4.
      Composite(surface, bitmap, left + run.x, baseline - run.above);
      SDL_FreeSurface(surface);
    }
  }
  result.bitmap = std::move(bitmap);
  return result;
}

}  // namespace engine
