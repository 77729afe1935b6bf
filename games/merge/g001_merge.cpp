// The number-merge screen's answers to the model's merge and fall steps: tiles sliding along
// their paths into the target, the fall and refill of the board, chains, the combo display and
// the new-highest-number banner.

#include "core/audio_manager.h"
#include "games/common/merge_effects.h"
#include "games/merge/g001.h"
#include "games/merge/g00101.h"
#include "games/merge/g00105.h"
#include "platform/scene/node.h"
#include "platform/tween/tweens.h"

namespace trio {

namespace {

constexpr float kStepSeconds = 0.1f;  // one cell of a merge path
constexpr float kFallWaitSeconds = 0.2f;
// Refilled tiles start this high above the board's centre, one cell apart.
constexpr float kRefillTop = 360;
constexpr float kBannerHoldSeconds = 1.0f;

}  // namespace

std::vector<PathRDM> G001::FindPath(const std::vector<int>& list, int index) {
  return FindMergePaths(list, index, M001::CONSTANT_MAP_COL);
}

void G001::Delete(const std::vector<int>& list, int index) {
  PlaySoundEffect("sound_eff_clear_1");
  ++m_dobleTotal;
  engine::SequenceRef merge = engine::Tweens::Sequence();
  InsertMergeMoves(
      merge, FindPath(list, index), M001::CONSTANT_MAP_COL, kStepSeconds,
      [this](int cell) -> NumberTile* {
        G00101* tile = TileAt(cell);
        SetTile(nullptr, cell);
        return tile;
      },
      [this](NumberTile* tile) { m_model->FreeBlock(static_cast<G00101*>(tile)); });
  auto alive = m_alive;
  merge.AppendInterval(kStepSeconds);
  merge.AppendCallback([this, alive, index] {
    if (!*alive) return;
    ShowCombo();
    if (G00101* target = TileAt(index)) target->setNum(m_model->GetNumber(index));
    AddNewLife();
    m_model->Down();
  });
  merge.SetTarget(static_cast<const engine::Component*>(this));

  m_model->SetIsPlaying(true);
  RefreshScore(true);
}

void G001::Drop(const std::vector<sDropData>& dropList, const std::vector<int>& newList) {
  engine::SequenceRef fall = engine::Tweens::Sequence();
  for (const sDropData& move : dropList) {
    G00101* tile = TileAt(move.srcIdx);
    SetTile(nullptr, move.srcIdx);
    if (!tile) continue;
    SetTile(tile, move.dstIdx);
    tile->SetIndex(move.dstIdx);
    fall.Insert(0, tile->Move(move.dstIdx));
  }
  for (int col = 0; col < M001::CONSTANT_MAP_COL; ++col) {
    int k = 0;
    for (const int cell : newList) {
      if (M001::GetCol(cell) != col) continue;
      G00101* tile = m_model->CreateBlock(m_model->GetNumber(cell), cell, gameBox);
      if (!tile) continue;
      tile->node()->SetLocalPosition({static_cast<float>(col * M001::CONSTANT_CELL_WIDTH - 240),
                                      static_cast<float>(k * M001::CONSTANT_CELL_HEIGHT) + kRefillTop});
      SetTile(tile, cell);
      fall.Insert(0, tile->Move(cell));
      ++k;
    }
  }
  auto alive = m_alive;
  fall.AppendInterval(kFallWaitSeconds);
  fall.OnComplete([this, alive] {
    if (*alive) EndFall();
  });
  fall.SetTarget(static_cast<const engine::Component*>(this));
  m_model->SetIsPlaying(true);
}

void G001::EndFall() {
  m_model->SetIsPlaying(false);
  m_model->AutoDelete();
  CheckGameOver();
}

void G001::ShowCombo() { PopComboDisplay(m_img_double, m_dobleTotal); }

void G001::AddNewLife() {
  // The model drew the merge's number when it applied the merge; a full queue got none.
  const int slot = m_model->TakeNewLifeSlot();
  if (slot < 0) return;
  CreateLife(m_model->BloodList()[static_cast<size_t>(slot)], slot, true);
}

void G001::PlayNewNumber(int number) {
  PlayNewNumberBanner(m_paths.banner, node(), number, kBannerHoldSeconds, "G001");
}

}  // namespace trio
