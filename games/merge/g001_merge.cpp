// The number-merge screen's answers to the model's merge and fall steps: tiles sliding along
// their paths into the target, the fall and refill of the board, chains, the combo display and
// the new-highest-number banner.
#include <algorithm>

#include "core/audio_manager.h"
#include "games/merge/g001.h"
#include "games/merge/g00101.h"
#include "games/merge/g00105.h"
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
constexpr float kFallWaitSeconds = 0.2f;
// Refilled tiles start this high above the board's centre, one cell apart.
constexpr float kRefillTop = 360;
constexpr float kComboStartScale = 0.5f;
constexpr float kComboGrowSeconds = 0.2f;
constexpr float kComboHoldSeconds = 0.5f;
constexpr float kBannerOpenSeconds = 0.1f;
constexpr float kBannerHoldSeconds = 1.0f;

}  // namespace

std::vector<PathRDM> G001::FindPath(const std::vector<int>& list, int index) {
  return FindMergePaths(list, index, M001::CONSTANT_MAP_COL);
}

void G001::Delete(const std::vector<int>& list, int index) {
  PlaySoundEffect("sound_eff_clear_1");
  const std::vector<PathRDM> paths = FindPath(list, index);
  ++m_dobleTotal;
  const size_t longest = paths.empty() ? 0 : paths.front().paths.size();

  engine::SequenceRef merge = engine::Tweens::Sequence();
  for (const PathRDM& entry : paths) {
    G00101* tile = TileAt(entry.index);
    SetTile(nullptr, entry.index);
    if (!tile) continue;
    tile->ShowScore();
    if (entry.paths.size() < 2) {
      m_model->FreeBlock(tile);
      continue;
    }
    const AVec2 from = entry.paths[0];
    const AVec2 next = entry.paths[1];
    const int to = M001::GetIndex(M001::GetRow(entry.index) + (next.y - from.y),
                                  M001::GetCol(entry.index) + (next.x - from.x));
    // The farthest tiles set off first, those next to the target last.
    const float delay = static_cast<float>(longest - entry.paths.size()) * kStepSeconds;
    merge.Insert(0, tile->DelayMove(to, delay));
  }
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

void G001::ShowCombo() {
  if (m_dobleTotal < 2 || !m_img_double) return;
  if (engine::Node* txt = m_img_double->Find("txt"))
    if (auto* text = txt->GetComponent<engine::Text>()) text->SetText(FormatInteger(m_dobleTotal));
  engine::Tweens::Current().Kill(m_img_double);
  m_img_double->SetActive(true);
  m_img_double->SetLocalScale(kComboStartScale);
  engine::Node* display = m_img_double;
  engine::Tweens::Sequence()
      .Append(engine::DOScale(display, 1.0f, kComboGrowSeconds).SetEase(engine::Ease::OutBack))
      .AppendInterval(kComboHoldSeconds)
      .AppendCallback([display] { display->SetActive(false); })
      .SetTarget(display);
}

void G001::AddNewLife() {
  // The model drew the merge's number when it applied the merge; a full queue got none.
  const int slot = m_model->TakeNewLifeSlot();
  if (slot < 0) return;
  CreateLife(m_model->BloodList()[static_cast<size_t>(slot)], slot, true);
}

void G001::PlayNewNumber(int number) {
  std::string error;
  engine::Node* banner = engine::Templates::Instantiate(m_paths.banner, node(), error);
  if (!banner) {
    engine::DevLog::Write("G001: no banner from \"" + m_paths.banner + "\": " + error);
  } else {
    engine::Node* tileNode = banner->Find("prefab_max");
    if (G00101* tile = tileNode ? tileNode->GetComponent<G00101>() : nullptr) tile->setNum(number);
    banner->SetLocalScale(engine::Vec2{1, 0});
    engine::Tweens::Sequence()
        .Append(engine::DOScaleY(banner, 1.0f, kBannerOpenSeconds))
        .AppendInterval(kBannerHoldSeconds)
        .AppendCallback([banner] { banner->Destroy(); })
        .SetTarget(banner);
  }
  PlaySoundEffect("sound_eff_newNum");
}

}  // namespace trio
