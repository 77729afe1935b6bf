/*
 * Sizes the canvas for a window, then maps it to pixels. Zero, negative or non-finite sizes take a
 * fallback before they reach a division.
 */
#include "platform/render/canvas_fit.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Margins narrower than this are rounding, not room to fill.
constexpr float kMarginPixels = 0.5f;

bool Usable(float v) { return v > 0 && std::isfinite(v); }

}  // namespace

// For a 720 x 1280 design, a 1080 x 2400 window gives 720 x 1600, while a 1920 x 1080 one would
// give a height of 405 and so keeps 1280.
Vec2 WindowCanvasSize(int pixelW, int pixelH, Vec2 design) {
  if (pixelW <= 0 || pixelH <= 0 || !Usable(design.x) || !Usable(design.y)) return design;
  const float windowHeight = design.x * static_cast<float>(pixelH) / static_cast<float>(pixelW);
  return {design.x, std::max(design.y, windowHeight)};
}

DrawContext MakeCanvasContext(int pixelW, int pixelH, float canvasW, float canvasH) {
  DrawContext ctx;
  const float w = static_cast<float>(std::max(pixelW, 0)), h = static_cast<float>(std::max(pixelH, 0));
  const bool usable = pixelW > 0 && pixelH > 0 && Usable(canvasW) && Usable(canvasH);
  const float ppu = usable ? std::min(w / canvasW, h / canvasH) : 1.0f;
  const float cw = usable ? canvasW : w, ch = usable ? canvasH : h;
  const float left = (w - cw * ppu) / 2, top = (h - ch * ppu) / 2;
  ctx.canvasToPixels = Affine2{ppu, 0, 0, -ppu, left, top + ch * ppu};
  ctx.pixelsPerUnit = ppu;
  ctx.window = TransformedBounds(ctx.canvasToPixels.Inverse(), Rect{0, 0, w, h});
  // A 720 x 1280 canvas in 1920 x 1080 pixels has a scale of 0.84375 and a left margin of 656.25.
  // Both edges are rounded, not the width: 656 and 1264 make the clip 608 wide.
  if (usable && (left > kMarginPixels || top > kMarginPixels)) {
    const int x = static_cast<int>(std::lround(left)), y = static_cast<int>(std::lround(top));
    ctx.canvasClip = PixelRect{x, y, static_cast<int>(std::lround(left + cw * ppu)) - x,
                               static_cast<int>(std::lround(top + ch * ppu)) - y};
  }
  return ctx;
}

bool OnCanvas(Vec2 p, float canvasW, float canvasH) {
  return p.x >= 0 && p.y >= 0 && p.x <= canvasW && p.y <= canvasH;
}

}  // namespace engine
