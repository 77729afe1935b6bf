/*
 * Turns a scene tree into draw list entries. Append collects the nodes in draw order, then for
 * each one sets alpha and clips, lets its graphics draw, and restores the clip stack before the
 * next. The order list is a shared member, so a graphic's Draw must not call back into the same
 * drawer.
 */
#include "platform/render/scene_drawer.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/node.h"
#include "platform/widgets/graphic.h"

namespace engine {

namespace {

// Rounds the edges and derives the size from them, so rectangles that share an edge also share it
// in pixels.
PixelRect ToPixels(const Rect& r, const Affine2& canvasToPixels) {
  const Rect b = TransformedBounds(canvasToPixels, r);
  const int left = static_cast<int>(std::lround(b.x)), top = static_cast<int>(std::lround(b.y));
  return {left, top, static_cast<int>(std::lround(b.x + b.w)) - left, static_cast<int>(std::lround(b.y + b.h)) - top};
}

bool FillsWindow(const Node& node) {
  for (const auto& c : node.components()) {
    const auto* g = dynamic_cast<const Graphic*>(c.get());
    if (g && g->enabled() && g->FillsWindow()) return true;
  }
  return false;
}

}  // namespace

void SceneDrawer::Build(Node& root, const DrawContext& base, DrawList& out) {
  out.Clear();
  Append(root, base, out);
}

void SceneDrawer::Append(Node& root, const DrawContext& base, DrawList& out) {
  CollectDrawOrder(root, order_);
  const bool bounded = base.canvasClip.has_value();
  if (bounded) out.PushClip(*base.canvasClip);
  for (const DrawOrderItem& item : order_) {
    DrawContext ctx = base;
    ctx.alpha = base.alpha * item.alpha;
    if (ctx.alpha <= 0) continue;
    bool world = false;
    bool clipped = false;
    bool escaped = false;
    for (const auto& c : item.node->components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (!g || !g->enabled() || g->destroyed()) continue;
      if (!world) {  // once per node, and only for nodes that draw
        world = true;
        // A window-filling background leaves the canvas's bounds for the margins beside it.
        escaped = bounded && FillsWindow(*item.node);
        // The canvas clip is on top of the stack here, so it has to go before the node's own mask
        // is pushed; below, the two are undone in reverse order.
        if (escaped) out.PopClip();
        if (item.clip) {
          out.PushClip(ToPixels(*item.clip, base.canvasToPixels));
          clipped = true;
        }
      }
      g->Draw(out, ctx, item.toCanvas);
    }
    if (clipped) out.PopClip();
    if (escaped) out.PushClip(*base.canvasClip);
  }
  if (bounded) out.PopClip();
}

}  // namespace engine
