// The one-step guide of the first number-merge game: the board is dimmed except the three middle
// tiles of the second row from the top and the next number, and a finger points at the middle
// tile, where dropping the 1 merges six tiles at once.
#include "games/merge/g001.h"
#include "games/merge/g00101.h"
#include "games/merge/g00105.h"
#include "platform/scene/node.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tweens.h"

namespace trio {

namespace {

constexpr int kGuideCells[] = {11, 12, 13};
constexpr int kFingerCell = 12;
constexpr float kBobDistance = 10;
constexpr float kBobSeconds = 0.5f;

}  // namespace

void G001::RunGuide() {
  m_guideStatus = m_model->IsGuideDone() ? 1 : 0;
  if (m_guideStatus != 0) {
    if (m_mask) m_mask->SetActive(false);
    if (m_figner) m_figner->SetActive(false);
    return;
  }
  LiftGuide();
}

void G001::LiftGuide() {
  if (!m_mask) return;
  m_mask->SetActive(true);
  // Lifted widgets go above the mask in its own layer, keeping where they are seen.
  for (const int cell : kGuideCells) {
    if (G00101* tile = TileAt(cell)) {
      m_transformList.push_back({tile->node()->parent(), tile->node()});
      tile->node()->SetParent(m_mask, true);
    }
  }
  if (G00105* next = bloodList[0]) {
    m_transformList.push_back({next->node()->parent(), next->node()});
    next->node()->SetParent(m_mask, true);
  }
  if (m_figner) {
    m_figner->SetParent(m_mask, true);
    m_figner->SetAsLastSibling();
    m_figner->SetActive(true);
  }
  PlaceGuide();
}

void G001::PlaceGuide() {
  for (const TransformControl& lifted : m_transformList) {
    if (G00101* tile = lifted.self->GetComponent<G00101>())
      lifted.self->SetWorldPosition(gameBox->LocalToWorldPoint(G00101::CellPosition(tile->Index())));
    else
      lifted.self->SetWorldPosition(SlotWorld(0));
  }
  G00101* target = TileAt(kFingerCell);
  if (!m_figner || !target) return;
  engine::Tweens::Current().Kill(m_figner);
  const engine::Vec2 at = m_mask->WorldToLocal(target->node()->worldPosition()) + m_fingerRect2;
  m_figner->SetWorldPosition(m_mask->LocalToWorldPoint(at));
  engine::Tweens::Sequence()
      .Append(engine::DOLocalMoveBy(m_figner, {0, -kBobDistance}, kBobSeconds))
      .Append(engine::DOLocalMoveBy(m_figner, {0, kBobDistance}, kBobSeconds))
      .SetLoops(-1)
      .SetTarget(m_figner);
}

void G001::EndGuide() {
  for (const TransformControl& lifted : m_transformList)
    if (lifted.parent && lifted.self) lifted.self->SetParent(lifted.parent, true);
  m_transformList.clear();
  if (m_figner) {
    engine::Tweens::Current().Kill(m_figner);
    m_figner->SetActive(false);
  }
  if (m_mask) m_mask->SetActive(false);
}

}  // namespace trio
