// The column-drop screen's answers to the model's merge and pack steps: absorbed tiles rippling
// along their paths into the target, the columns packing against the top with the coin moving
// up, chains, the combo badge, the new-highest-number banner and the board's back-moves.

#include "core/audio_manager.h"
#include "games/common/merge_effects.h"
#include "games/drop/g002.h"
#include "games/drop/g00201.h"
#include "platform/scene/node.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tweens.h"

namespace trio {

namespace {

constexpr float kStepSeconds = 0.1f;  // one cell of a merge path
constexpr float kPackSeconds = 0.3f;
constexpr float kBannerHoldSeconds = 0.5f;
constexpr float kBackSeconds = 0.1f;

}  // namespace

std::vector<PathRDM> G002::FindPath(const std::vector<int>& list, int index) {
  return FindMergePaths(list, index, M002::CONSTANT_MAP_COL);
}

void G002::Delete(const std::vector<int>& list, int index) {
  PlaySoundEffect("sound_eff_clear_2");
  ++m_dobleTotal;
  engine::SequenceRef merge = engine::Tweens::Sequence();
  InsertMergeMoves(
      merge, FindPath(list, index), M002::CONSTANT_MAP_COL, kStepSeconds,
      [this](int cell) -> NumberTile* {
        G00201* tile = TileAt(cell);
        SetTile(nullptr, cell);
        return tile;
      },
      [this](NumberTile* tile) { m_model->FreeBlock(static_cast<G00201*>(tile)); });
  auto alive = m_alive;
  merge.OnComplete([this, alive, index] {
    if (!*alive) return;
    ShowCombo();
    BackMap(kBackMerge);
    if (G00201* target = TileAt(index)) target->setNum(m_model->GetNumber(index));
    m_model->Down();
  });
  merge.SetTarget(static_cast<const engine::Component*>(this));

  m_model->isPlaying = true;
  RefreshScore(true);
}

void G002::Drop(const std::vector<sDropData>& dropList, const std::vector<int>& /*newList*/) {
  engine::SequenceRef pack = engine::Tweens::Sequence();
  for (const sDropData& move : dropList) {
    G00201* tile = TileAt(move.srcIdx);
    SetTile(nullptr, move.srcIdx);
    if (!tile) continue;
    SetTile(tile, move.dstIdx);
    tile->SetIndex(move.dstIdx);
    pack.Insert(0, tile->Move(move.dstIdx));
  }
  MoveCoinUp(pack);
  // A pack with nothing to move still takes one step of time, so the chain goes on from the
  // frame loop and never inside the model's call.
  if (pack.Duration() <= 0) pack.AppendInterval(0);
  auto alive = m_alive;
  pack.OnComplete([this, alive] {
    if (*alive) EndDrop();
  });
  pack.SetTarget(static_cast<const engine::Component*>(this));
  m_model->isPlaying = true;
}

void G002::MoveCoinUp(engine::SequenceRef& moves) {
  const int coin = m_model->m_coinIndex;
  if (!M002::IsIndex(coin) || !m_img_coin) return;
  const int col = M002::GetCol(coin);
  for (int row = M002::kTopRow; row > M002::GetRow(coin); --row) {
    if (m_model->GetNumber(row, col) != 0) continue;
    const int cell = M002::GetIndex(row, col);
    m_model->m_coinIndex = cell;
    moves.Insert(0, engine::DOLocalMove(m_img_coin, G00201::CellPosition(cell), kPackSeconds));
    return;
  }
}

void G002::EndDrop() {
  m_model->isPlaying = false;
  m_model->AutoDelete();
  if (!m_model->m_isFinishGuide) {
    ShowGuide();
    PlayFingerAni();
  }
}

void G002::ShowCombo() { PopComboDisplay(m_img_double, m_dobleTotal); }

void G002::PlayNewNumber(int number) {
  PlayNewNumberBanner(m_paths.banner, node(), number, kBannerHoldSeconds, "G002");
}

void G002::BackMap(int type) {
  const float d = type == kBackContinue ? static_cast<float>(kContinueBackLength)
                  : type == kBackShot   ? static_cast<float>(m_backLength)
                                        : static_cast<float>(m_deleteBackLength);
  m_backTotal += d;
  // The board never rises above where it started.
  const float y = m_map->anchoredPosition().y;
  if (y + m_backTotal > 0) m_backTotal = -y;
  m_isBack = true;
  engine::Tweens::Current().Kill(m_map);
  if (m_mask) engine::Tweens::Current().Kill(m_mask);
  const engine::Vec2 up{0, m_backTotal};
  auto alive = m_alive;
  engine::DOAnchorPos(m_map, m_map->anchoredPosition() + up, kBackSeconds)
      .SetTarget(m_map)
      .OnComplete([this, alive] {
        if (!*alive) return;
        m_backTotal = 0;
        m_isBack = false;
        SavePosition();
      });
  if (m_mask) engine::DOAnchorPos(m_mask, m_mask->anchoredPosition() + up, kBackSeconds).SetTarget(m_mask);
}

}  // namespace trio
