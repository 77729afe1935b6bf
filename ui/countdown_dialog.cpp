/*
 * Runs a one-per-second count in a text while a ring empties and an optional bar fills in step
 * with it. Awake looks up the widgets and hooks the close button, Start launches the tweens, and
 * both ways out, the last Tick and the click, meet in Finish. There m_answered turns true, which
 * keeps the two from ending the dialog twice.
 */
#include "ui/countdown_dialog.h"

#include <utility>

#include "platform/scene/node.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "ui/utils.h"

namespace trio {

CountdownDialog::CountdownDialog(std::string timerPath, std::string closePath, std::string ringPath,
                                 int seconds, bool unscaled, std::string progressPath)
    : m_count(seconds),
      m_timerPath(std::move(timerPath)),
      m_closePath(std::move(closePath)),
      m_ringPath(std::move(ringPath)),
      m_progressPath(std::move(progressPath)),
      m_seconds(seconds),
      m_unscaled(unscaled) {}

void CountdownDialog::Awake() {
  m_timer = Utils::FindWidget<engine::Text>(*node(), m_timerPath, ClassName(), "timer text");
  m_ring = Utils::FindWidget<engine::Image>(*node(), m_ringPath, ClassName(), "countdown ring");
  if (!m_progressPath.empty())
    m_progress = Utils::FindWidget<engine::Image>(*node(), m_progressPath, ClassName(), "progress bar");
  Utils::BindButton(*node(), m_closePath, ClassName(), [this] { OnClickClose(); });
  if (m_timer) m_timer->SetText(std::to_string(m_count));
}

void CountdownDialog::Start() {
  if (m_answered) return;
  // One loop is a one-second wait followed by a Tick, so a 10-second dialog ticks ten times and
  // the tenth brings m_count to 0.
  m_timeline = engine::Tweens::Sequence()
                   .AppendInterval(1)
                   .AppendCallback([this] { Tick(); })
                   .SetLoops(m_seconds)
                   .SetUpdate(m_unscaled)
                   .SetTarget(this);
  if (m_ring) {
    m_ring->SetFillAmount(1);
    // Linear easing keeps the ring in step with the text: 3 seconds into a count of 10 the fill is
    // 0.7 and the text reads 7.
    m_ringTween = engine::DOFillAmount(m_ring, 0, static_cast<float>(m_seconds))
                      .SetEase(engine::Ease::Linear)
                      .SetUpdate(m_unscaled);
  }
  if (m_progress) {
    m_progress->SetFillAmount(0);
    m_progressTween = engine::DOFillAmount(m_progress, 1, static_cast<float>(m_seconds))
                          .SetEase(engine::Ease::Linear)
                          .SetUpdate(m_unscaled);
  }
}

void CountdownDialog::Tick() {
  if (m_answered || m_count <= 0) return;
  --m_count;
  if (m_timer) m_timer->SetText(std::to_string(m_count));
  if (m_count == 0) Finish(true);
}

void CountdownDialog::OnClickClose() {
  if (!m_answered) Finish(false);
}

void CountdownDialog::Finish(bool ranOut) {
  // Set before End, so a click arriving while the override runs cannot end the dialog again.
  m_answered = true;
  StopCountdown();
  End(ranOut);
}

void CountdownDialog::StopCountdown() {
  m_timeline.Kill();
  m_ringTween.Kill();
  m_progressTween.Kill();
}

}  // namespace trio
