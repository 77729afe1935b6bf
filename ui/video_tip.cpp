/*
 * Builds an endless tween sequence on an icon and keeps its handle, so a later Play, Stop or Kill
 * can end it.
 */
#include "ui/video_tip.h"

#include "platform/scene/node.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tweens.h"

namespace trio {

engine::SequenceRef PlayVideoTip(engine::Node* icon) {
  RestVideoIcon(icon);
  auto tip = engine::Tweens::Sequence();
  tip.Append(engine::DOScale(icon, 1.2f, 1.0f).SetEase(engine::Ease::Linear))
      .Append(engine::DOScale(icon, 1.0f, 1.0f).SetEase(engine::Ease::Linear));
  const float shake[][2] = {{20, 0.2f}, {-20, 0.2f}, {10, 0.1f}, {-10, 0.1f}, {0, 0.1f}};
  // The turns add up to 20, 0, 10, 0, 0 degrees; keep their sum zero so a pass ends upright.
  for (const auto& [degrees, seconds] : shake)
    tip.Append(engine::DORotateBy(icon, degrees, seconds).SetEase(engine::Ease::Linear));
  tip.SetLoops(-1).SetTarget(icon);
  return tip;
}

void RestVideoIcon(engine::Node* icon) {
  icon->SetRotation(0);
  icon->SetLocalScale(1.0f);
}

void VideoTip::Play(engine::Node* icon) {
  if (!icon) return;
  // Ends the previous sequence first, or two would turn and scale the same icon.
  m_tip.Kill();
  m_tip = PlayVideoTip(icon);
}

void VideoTip::Stop(engine::Node* icon) {
  if (!icon || !m_tip.IsActive()) return;
  m_tip.Kill();
  RestVideoIcon(icon);
}

}  // namespace trio
