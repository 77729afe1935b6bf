// A text on a widget's rectangle: font, size in design units, colour (its alpha fades it),
// alignment, line spacing, wrapping, bold, and an optional outline and shadow. It is
// rasterised at its size in output pixels, so it is sharp at any window size, and looked up
// again only when the text, its style or that pixel size changes; the world's texture cache
// shares one rendering among the widgets showing the same text in the same style. A text id from a template is kept
// for the localisation component to resolve. With no text rasteriser in the world it keeps its
// state and draws nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/render/text_rasterizer.h"
#include "platform/widgets/graphic.h"

namespace engine {

class World;

enum class VerticalAlign { Top, Middle, Bottom };

struct TextOutline {
  Color color{0, 0, 0, 1};
  float width = 2;  // local units
};

struct TextShadow {
  Color color{0, 0, 0, 0.5f};
  Vec2 offset{2, -2};  // local units
};

class Text : public Graphic {
 public:
  std::string_view ClassName() const override { return "Text"; }

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // The id ("TXT_NO_50037") the shown text is looked up by; empty when set directly.
  const std::string& textId() const { return textId_; }
  void SetTextId(std::string id) { textId_ = std::move(id); }

  const std::string& font() const { return font_; }
  void SetFont(std::string font) { font_ = std::move(font); }
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size > 0 ? size : fontSize_; }
  HorizontalAlign align() const { return align_; }
  void SetAlign(HorizontalAlign align) { align_ = align; }
  VerticalAlign valign() const { return valign_; }
  void SetVerticalAlign(VerticalAlign valign) { valign_ = valign; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) { lineSpacing_ = spacing > 0 ? spacing : lineSpacing_; }
  // Breaks lines at the widget's width.
  bool wrap() const { return wrap_; }
  void SetWrap(bool on) { wrap_ = on; }
  bool bold() const { return bold_; }
  void SetBold(bool on) { bold_ = on; }
  const std::optional<TextOutline>& outline() const { return outline_; }
  void SetOutline(std::optional<TextOutline> outline) { outline_ = outline; }
  const std::optional<TextShadow>& shadow() const { return shadow_; }
  void SetShadow(std::optional<TextShadow> shadow) { shadow_ = shadow; }

  // The size the text takes in local units (wrapped at the widget's width when wrapping);
  // {0, 0} without a text rasteriser.
  Vec2 PreferredSize();

  void Draw(DrawList& list, const DrawContext& ctx, const Affine2& world) override;

 private:
  TextStyle StyleAt(float pixelsPerUnit) const;
  void WriteStyleAt(float pixelsPerUnit, TextStyle& style) const;
  // Renders again only when the text or the style differs from the last rendering.
  bool Rasterize(float pixelsPerUnit);
  // Whether `style` is what StyleAt(pixelsPerUnit) would make now.
  bool IsStyleAt(const TextStyle& style, float pixelsPerUnit) const;
  // The wrapping width in pixels; 0 when the text does not wrap.
  float MaxWidthAt(float pixelsPerUnit) const;
  void AddCopy(DrawList& list, const Affine2& toPixels, Vec2 offset, Color color, bool snap);
  // The text drawn pixel for pixel from the glyph atlas, its top-left corner at `topLeft` in
  // local units.
  void AddGlyphs(DrawList& list, const Affine2& toPixels, Vec2 topLeft, Color color);
  // Lays the text out as glyphs from the atlas; false when it is to be rendered whole.
  bool ComposeGlyphs(World& world);

  std::string text_;
  std::string textId_;
  std::string font_ = "font/font_common";
  float fontSize_ = 24;
  HorizontalAlign align_ = HorizontalAlign::Left;
  VerticalAlign valign_ = VerticalAlign::Top;
  float lineSpacing_ = 1;
  bool wrap_ = true;
  bool bold_ = false;
  std::optional<TextOutline> outline_;
  std::optional<TextShadow> shadow_;

  // The last rendering and where its quad lies in local space.
  bool rendered_ = false;
  std::string renderedText_;
  TextStyle renderedStyle_;
  unsigned renderedGeneration_ = 0;
  std::shared_ptr<Texture> texture_;
  bool changing_ = false;   // its text has changed since it was first drawn
  bool glyphMode_ = false;  // laid out as glyphs_; texture_ is made only when drawn scaled
  bool wholeNow_ = true;    // this frame draws texture_
  GlyphText glyphs_;
  Rect quad_;
  float lastPixelsPerUnit_ = 1;

  bool measured_ = false;
  std::string measuredText_;
  TextStyle measuredStyle_;
  Vec2 measuredSize_;
};

}  // namespace engine
