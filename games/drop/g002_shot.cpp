// Aiming and shooting on the column-drop screen: the preview follows the launch slot under the
// finger, a release or a press on the board shoots a column, the shot flies up into its
// landing cell and lands there, taking the coin when it lies on that cell.
#include <cmath>

#include "core/audio_manager.h"
#include "core/gm.h"
#include "games/drop/g002.h"
#include "games/drop/g00201.h"
#include "platform/input/input_router.h"
#include "platform/scene/node.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tweens.h"
#include "services/task_data.h"

namespace trio {

namespace {

constexpr int kShotTask = 100102;
// One index serves three places: the preview tile in bloodList, its resting anchor in bloodPosList
// and the model's slot for the next number.
constexpr int kCenterSlot = M002::kNextSlot;

}  // namespace

int G002::SlotAt(engine::Vec2 point) const {
  for (size_t i = 0; i < bloodPosList.size(); ++i)
    if (bloodPosList[i] && engine::InputRouter::ContainsCanvasPoint(*bloodPosList[i], point))
      return static_cast<int>(i);
  return -1;
}

// A slot of -1, a missing preview or a missing anchor leaves the preview where it is.
void G002::AimAt(int slot) {
  G00201* preview = bloodList[kCenterSlot];
  engine::Node* anchor = slot >= 0 ? bloodPosList[static_cast<size_t>(slot)] : nullptr;
  if (!preview || !anchor) return;
  preview->node()->SetParent(anchor, false);
  preview->node()->SetLocalPosition({0, 0});
}

void G002::OnTouchStartBox(const engine::PointerEvent& eventData) {
  if (m_model->m_isPuase || m_model->isPlaying) return;
  const int slot = SlotAt(eventData.pressPosition);
  if (slot >= 0) AimAt(slot);
}

void G002::OnTouchMoveBox(const engine::PointerEvent& eventData) {
  const int slot = SlotAt(eventData.position);
  if (slot >= 0) AimAt(slot);
}

// The preview returns to the centre whether or not a shot follows, so a release outside every slot
// just cancels the aim.
void G002::onTouchEndBox(const engine::PointerEvent& eventData) {
  const int slot = SlotAt(eventData.position);
  AimAt(kCenterSlot);
  if (slot >= 0) OnClickBox(slot);
}

void G002::OnTouchMap(const engine::PointerEvent& eventData) {
  const engine::Vec2 local = engine::InputRouter::CanvasToLocal(*m_map, eventData.pressPosition);
  // Local x counts from the middle of the map, so half the width shifts it to the left edge: on a
  // map 550 wide, x = -100 gives 175 / 110 = 1.59, column 1. Floor keeps a touch just left of the
  // board at -1, where a plain cast would give 0.
  const float col = std::floor((local.x + m_map->Size().x / 2) / M002::CONSTANT_CELL_WIDTH);
  if (col >= 0 && col < M002::CONSTANT_MAP_COL) OnClickBox(static_cast<int>(col));
}

void G002::OnClickBox(int idx) {
  M002& m = *m_model;
  m.m_isStart = true;  // even a refused shot starts the game
  if (m.m_isPuase || m.isPlaying) return;
  if (!m.m_isFinishGuide) {
    const int step = m_step++;
    // The guide's first kGuideShots shots ignore the touched column and take the scripted one. The
    // shot after them ends the guide and goes where the player aimed.
    if (step < kGuideShots) {
      idx = kGuideColumns[static_cast<size_t>(step)];
    } else {
      m.FinishGuide();
      SetTipText(m_data_tiptxts[0]);
    }
  }
  m_dobleTotal = 0;
  // The board holds the number from here on, before anything flies; a refused shot returns -1 and
  // leaves the board unchanged.
  const int row = m.AddBock(idx);
  if (row < 0) return;
  const int landing = M002::GetIndex(row, idx);
  G00201* tile = m.CreateBlock(m.GetNumber(landing), landing, m_map);
  if (tile) {
    engine::Node* shot = tile->node();
    // The new tile already stands on its landing cell, so that position must be read before the
    // tile is moved to the launch slot.
    const engine::Vec2 target = shot->localPosition();
    if (engine::Node* slot = bloodPosList[static_cast<size_t>(idx)])
      shot->SetWorldPosition(slot->worldPosition());
    // Time follows the height to cover, so each shot flies at the same speed: 660 units at speed
    // 3300 take 0.2 seconds.
    const float seconds = std::fabs(target.y - shot->localPosition().y) / m_upSpeed;
    auto alive = m_alive;
    engine::DOLocalMove(shot, target, seconds)
        .OnStart([this, alive] {
          if (!*alive) return;
          m_model->AddLife();
          if (G00201* preview = bloodList[kCenterSlot]) preview->setNum(m_model->GetBlood());
        })
        .OnComplete([this, alive, tile, landing] {
          if (*alive) Land(tile, landing);
        });
  } else {
    // Without a tile to fly the shot still counts, at once.
    m.AddLife();
    if (G00201* preview = bloodList[kCenterSlot]) preview->setNum(m.GetBlood());
    Land(nullptr, landing);
  }
  // Set for a flying tile only. Without one Land has already run, and setting the flag now would
  // block input with no landing left to clear it.
  if (tile) m.isPlaying = true;
  if (m_txt_tips) m_txt_tips->SetActive(false);
  StopFingerAni();
  PlaySoundEffect("sound_eff_click_1");
}

// The tile is registered before Delete, whose events make the screen animate the merge. The flag
// is cleared before Delete too, because Merge raises it again when a group collapses.
void G002::Land(G00201* tile, int index) {
  SetTile(tile, index);
  BackMap(kBackShot);
  m_model->isPlaying = false;
  const bool onCoin = index == m_model->m_coinIndex;
  m_model->Delete(index);
  if (onCoin) TakeCoin();
  TaskData::GetInstance().Add(kShotTask, 1, true);
}

void G002::TakeCoin() {
  GM::GetInstance().AddDiamond(1, true);
  // RandomCoinPosition places no new coin until this is negative again.
  m_model->m_coinIndex = -1;
  if (m_img_coin) m_img_coin->SetActive(false);
}

void G002::OnRandomCoin() {
  if (!m_img_coin) return;
  const int coin = m_model->m_coinIndex;
  if (!M002::IsIndex(coin)) {
    m_img_coin->SetActive(false);
    return;
  }
  engine::Tweens::Current().Kill(m_img_coin);
  m_img_coin->SetLocalPosition(G00201::CellPosition(coin));
  m_img_coin->SetActive(true);
  m_img_coin->SetAsLastSibling();
}

}  // namespace trio
