#include "platform/render/scene_drawer.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/node.h"
#include "platform/widgets/graphic.h"

namespace engine {

namespace {

PixelRect ToPixels(const Rect& r, const Affine2& canvasToPixels) {
  const Rect b = TransformedBounds(canvasToPixels, r);
  const int left = static_cast<int>(std::lround(b.x)), top = static_cast<int>(std::lround(b.y));
  return {left, top, static_cast<int>(std::lround(b.x + b.w)) - left, static_cast<int>(std::lround(b.y + b.h)) - top};
}

}  // namespace

DrawContext MakeCanvasContext(int pixelW, int pixelH, float canvasW, float canvasH) {
  DrawContext ctx;
  const bool usable = pixelW > 0 && canvasW > 0 && std::isfinite(canvasW) && std::isfinite(canvasH);
  const float ppu = usable ? static_cast<float>(pixelW) / canvasW : 1.0f;
  const float offsetY = (static_cast<float>(std::max(pixelH, 0)) - canvasH * ppu) / 2;
  ctx.canvasToPixels = Affine2{ppu, 0, 0, -ppu, 0, offsetY + canvasH * ppu};
  ctx.pixelsPerUnit = ppu;
  return ctx;
}

void SceneDrawer::Build(Node& root, const DrawContext& base, DrawList& out) {
  out.Clear();
  Append(root, base, out);
}

void SceneDrawer::Append(Node& root, const DrawContext& base, DrawList& out) {
  CollectDrawOrder(root, order_);
  for (const DrawOrderItem& item : order_) {
    DrawContext ctx = base;
    ctx.alpha = base.alpha * item.alpha;
    if (ctx.alpha <= 0) continue;
    bool world = false;
    Affine2 toCanvas;
    bool clipped = false;
    for (const auto& c : item.node->components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (!g || !g->enabled() || g->destroyed()) continue;
      if (!world) {  // computed once per node, and only for nodes that draw
        toCanvas = item.node->LocalToWorld();
        world = true;
        if (item.clip) {
          out.PushClip(ToPixels(*item.clip, base.canvasToPixels));
          clipped = true;
        }
      }
      g->Draw(out, ctx, toCanvas);
    }
    if (clipped) out.PopClip();
  }
}

}  // namespace engine
