// The column-drop guide: the tip line names the next step and the finger bobs at the slot to
// shoot from, moving one column right for the third shot and to the last slot for the fourth.
#include "games/drop/g002.h"
#include "platform/scene/node.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/widgets/text.h"
#include "ui/localised_text.h"

namespace trio {

namespace {

constexpr float kFingerBob = 10;
constexpr float kFingerDownSeconds = 0.5f;
constexpr float kFingerUpSeconds = 0.3f;
// The finger rests below and right of the slot it points at.
constexpr engine::Vec2 kFingerOffset{70, -70};
constexpr const char* kTipText = "txt";

}  // namespace

void G002::OnNullDelete() {
  ShowGuide();
  PlayFingerAni();
}

void G002::ShowGuide() {
  if (m_model->m_isFinishGuide) return;
  if (m_txt_tips && m_step >= 0 && m_step < static_cast<int>(m_data_tiptxts.size())) {
    m_txt_tips->SetActive(true);
    SetTipText(m_data_tiptxts[static_cast<size_t>(m_step)]);
  }
  if (m_step == 2) m_saveFingerPos.x += M002::CONSTANT_CELL_WIDTH;
  if (m_step == 3 && bloodPosList.back())
    m_saveFingerPos = node()->WorldToLocal(bloodPosList.back()->worldPosition()) + kFingerOffset;
}

engine::Node* G002::TipTextNode() const {
  if (!m_txt_tips || m_txt_tips->GetComponent<engine::Text>()) return m_txt_tips;
  return m_txt_tips->Find(kTipText);
}

void G002::SetTipText(const char* id) {
  if (engine::Node* text = TipTextNode()) ShowTextId(text, id);
}

void G002::PlayFingerAni() {
  if (m_model->m_isFinishGuide || !m_img_finger) return;
  m_fingerAni.Kill();
  m_img_finger->SetActive(true);
  m_img_finger->SetLocalPosition(m_saveFingerPos);
  m_fingerAni = engine::Tweens::Sequence()
                    .Append(engine::DOLocalMoveBy(m_img_finger, {0, -kFingerBob}, kFingerDownSeconds))
                    .Append(engine::DOLocalMoveBy(m_img_finger, {0, kFingerBob}, kFingerUpSeconds))
                    .SetLoops(-1)
                    .SetTarget(m_img_finger);
}

void G002::StopFingerAni() {
  m_fingerAni.Kill();
  if (m_img_finger) m_img_finger->SetActive(false);
}

}  // namespace trio
