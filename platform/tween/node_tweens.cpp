/*
 * Builds the tweens that move, scale, turn, resize, fade and recolor nodes and graphics. The usual
 * shape is a null check that logs and returns an empty TweenRef, then a getter and a setter handed
 * to Tweens::To with the end value, and finally the target set on the new tween. The relative
 * variants build the absolute tween and switch it with SetRelative. A jump has its own Tween
 * class, because its path is not a straight run between two values. The tweens hold bare pointers
 * and own no target, so it must still exist whenever they run.
 */
#include "platform/tween/node_tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/widgets/graphic.h"

namespace engine {

namespace {

// Returns false for a null target, after logging the name of the function that was asked for the
// tween.
bool Present(const void* target, const char* what) {
  if (target) return true;
  DevLog::Write(std::string("tween: ") + what + " without a target");
  return false;
}

// Sets the node as the tween's target, always as a const Node*, and returns the reference so
// callers can go on chaining settings.
TweenRef OnNode(TweenRef tween, Node* node) {
  tween.SetTarget(static_cast<const Node*>(node));
  return tween;
}

float Unit(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Travel and hops in one: the hops are parabolas, each reaching `power` above the straight way.
class JumpTween final : public Tween {
 public:
  // A jump count of zero or less becomes one hop.
  JumpTween(Node* node, Vec2 end, float power, int jumps, float duration)
      : Tween(duration), node_(node), endSetting_(end), power_(power), jumps_(std::max(jumps, 1)) {}

 protected:
  void Startup() override {
    // The start is read here and not in the constructor, so the tween leaves from where the node
    // is at startup. The relative setting is read here too, since it can be set after
    // construction.
    start_ = node_->worldPosition();
    end_ = relative() ? start_ + endSetting_ : endSetting_;
  }

  void RenderSpan(int /*loop*/, double /*from*/, double to, bool /*fresh*/) override {
    // A zero duration counts as finished, which avoids dividing by zero and puts the node at the
    // end.
    const float t = duration() > 0 ? static_cast<float>(to / duration()) : 1.0f;
    const float e = Evaluate(ease(), t);
    const float hops = e * static_cast<float>(jumps_);
    // f is the progress within the current hop. With 2 jumps, e = 0.25 gives hops 0.5 and f 0.5,
    // the top of the first hop; e = 0.5 gives f 0, back on the straight way. An ease that dips
    // below 0 still gives f in 0..1, because floor rounds down.
    const float f = hops - std::floor(hops);
    Vec2 p = start_ + (end_ - start_) * e;
    // 4 * f * (1 - f) is 0 at both ends of a hop and 1 in the middle, so the height peaks at
    // exactly `power`. At e = 1 it is 0 and the node lands on the end point.
    p.y += power_ * 4 * f * (1 - f);
    node_->SetWorldPosition(p);
  }

  // Relies on start_, which Startup fills in.
  void RewindContent() override { node_->SetWorldPosition(start_); }

 private:
  Node* node_;
  // The end as the caller gave it: a point, or an offset when the tween is relative. end_ holds
  // the resolved point.
  Vec2 endSetting_;
  float power_;
  int jumps_;
  Vec2 start_{};
  Vec2 end_{};
};

}  // namespace

TweenRef DOMove(Node* node, Vec2 worldEnd, float duration, TweenEngine& tweens) {
  if (!Present(node, "DOMove")) return {};
  return OnNode(Tweens::To([node] { return node->worldPosition(); },
                           [node](Vec2 p) { node->SetWorldPosition(p); }, worldEnd, duration, tweens),
                node);
}

TweenRef DOMoveX(Node* node, float worldX, float duration, TweenEngine& tweens) {
  if (!Present(node, "DOMoveX")) return {};
  return OnNode(Tweens::To([node] { return node->worldPosition().x; },
                           [node](float x) {
                             // The other axis is read afresh at each step, so a DOMoveY running at
                             // the same time, or other code moving the node vertically, is not
                             // undone. The other single-axis tweens do the same.
                             node->SetWorldPosition({x, node->worldPosition().y});
                           },
                           worldX, duration, tweens),
                node);
}

TweenRef DOMoveY(Node* node, float worldY, float duration, TweenEngine& tweens) {
  if (!Present(node, "DOMoveY")) return {};
  return OnNode(Tweens::To([node] { return node->worldPosition().y; },
                           [node](float y) {
                             node->SetWorldPosition({node->worldPosition().x, y});
                           },
                           worldY, duration, tweens),
                node);
}

TweenRef DOMoveBy(Node* node, Vec2 worldOffset, float duration, TweenEngine& tweens) {
  // The null check is left to DOMove, so a null node is logged under that name, and SetRelative is
  // then called on the empty reference.
  return DOMove(node, worldOffset, duration, tweens).SetRelative(true);
}

TweenRef DOLocalMove(Node* node, Vec2 localEnd, float duration, TweenEngine& tweens) {
  if (!Present(node, "DOLocalMove")) return {};
  return OnNode(Tweens::To([node] { return node->localPosition(); },
                           [node](Vec2 p) { node->SetLocalPosition(p); }, localEnd, duration, tweens),
                node);
}

TweenRef DOLocalMoveX(Node* node, float localX, float duration, TweenEngine& tweens) {
  if (!Present(node, "DOLocalMoveX")) return {};
  return OnNode(Tweens::To([node] { return node->localPosition().x; },
                           [node](float x) {
                             // Keeps the current local y, so this can run beside DOLocalMoveY.
                             node->SetLocalPosition({x, node->localPosition().y});
                           },
                           localX, duration, tweens),
                node);
}

TweenRef DOLocalMoveY(Node* node, float localY, float duration, TweenEngine& tweens) {
  if (!Present(node, "DOLocalMoveY")) return {};
  return OnNode(Tweens::To([node] { return node->localPosition().y; },
                           [node](float y) {
                             node->SetLocalPosition({node->localPosition().x, y});
                           },
                           localY, duration, tweens),
                node);
}

TweenRef DOLocalMoveBy(Node* node, Vec2 localOffset, float duration, TweenEngine& tweens) {
  return DOLocalMove(node, localOffset, duration, tweens).SetRelative(true);
}

TweenRef DOAnchorPos(Node* node, Vec2 anchoredEnd, float duration, TweenEngine& tweens) {
  if (!Present(node, "DOAnchorPos")) return {};
  return OnNode(Tweens::To([node] { return node->anchoredPosition(); },
                           [node](Vec2 p) { node->SetAnchoredPosition(p); }, anchoredEnd, duration, tweens),
                node);
}

TweenRef DOJump(Node* node, Vec2 worldEnd, float jumpPower, int jumps, float duration, TweenEngine& tweens) {
  if (!Present(node, "DOJump")) return {};
  auto tween = std::make_shared<JumpTween>(node, worldEnd, jumpPower, jumps, duration);
  // The engine gets the tween before std::move below empties the local pointer.
  tweens.Add(tween);
  return OnNode(TweenRef(std::move(tween)), node);
}

TweenRef DOScale(Node* node, float scale, float duration, TweenEngine& tweens) {
  return DOScaleXY(node, {scale, scale}, duration, tweens);
}

TweenRef DOScaleXY(Node* node, Vec2 scale, float duration, TweenEngine& tweens) {
  // DOScale comes through here as well, so both log the same name.
  if (!Present(node, "DOScale")) return {};
  return OnNode(Tweens::To([node] { return node->localScale(); }, [node](Vec2 s) { node->SetLocalScale(s); },
                           scale, duration, tweens),
                node);
}

TweenRef DOScaleX(Node* node, float scaleX, float duration, TweenEngine& tweens) {
  if (!Present(node, "DOScaleX")) return {};
  return OnNode(Tweens::To([node] { return node->localScale().x; },
                           [node](float x) {
                             node->SetLocalScale(Vec2{x, node->localScale().y});
                           },
                           scaleX, duration, tweens),
                node);
}

TweenRef DOScaleY(Node* node, float scaleY, float duration, TweenEngine& tweens) {
  if (!Present(node, "DOScaleY")) return {};
  return OnNode(Tweens::To([node] { return node->localScale().y; },
                           [node](float y) {
                             node->SetLocalScale(Vec2{node->localScale().x, y});
                           },
                           scaleY, duration, tweens),
                node);
}

TweenRef DORotate(Node* node, float degrees, float duration, TweenEngine& tweens) {
  if (!Present(node, "DORotate")) return {};
  // The angle is tweened as a plain number, and nothing here picks the shorter way round.
  return OnNode(Tweens::To([node] { return node->rotation(); }, [node](float r) { node->SetRotation(r); },
                           degrees, duration, tweens),
                node);
}

TweenRef DORotateBy(Node* node, float degrees, float duration, TweenEngine& tweens) {
  return DORotate(node, degrees, duration, tweens).SetRelative(true);
}

TweenRef DOSizeDelta(Node* node, Vec2 sizeDelta, float duration, TweenEngine& tweens) {
  if (!Present(node, "DOSizeDelta")) return {};
  return OnNode(Tweens::To([node] { return node->sizeDelta(); }, [node](Vec2 s) { node->SetSizeDelta(s); },
                           sizeDelta, duration, tweens),
                node);
}

TweenRef DOFade(Graphic* graphic, float alpha, float duration, TweenEngine& tweens) {
  if (!Present(graphic, "DOFade")) return {};
  // The clamp matters with eases that overshoot: OutBack is already at about 1.09 at t = 0.5, so a
  // fade from 0 to 1 would ask for an alpha above 1.
  return Tweens::To([graphic] { return graphic->alpha(); },
                    [graphic](float a) { graphic->SetAlpha(Unit(a)); }, alpha, duration, tweens)
      .SetTarget(static_cast<const Component*>(graphic));
}

TweenRef DOColor(Graphic* graphic, Color color, float duration, TweenEngine& tweens) {
  if (!Present(graphic, "DOColor")) return {};
  return Tweens::To([graphic] { return graphic->color(); }, [graphic](Color c) { graphic->SetColor(c); },
                    color, duration, tweens)
      .SetTarget(static_cast<const Component*>(graphic));
}

}  // namespace engine
