#include "platform/widgets/text.h"

#include <algorithm>
#include <cmath>

#include "platform/render/texture_cache.h"
#include "platform/scene/node.h"
#include "platform/world.h"

namespace engine {

namespace {

bool SameStyle(const TextStyle& a, const TextStyle& b) {
  return a.font == b.font && a.pixelSize == b.pixelSize && a.bold == b.bold &&
         a.lineSpacing == b.lineSpacing && a.maxWidth == b.maxWidth && a.align == b.align;
}

TextRasterizer* Rasterizer() {
  World* world = World::TryGet();
  return world ? world->text.get() : nullptr;
}

TextureCache* Textures() {
  World* world = World::TryGet();
  return world ? world->textures.get() : nullptr;
}

}  // namespace

float Text::MaxWidthAt(float pixelsPerUnit) const {
  return wrap_ && node() ? std::max(0.0f, node()->Size().x) * pixelsPerUnit : 0;
}

bool Text::IsStyleAt(const TextStyle& style, float pixelsPerUnit) const {
  return style.font == font_ && style.pixelSize == fontSize_ * pixelsPerUnit && style.bold == bold_ &&
         style.lineSpacing == lineSpacing_ && style.maxWidth == MaxWidthAt(pixelsPerUnit) && style.align == align_;
}

void Text::WriteStyleAt(float pixelsPerUnit, TextStyle& style) const {
  style.font = font_;
  style.pixelSize = fontSize_ * pixelsPerUnit;
  style.bold = bold_;
  style.lineSpacing = lineSpacing_;
  style.maxWidth = MaxWidthAt(pixelsPerUnit);
  style.align = align_;
}

TextStyle Text::StyleAt(float pixelsPerUnit) const {
  TextStyle style;
  WriteStyleAt(pixelsPerUnit, style);
  return style;
}

Vec2 Text::PreferredSize() {
  TextRasterizer* rasterizer = Rasterizer();
  if (!rasterizer || text_.empty()) return {};
  const float ppu = lastPixelsPerUnit_;
  const TextStyle style = StyleAt(ppu);
  if (!measured_ || measuredText_ != text_ || !SameStyle(measuredStyle_, style)) {
    float w = 0, h = 0;
    rasterizer->Measure(text_, style, w, h);
    measured_ = true;
    measuredText_ = text_;
    measuredStyle_ = style;
    measuredSize_ = {w / ppu, h / ppu};
  }
  return measuredSize_;
}

bool Text::Rasterize(float pixelsPerUnit) {
  World* world = World::TryGet();
  if (!world || !world->text || !world->textures) return false;
  const unsigned generation = world->textures->CurrentGeneration();
  // Compared field by field before a style is made: most frames draw what was drawn before.
  if (rendered_ && renderedGeneration_ == generation && renderedText_ == text_ &&
      IsStyleAt(renderedStyle_, pixelsPerUnit))
    return true;
  // Written over the last style and text in place, which keeps their strings' room: a number
  // that changes allocates nothing here.
  // A text shown once is rendered whole; one that has changed (a score, a tile's number) is
  // likely to change again, and is drawn from glyphs from then on where it can be.
  changing_ = changing_ || (rendered_ && renderedText_ != text_);
  WriteStyleAt(pixelsPerUnit, renderedStyle_);
  renderedText_ = text_;
  glyphMode_ = changing_ && ComposeGlyphs(*world);
  texture_ = glyphMode_ ? nullptr : world->textures->Text(text_, renderedStyle_);
  rendered_ = true;
  renderedGeneration_ = generation;
  return true;
}

bool Text::ComposeGlyphs(World& world) {
  if (!world.text->Glyphs(text_, renderedStyle_, glyphs_)) return false;
  // Every glyph placed in the atlas now, or the text is drawn whole.
  std::shared_ptr<Texture> page;
  PixelRect source;
  for (const PlacedGlyph& g : glyphs_.glyphs)
    if (!world.textures->Glyph(g.glyph, page, source)) return false;
  return true;
}

void Text::AddCopy(DrawList& list, const Affine2& toPixels, Vec2 offset, Color color, bool snap) {
  const float x0 = quad_.x + offset.x, y0 = quad_.y + offset.y;
  if (!wholeNow_) return AddGlyphs(list, toPixels, {x0, y0 + quad_.h}, color);
  Vec2 corners[4] = {toPixels.Apply({x0, y0 + quad_.h}), toPixels.Apply({x0 + quad_.w, y0 + quad_.h}),
                     toPixels.Apply({x0 + quad_.w, y0}), toPixels.Apply({x0, y0})};
  if (snap) {
    // Texel centres on pixel centres: the glyphs are not resampled into a blur.
    const Vec2 shift{std::round(corners[0].x) - corners[0].x, std::round(corners[0].y) - corners[0].y};
    for (Vec2& c : corners) c += shift;
  }
  static constexpr Vec2 kUvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  list.AddQuad(texture_, corners, kUvs, color);
}

void Text::AddGlyphs(DrawList& list, const Affine2& toPixels, Vec2 topLeft, Color color) {
  TextureCache* cache = Textures();
  if (!cache) return;
  // Every glyph sits a whole number of pixels from the text's rounded corner, where the whole
  // rendering's texels would have been.
  const Vec2 origin = toPixels.Apply(topLeft);
  const Vec2 base{std::round(origin.x), std::round(origin.y)};
  std::shared_ptr<Texture> page;
  PixelRect src;
  for (const PlacedGlyph& g : glyphs_.glyphs) {
    if (!cache->Glyph(g.glyph, page, src)) continue;
    const float w = static_cast<float>(src.w), h = static_cast<float>(src.h);
    const Vec2 tl{base.x + static_cast<float>(g.x), base.y + static_cast<float>(g.y)};
    const Vec2 corners[4] = {tl, {tl.x + w, tl.y}, {tl.x + w, tl.y + h}, {tl.x, tl.y + h}};
    const float side = static_cast<float>(TextureCache::kGlyphPageSide);
    const float u0 = static_cast<float>(src.x) / side, v0 = static_cast<float>(src.y) / side;
    const float u1 = static_cast<float>(src.x + src.w) / side, v1 = static_cast<float>(src.y + src.h) / side;
    const Vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    list.AddQuad(page, corners, uvs, color);
  }
}

void Text::Draw(DrawList& list, const DrawContext& ctx, const Affine2& world) {
  const float alpha = color().a * ctx.alpha;
  if (!node() || text_.empty() || !(alpha > 0) || !(ctx.pixelsPerUnit > 0)) return;
  const float ppu = ctx.pixelsPerUnit;
  lastPixelsPerUnit_ = ppu;
  if (!Rasterize(ppu)) return;
  const Affine2 toPixels = ctx.canvasToPixels * world;
  const bool snap = toPixels.b == 0 && toPixels.c == 0 && std::fabs(toPixels.a - ppu) < 1e-4f &&
                    std::fabs(toPixels.d + ppu) < 1e-4f;
  // Glyphs only land on the whole rendering's pixels when the text is drawn pixel for pixel;
  // scaled or turned, it is drawn whole, as its glyphs placed one by one would be resampled
  // each on its own.
  wholeNow_ = !glyphMode_ || !snap;
  if (wholeNow_ && !texture_) texture_ = Textures()->Text(text_, renderedStyle_);
  if (wholeNow_ && !texture_) return;

  // Place the rendering inside the rectangle by the alignment; its size in local units.
  const Rect r = node()->LocalRect();
  const int width = wholeNow_ ? texture_->width() : glyphs_.width;
  const int height = wholeNow_ ? texture_->height() : glyphs_.height;
  Rect q{0, 0, static_cast<float>(width) / ppu, static_cast<float>(height) / ppu};
  q.x = align_ == HorizontalAlign::Left     ? r.x
        : align_ == HorizontalAlign::Center ? r.x + (r.w - q.w) / 2
                                            : r.x + r.w - q.w;
  q.y = valign_ == VerticalAlign::Top      ? r.y + r.h - q.h
        : valign_ == VerticalAlign::Middle ? r.y + (r.h - q.h) / 2
                                           : r.y;
  quad_ = q;

  if (shadow_ && shadow_->color.a > 0)
    AddCopy(list, toPixels, shadow_->offset, shadow_->color.WithAlpha(shadow_->color.a * alpha), snap);
  if (outline_ && outline_->color.a > 0 && outline_->width > 0) {
    const Color c = outline_->color.WithAlpha(outline_->color.a * alpha);
    const float w = outline_->width, d = w * 0.7071f;
    const Vec2 offsets[8] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
    for (Vec2 o : offsets) AddCopy(list, toPixels, o, c, snap);
  }
  AddCopy(list, toPixels, {0, 0}, color().WithAlpha(alpha), snap);
}

}  // namespace engine
