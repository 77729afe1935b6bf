// The column-drop screen's answers to the model's merge and pack steps: absorbed tiles rippling
// along their paths into the target, the columns packing against the top with the coin moving
// up, chains, the combo badge, the new-highest-number banner and the board's back-moves.
#include <algorithm>

#include "core/audio_manager.h"
#include "games/drop/g002.h"
#include "games/drop/g00201.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/template_loader.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/widgets/text.h"
#include "ui/number_format.h"

namespace trio {

namespace {

constexpr float kStepSeconds = 0.1f;  // one cell of a merge path
constexpr float kPackSeconds = 0.3f;
constexpr float kComboStartScale = 0.5f;
constexpr float kComboGrowSeconds = 0.2f;
constexpr float kComboHoldSeconds = 0.5f;
constexpr float kBannerOpenSeconds = 0.1f;
constexpr float kBannerHoldSeconds = 0.5f;
constexpr float kBackSeconds = 0.1f;

}  // namespace

std::vector<PathRDM> G002::FindPath(const std::vector<int>& list, int index) {
  return FindMergePaths(list, index, M002::CONSTANT_MAP_COL);
}

void G002::Delete(const std::vector<int>& list, int index) {
  PlaySoundEffect("sound_eff_clear_2");
  const std::vector<PathRDM> paths = FindPath(list, index);
  ++m_dobleTotal;
  const size_t longest = paths.empty() ? 0 : paths.front().paths.size();

  engine::SequenceRef merge = engine::Tweens::Sequence();
  for (const PathRDM& entry : paths) {
    G00201* tile = TileAt(entry.index);
    SetTile(nullptr, entry.index);
    if (!tile) continue;
    tile->ShowScore();
    if (entry.paths.size() < 2) {
      m_model->FreeBlock(tile);
      continue;
    }
    // The farthest tiles set off first, those next to the target last.
    const float delay = static_cast<float>(longest - entry.paths.size()) * kStepSeconds;
    merge.Insert(0, tile->DelayMove(NextCellOnPath(entry, M002::CONSTANT_MAP_COL), delay));
  }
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

void G002::ShowCombo() {
  if (m_dobleTotal < 2 || !m_img_double) return;
  if (engine::Node* txt = m_img_double->Find("txt"))
    if (auto* text = txt->GetComponent<engine::Text>()) text->SetText(FormatInteger(m_dobleTotal));
  engine::Tweens::Current().Kill(m_img_double);
  m_img_double->SetActive(true);
  m_img_double->SetLocalScale(kComboStartScale);
  engine::Node* badge = m_img_double;
  engine::Tweens::Sequence()
      .Append(engine::DOScale(badge, 1.0f, kComboGrowSeconds).SetEase(engine::Ease::OutBack))
      .AppendInterval(kComboHoldSeconds)
      .AppendCallback([badge] { badge->SetActive(false); })
      .SetTarget(badge);
}

void G002::PlayNewNumber(int number) {
  std::string error;
  engine::Node* banner = engine::Templates::Instantiate(m_paths.banner, node(), error);
  if (!banner) {
    engine::DevLog::Write("G002: no banner from \"" + m_paths.banner + "\": " + error);
  } else {
    engine::Node* tileNode = banner->Find("prefab_max");
    if (G00201* tile = tileNode ? tileNode->GetComponent<G00201>() : nullptr) tile->setNum(number);
    banner->SetLocalScale(engine::Vec2{1, 0});
    engine::Tweens::Sequence()
        .Append(engine::DOScaleY(banner, 1.0f, kBannerOpenSeconds))
        .AppendInterval(kBannerHoldSeconds)
        .AppendCallback([banner] { banner->Destroy(); })
        .SetTarget(banner);
  }
  PlaySoundEffect("sound_eff_newNum");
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
