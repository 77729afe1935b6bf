// Base of every visible widget (image, text, particles, ...): a colour with alpha, whether it
// catches pointer events, and how it draws itself into the frame's draw list.
#pragma once

#include "platform/geometry.h"
#include "platform/render/draw_list.h"
#include "platform/scene/component.h"

namespace engine {

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  virtual void SetColor(Color c) { color_ = c; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { SetColor(color_.WithAlpha(a)); }

  // Whether a touch on this widget's rectangle hits it (and so blocks what lies below).
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }
  // The hit test in world (canvas) space; by default the node's rectangle.
  virtual bool HitTest(Vec2 worldPoint) const;

  // Whether it draws over the whole window, margins beside the canvas included.
  virtual bool FillsWindow() const { return false; }

  // Appends this widget's triangles. `world` is the node's local-to-canvas transform.
  virtual void Draw(DrawList& list, const DrawContext& ctx, const Affine2& world) = 0;

 private:
  Color color_{};
  bool raycastTarget_ = true;
};

}  // namespace engine
