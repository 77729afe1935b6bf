/*
 * Scrolls a content node vertically inside its parent viewport by changing its anchored y. Drag
 * events place the content directly, while Update moves it the rest of the time by animation,
 * spring or inertia. Both rely on Measure, which derives the permitted range afresh from the
 * current transforms, and on Offset, which tells how far a position lies outside it. The velocity
 * gathered by Update during a drag is what carries the content on after release.
 */
#include "platform/widgets/scroll_list.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/draw_order.h"
#include "platform/scene/node.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/grid_layout.h"
#include "platform/widgets/image.h"

namespace engine {

namespace {

// Resistance of a pull past the end: the further out, the less the content follows the finger.
float RubberDelta(float overStretch, float viewSize) {
  // The result approaches `viewSize` but never reaches it: a pull of 100 past the end of a
  // 400-unit view moves the content about 48.
  if (viewSize <= 0) return 0;
  const float sign = overStretch < 0 ? -1.0f : 1.0f;
  return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// A critically damped spring toward `target` reached in about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  // A cheap approximation of exp(-x) that stays stable for long frames.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  if ((target - current > 0) == (out > target)) {  // never overshoot
    out = target;
    velocity = 0;
  }
  return out;
}

}  // namespace

// Looked up on every call and never cached, so a removed or replaced child leaves no stale
// pointer; callers must handle null.
Node* ScrollList::content() const {
  if (!node() || contentPath_.empty()) return nullptr;
  return node()->Find(contentPath_);
}

void ScrollList::SetDecelerationRate(float rate) {
  // NaN fails both comparisons and is ignored too. A rate above 1 would make coasting speed up.
  if (rate >= 0 && rate <= 1) decelerationRate_ = rate;
}

void ScrollList::Awake() {
  if (!node()) return;
  if (!node()->GetComponent<RectMask>()) node()->AddComponent<RectMask>();
  // Touches between the items must reach the viewport, so it needs a (here invisible) graphic.
  if (!node()->GetComponent<Graphic>()) node()->AddComponent<Image>()->SetAlpha(0);
  if (Node* c = content()) previousY_ = c->anchoredPosition().y;
}

bool ScrollList::Measure(const Node& content, Bounds& b) const {
  // The corners below are in the content's parent space, comparable with the viewport's rectangle
  // only for a direct child.
  if (!node() || content.parent() != node()) return false;
  const Rect view = node()->LocalRect();
  const Rect r = content.LocalRect();
  const Affine2 m = content.LocalToParent();
  float top = m.Apply({r.x, r.y}).y, bottom = top;
  for (const Vec2 p : {Vec2{r.x + r.w, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}}) {
    top = std::max(top, m.Apply(p).y);
    bottom = std::min(bottom, m.Apply(p).y);
  }
  b.viewHeight = view.h;
  // With the view's top at 200 and the content at y 50 reaching up to 250, the top position is 50
  // + (200 - 250) = 0.
  b.top = content.anchoredPosition().y + (view.y + view.h - top);
  b.range = std::max(0.0f, (top - bottom) - view.h);
  return true;
}

float ScrollList::Offset(const Bounds& b, float y) {
  // The bounds come out of transforms: rounding noise is not a pull past the end.
  constexpr float kSlack = 1e-3f;
  if (y < b.top - kSlack) return b.top - y;
  if (y > b.top + b.range + kSlack) return b.top + b.range - y;
  return 0;
}

void ScrollList::SetY(Node& content, float y) {
  const Vec2 p = content.anchoredPosition();
  content.SetAnchoredPosition({p.x, y});
}

float ScrollList::verticalNormalizedPosition() const {
  const Node* c = content();
  Bounds b;
  if (!c || !Measure(*c, b) || b.range <= 0) return 1;
  return std::clamp(1 - (c->anchoredPosition().y - b.top) / b.range, 0.0f, 1.0f);
}

void ScrollList::SetVerticalNormalizedPosition(float position) {
  StopMovement();
  Node* c = content();
  Bounds b;
  if (!c || !Measure(*c, b) || std::isnan(position)) return;
  SetY(*c, b.top + (1 - std::clamp(position, 0.0f, 1.0f)) * b.range);
  previousY_ = c->anchoredPosition().y;
}

void ScrollList::ScrollTo(float position, float duration) {
  Node* c = content();
  Bounds b;
  // The negated test also sends a NaN duration to the immediate jump.
  if (!(duration > 0) || !c || !Measure(*c, b)) return SetVerticalNormalizedPosition(position);
  if (std::isnan(position)) return;
  StopMovement();
  animating_ = true;
  animFrom_ = c->anchoredPosition().y;
  animTo_ = b.top + (1 - std::clamp(position, 0.0f, 1.0f)) * b.range;
  animTime_ = 0;
  animDuration_ = duration;
}

void ScrollList::StopMovement() {
  velocity_ = 0;
  animating_ = false;
}

void ScrollList::OnDisable() {
  dragging_ = false;
  StopMovement();
}

void ScrollList::OnBeginDrag(const PointerEvent& e) {
  Node* c = content();
  if (!c) return;
  StopMovement();
  dragging_ = true;
  // Measured in the viewport's space, which stays put while the content moves under the finger.
  pointerStart_ = node()->WorldToLocal(e.position).y;
  contentStart_ = c->anchoredPosition().y;
  previousY_ = contentStart_;
}

void ScrollList::OnDrag(const PointerEvent& e) {
  Node* c = content();
  Bounds b;
  if (!dragging_ || !c || !Measure(*c, b)) return;
  // Computed from the start of the drag, not added up per event, so pulling past an end and back
  // retraces the same path.
  float y = contentStart_ + (node()->WorldToLocal(e.position).y - pointerStart_);
  if (const float over = -Offset(b, y); over != 0) {
    y -= over;
    if (movement_ == ScrollMovement::Elastic) y += RubberDelta(over, b.viewHeight);
  }
  SetY(*c, y);
}

// The velocity is kept, for Update to coast or spring with.
void ScrollList::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollList::FitContentHeight(Node& c) {
  float height = 0;
  if (const auto* grid = c.GetComponent<GridLayout>(); grid && grid->enabled()) {
    height = grid->PreferredSize().y;
  } else {
    // Only children hung from the top: those anchored lower would move with the height itself.
    const float top = c.LocalRect().y + c.LocalRect().h;
    for (const auto& child : c.children()) {
      if (!child->activeSelf() || child->anchorMin().y != 1 || child->anchorMax().y != 1) continue;
      const Rect r = child->LocalRect();
      const float bottom = child->localPosition().y + std::min(r.y, r.y + r.h) * child->localScale().y;
      height = std::max(height, top - bottom);
    }
  }
  const Vec2 size = c.Size();
  if (std::fabs(size.y - height) < 1e-3f) return;
  Bounds before;
  Measure(c, before);
  // Resizing can shift the content's top, so the scrolled distance is taken before it and restored
  // after.
  const float fromTop = c.anchoredPosition().y - before.top;
  c.SetSize({size.x, height});
  Bounds after;
  Measure(c, after);
  SetY(c, after.top + fromTop);  // keeps the same distance scrolled from the top
}

void ScrollList::Update(float dt) {
  Node* c = content();
  if (!c) return;
  // Must precede Measure, as the range depends on the new height.
  if (fitContent_) FitContentHeight(*c);
  Bounds b;
  if (!(dt > 0) || !Measure(*c, b)) return;
  float y = c->anchoredPosition().y;

  if (dragging_) {
    // The release speed is the recent speed of the finger, smoothed over a few frames.
    const float now = (y - previousY_) / dt;
    // At 60 frames per second each frame contributes about a sixth; frames of 0.1 s or longer
    // replace the old speed entirely.
    velocity_ += (now - velocity_) * std::min(1.0f, dt * 10);
    previousY_ = y;
    return;
  }
  if (animating_) {
    animTime_ += dt;
    const float t = std::min(1.0f, animTime_ / animDuration_);
    // Cubic ease-out: halfway through the time, 87.5% of the distance is covered.
    const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
    y = animFrom_ + (animTo_ - animFrom_) * eased;
    if (t >= 1) animating_ = false;
  } else if (const float offset = Offset(b, y); offset != 0 && movement_ == ScrollMovement::Elastic) {
    // The spring keeps its own speed to the end; cutting small speeds would make it crawl.
    const float target = y + offset;
    y = SmoothDamp(y, target, velocity_, elasticity_, dt);
    if (std::fabs(target - y) < 0.01f) {
      y = target;
      velocity_ = 0;
    }
  } else {
    if (inertia_ && velocity_ != 0) {
      // Scaling by `dt` makes the slowdown independent of frame rate: at 0.135, a speed of 1000
      // falls to 135 after one second.
      velocity_ *= std::pow(decelerationRate_, dt);
      if (std::fabs(velocity_) < 1) velocity_ = 0;
      y += velocity_ * dt;
    } else {
      velocity_ = 0;
    }
    if (movement_ == ScrollMovement::Clamped && Offset(b, y) != 0) {
      y += Offset(b, y);
      velocity_ = 0;
    }
  }
  if (y != c->anchoredPosition().y) SetY(*c, y);
  previousY_ = y;
}

}  // namespace engine
