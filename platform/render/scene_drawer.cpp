#include "platform/render/scene_drawer.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/node.h"
#include "platform/widgets/graphic.h"

namespace engine {

namespace {

PixelRect ToPixels(const Rect& r, const Affine2& canvasToPixels) {
  const Vec2 p[4] = {canvasToPixels.Apply({r.x, r.y}), canvasToPixels.Apply({r.x + r.w, r.y}),
                     canvasToPixels.Apply({r.x, r.y + r.h}), canvasToPixels.Apply({r.x + r.w, r.y + r.h})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  const int left = static_cast<int>(std::lround(x0)), top = static_cast<int>(std::lround(y0));
  return {left, top, static_cast<int>(std::lround(x1)) - left, static_cast<int>(std::lround(y1)) - top};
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
