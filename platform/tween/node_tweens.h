// Tweens of screen objects and widgets. Each one's target is the node (or the widget), so
// TweenEngine::Kill(node) stops them, and each is dropped silently when its target is
// destroyed. A null target gives an empty handle that does nothing. Positions are in canvas
// units (world) or the parent's units (local, anchored); rotations in degrees, counter-clockwise.
#pragma once

#include <type_traits>

#include "platform/geometry.h"
#include "platform/scene/component.h"
#include "platform/tween/tweens.h"

namespace engine {

class Node;
class Graphic;

TweenRef DOMove(Node* node, Vec2 worldEnd, float duration, TweenEngine& tweens = Tweens::Current());
TweenRef DOMoveX(Node* node, float worldX, float duration, TweenEngine& tweens = Tweens::Current());
TweenRef DOMoveY(Node* node, float worldY, float duration, TweenEngine& tweens = Tweens::Current());
TweenRef DOMoveBy(Node* node, Vec2 worldOffset, float duration, TweenEngine& tweens = Tweens::Current());
TweenRef DOLocalMove(Node* node, Vec2 localEnd, float duration, TweenEngine& tweens = Tweens::Current());
TweenRef DOLocalMoveX(Node* node, float localX, float duration, TweenEngine& tweens = Tweens::Current());
TweenRef DOLocalMoveY(Node* node, float localY, float duration, TweenEngine& tweens = Tweens::Current());
TweenRef DOLocalMoveBy(Node* node, Vec2 localOffset, float duration, TweenEngine& tweens = Tweens::Current());
TweenRef DOAnchorPos(Node* node, Vec2 anchoredEnd, float duration, TweenEngine& tweens = Tweens::Current());
// `jumps` hops of height `jumpPower` (canvas units) on the way to `worldEnd`; the eased
// progress drives both the travel and the hops.
TweenRef DOJump(Node* node, Vec2 worldEnd, float jumpPower, int jumps, float duration,
                TweenEngine& tweens = Tweens::Current());

TweenRef DOScale(Node* node, float scale, float duration, TweenEngine& tweens = Tweens::Current());
TweenRef DOScaleXY(Node* node, Vec2 scale, float duration, TweenEngine& tweens = Tweens::Current());
TweenRef DOScaleX(Node* node, float scaleX, float duration, TweenEngine& tweens = Tweens::Current());
TweenRef DOScaleY(Node* node, float scaleY, float duration, TweenEngine& tweens = Tweens::Current());
TweenRef DORotate(Node* node, float degrees, float duration, TweenEngine& tweens = Tweens::Current());
TweenRef DORotateBy(Node* node, float degrees, float duration, TweenEngine& tweens = Tweens::Current());
TweenRef DOSizeDelta(Node* node, Vec2 sizeDelta, float duration, TweenEngine& tweens = Tweens::Current());

// Alpha and colour of an image, a text or any other widget; the alpha stays within 0..1.
TweenRef DOFade(Graphic* graphic, float alpha, float duration, TweenEngine& tweens = Tweens::Current());
TweenRef DOColor(Graphic* graphic, Color color, float duration, TweenEngine& tweens = Tweens::Current());

// The fill amount (0..1) of anything with fillAmount() and SetFillAmount(float), such as Image.
template <class T>
TweenRef DOFillAmount(T* image, float fillAmount, float duration, TweenEngine& tweens = Tweens::Current()) {
  if (!image) return {};
  TweenRef tween = Tweens::To([image] { return image->fillAmount(); },
                              [image](float v) {
                                image->SetFillAmount(v < 0 ? 0 : v > 1 ? 1 : v);
                              },
                              fillAmount, duration, tweens);
  if constexpr (std::is_base_of_v<Component, T>)
    tween.SetTarget(static_cast<const Component*>(image));
  else
    tween.SetTarget(static_cast<const void*>(image));
  return tween;
}

}  // namespace engine
