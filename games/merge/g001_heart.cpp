// The heart of the number-merge screen: it appears on a merged cell, waits pulsing, and when no
// merge is left jumps onto a cell with the smallest number, which grows by 1.
#include "core/audio_manager.h"
#include "games/merge/g001.h"
#include "games/merge/g00101.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/template_loader.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tweens.h"

namespace trio {

namespace {

constexpr float kAppearScale = 0.2f;
constexpr float kPulseScale = 1.1f;
constexpr float kAppearSeconds = 0.5f;
constexpr float kSettleSeconds = 0.3f;
constexpr float kPulseSeconds = 0.5f;
constexpr float kJumpSeconds = 0.5f;
constexpr float kJumpPower = 0.1f;
constexpr float kCopyScale = 1.5f;
constexpr float kCopyGrowSeconds = 0.5f;
// Longer than the 0.5 s of growth, so the copy reaches full size before it is destroyed.
constexpr float kCopyFadeSeconds = 0.8f;

}  // namespace

void G001::OnRandomHeart() {
  if (!m_img_heart) return;
  engine::Node* heart = m_img_heart;
  // The pulse loops without end, so an earlier one has to be stopped before the heart is placed
  // anew.
  engine::Tweens::Current().Kill(heart);
  heart->SetActive(true);
  heart->SetRotation(0);
  heart->SetLocalScale(kAppearScale);
  heart->SetWorldPosition(CellWorld(m_model->HeartIndex()));
  // The heart grows from 0.2 to 1.1 in 0.5 s and settles at 1 in 0.3 s; only then does the endless
  // pulse begin. Both sequences have the heart as target, so one Kill on it stops whichever is
  // running.
  engine::Tweens::Sequence()
      .Append(engine::DOScale(heart, kPulseScale, kAppearSeconds))
      .Append(engine::DOScale(heart, 1.0f, kSettleSeconds))
      .OnComplete([heart] {
        engine::Tweens::Sequence()
            .Append(engine::DOScale(heart, kPulseScale, kPulseSeconds))
            .Append(engine::DOScale(heart, 1.0f, kPulseSeconds))
            .SetLoops(-1)
            .SetTarget(heart);
      })
      .SetTarget(heart);
}

// Sends the heart to the cell and leaves everything that follows to HeartLanded, which runs after
// the 0.5 s jump, or immediately when there is no heart.
void G001::UseHeart(int index) {
  auto alive = m_alive;
  if (!m_img_heart) {
    // Without a heart to show, the +1 is shown at once and the chain goes on.
    HeartLanded(index);
    return;
  }
  engine::Tweens::Current().Kill(m_img_heart);
  // The pulse may have been stopped anywhere between 1 and 1.1, so the scale is reset for the
  // jump.
  m_img_heart->SetLocalScale(1.0f);
  engine::DOJump(m_img_heart, CellWorld(index), kJumpPower, 1, kJumpSeconds)
      .OnComplete([this, alive, index] {
        if (*alive) HeartLanded(index);
      })
      .SetTarget(static_cast<const engine::Component*>(this));
}

// Shows the number the model already holds for the cell, plays a growing, fading copy over the
// tile, and after 0.8 s hands control back to the model.
void G001::HeartLanded(int index) {
  auto alive = m_alive;
  G00101* tile = TileAt(index);
  if (tile) tile->setNum(m_model->GetNumber(index));
  if (m_img_heart) m_img_heart->SetActive(false);

  engine::Node* copy = nullptr;
  if (tile) {
    std::string error;
    copy = engine::Templates::Instantiate("Prefabs/G00101", node(), error);
    G00101* copied = copy ? copy->GetComponent<G00101>() : nullptr;
    if (copied) {
      // Read after setNum, so the copy shows the new number too.
      copied->setNum(tile->Number());
      copy->SetWorldPosition(tile->node()->worldPosition());
      copy->SetLocalScale(1.0f);
      engine::DOScale(copy, kCopyScale, kCopyGrowSeconds);
      copied->FadeOut();
    } else {
      engine::DevLog::Write("G001: no copy of the heart's tile: " + error);
    }
  }
  PlaySoundEffect("sound_eff_click_1");
  CheckGameOver();

  // The delay runs even when no copy was made, so the chain of merges does not stop there.
  engine::Tweens::Delay(kCopyFadeSeconds, [this, alive, copy] {
    if (copy) copy->Destroy();
    if (!*alive) return;
    // The heart's cell is cleared before AutoDelete, so the model looks for further merges without
    // the used heart.
    m_model->SetHeartIndex(-1);
    m_model->AutoDelete();
  }).SetTarget(static_cast<const engine::Component*>(this));
}

}  // namespace trio
