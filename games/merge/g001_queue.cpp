// The queue tiles of the number-merge screen: building them, dragging the next number onto the
// board, taps on board tiles, and the placement of the next number.
#include <cmath>

#include "core/audio_manager.h"
#include "core/stored_keys.h"
#include "games/merge/g001.h"
#include "games/merge/g00101.h"
#include "games/merge/g00105.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/template_loader.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/world.h"
#include "services/task_data.h"

namespace trio {

namespace {

constexpr int kTaskPlacements = 100102;
// The middle cell, row 2 and column 2, since 2 + 2 * 5 = 12. On the tutorial board it holds a 1,
// so placing a 1 there makes a 2 that joins the 2s in cells 7, 11, 13, 16 and 18 into a group of
// six.
constexpr int kGuideCell = 12;
// The dragged number floats this far above the finger.
constexpr engine::Vec2 kDragLift{0, 100};
constexpr float kPressSeconds = 0.1f;
constexpr float kFlySeconds = 0.2f;
constexpr float kLandGrowSeconds = 0.5f;
constexpr float kLandScale = 1.5f;
constexpr float kShiftSeconds = 0.2f;
constexpr float kGrowInSeconds = 0.3f;


// Run before a tile gets new tweens, so that an older move or scale does not pull the same node
// another way.
void StopTile(G00105* tile) {
  tile->StopFade();
  engine::Tweens::Current().Kill(tile->node());
}

}  // namespace

float G001::SlotScale(int slot) const {
  const engine::Node* anchor = bloodPosList[static_cast<size_t>(slot)];
  return anchor ? anchor->localScale().x : 1.0f;
}

// A missing anchor falls back to the queue box, and a missing box to the screen's own node, so the
// caller gets a usable position in each case.
engine::Vec2 G001::SlotWorld(int slot) const {
  const engine::Node* anchor = bloodPosList[static_cast<size_t>(slot)];
  if (anchor) return anchor->worldPosition();
  return bloodBox ? bloodBox->worldPosition() : node()->worldPosition();
}

// Stores the new tile in its slot without destroying one already there, so the slot must be empty:
// InitLife clears the queue first, and AddNewLife uses the slot the model has just filled. On
// failure the slot is left as it was and nullptr is returned. With grow, the tile starts at scale
// 1 and eases to its slot's scale.
G00105* G001::CreateLife(int value, int slot, bool grow) {
  engine::Node* parent = bloodBox ? bloodBox : node();
  std::string error;
  engine::Node* made = engine::Templates::Instantiate(m_paths.queueTile, parent, error);
  G00105* tile = made ? made->GetComponent<G00105>() : nullptr;
  if (!tile) {
    engine::DevLog::Write("G001: no queue tile from \"" + m_paths.queueTile + "\": " + error);
    if (made) made->Destroy();
    return nullptr;
  }
  tile->Init(value, slot);
  made->SetWorldPosition(SlotWorld(slot));
  made->SetLocalScale(grow ? 1.0f : SlotScale(slot));
  tile->OnDownHandle = [this](engine::Node* obj, const engine::PointerEvent& e) { onBegainDragLife(obj, e); };
  tile->OnDragHandle = [this](engine::Node* obj, const engine::PointerEvent& e) { OnDragLife(obj, e); };
  tile->OnUpHandle = [this](engine::Node* obj, const engine::PointerEvent& e) { OnEndDragLife(obj, e); };
  // Only the tile in slot 0 can be dragged; ShiftQueue enables the next one when it arrives there.
  tile->SetDisableDrag(slot != 0);
  bloodList[static_cast<size_t>(slot)] = tile;
  if (grow) engine::DOScale(made, SlotScale(slot), kGrowInSeconds);
  return tile;
}

void G001::DestroyLives() {
  for (G00105*& tile : bloodList) {
    if (tile) tile->node()->Destroy();
    tile = nullptr;
  }
}

void G001::InitLife() {
  // A refill replaces whatever the queue still showed.
  DestroyLives();
  const M001::Queue& queue = m_model->BloodList();
  for (int slot = 0; slot < M001::kSlotCount; ++slot)
    if (queue[static_cast<size_t>(slot)] != 0) CreateLife(queue[static_cast<size_t>(slot)], slot, false);
  m_markTips = true;
}

// The gate for all three pointer handlers: it passes only the tile now in slot 0, and only while
// the screen is not busy. It is asked again on each event, so a drag stops having effect once the
// board becomes busy.
G00105* G001::NextLife(engine::Node* obj) const {
  G00105* tile = obj ? obj->GetComponent<G00105>() : nullptr;
  if (!tile || tile != bloodList[0] || IsBusy()) return nullptr;
  return tile;
}

void G001::onBegainDragLife(engine::Node* obj, const engine::PointerEvent&) {
  G00105* tile = NextLife(obj);
  if (!tile) return;
  StopTile(tile);
  engine::DOScale(tile->node(), 1.0f, kPressSeconds);
}

void G001::OnDragLife(engine::Node* obj, const engine::PointerEvent& e) {
  G00105* tile = NextLife(obj);
  if (!tile) return;
  m_markTips = false;
  engine::Node* tileNode = tile->node();
  // Each drag event starts a new scale tween, so the one from the event before is stopped first.
  StopTile(tile);
  engine::DOScale(tileNode, 1.0f, kPressSeconds);
  // While the guide is pending the tile stays lifted above the mask.
  if (m_guideStatus != 0 && tileNode->parent() != node()) tileNode->SetParent(node(), true);
  // The lift is added in the screen's local units and the sum is turned back into world space, so
  // it follows the screen's scale.
  const engine::Vec2 local = node()->WorldToLocal(e.position) + kDragLift;
  tileNode->SetWorldPosition(node()->LocalToWorldPoint(local));
}

void G001::OnEndDragLife(engine::Node* obj, const engine::PointerEvent& e) {
  G00105* tile = NextLife(obj);
  if (!tile) return;
  m_markTips = true;
  engine::Node* tileNode = tile->node();
  if (!e.dragging) {
    // A tap on the tile: it settles back to its slot's size.
    tile->SetDisableDrag(true);
    StopTile(tile);
    engine::DOScale(tileNode, SlotScale(0), kPressSeconds).OnComplete([tile] {
      tile->SetDisableDrag(false);
    });
    return;
  }
  // The tile's own position decides the cell, not the finger's, because the tile floats above the
  // finger.
  const engine::Vec2 point = tileNode->worldPosition();
  if (!gameBox->ContainsWorldPoint(point)) {
    SnapBack(tile);
    return;
  }
  const engine::Vec2 local = gameBox->WorldToLocal(point);
  const engine::Vec2 size = gameBox->Size();
  // Local coordinates start at the board's centre, so half the size is added first. On a 600 by
  // 600 board, a drop at (130, -70) gives row floor(230 / 120) = 1 and column floor(430 / 120) =
  // 3, which is cell 8. Rounding down with floor turns a slightly negative value into -1, where a
  // plain cast would give 0.
  const int row = static_cast<int>(std::floor((local.y + size.y / 2) / M001::CONSTANT_CELL_HEIGHT));
  const int col = static_cast<int>(std::floor((local.x + size.x / 2) / M001::CONSTANT_CELL_WIDTH));
  // On the board's outer edge the number stays where it was let go, ready to be dragged again.
  if (row < 0 || row >= M001::CONSTANT_MAP_ROW || col < 0 || col >= M001::CONSTANT_MAP_COL) return;
  const int cell = M001::GetIndex(row, col);
  G00101* target = TileAt(cell);
  // Until the guide is finished, only the guide cell accepts a drop; afterwards any cell that
  // holds a tile does.
  if ((m_guideStatus != 0 || cell == kGuideCell) && target)
    PlaceOn(target);
  else
    SnapBack(tile);
  PlaySoundEffect("sound_eff_click_1");
}

// Dragging stays off until the tile is back, so it cannot be caught halfway. Both tweens take the
// same time, so the end of the scaling also marks the end of the move.
void G001::SnapBack(G00105* tile) {
  tile->SetDisableDrag(true);
  StopTile(tile);
  engine::DOMove(tile->node(), SlotWorld(0), kPressSeconds);
  engine::DOScale(tile->node(), SlotScale(0), kPressSeconds).OnComplete([tile] {
    tile->SetDisableDrag(false);
  });
}

void G001::OnClickBlock(G00101* tile) {
  // Only tiles of the board itself take placements (not the banner's or a copy).
  if (!tile || TileAt(tile->Index()) != tile) return;
  if (m_model->CurPropId() == 0)
    PlaceOn(tile);
  else
    UseProp(tile);
}

void G001::PlaceOn(G00101* tile) {
  G00105* flying = bloodList[0];
  if (!flying) return;
  if (m_guideStatus == 0) {
    m_guideStatus = 1;
    WriteInt(*engine::World::Get().store, StoredKeys::GuideGame0102, 1);
    EndGuide();
  }

  const int index = tile->Index();
  const int value = m_model->GetBlood();
  m_model->AddNumber(index, value);
  const int n = m_model->GetNumber(index);

  engine::Node* flyingNode = flying->node();
  StopTile(flying);
  flyingNode->SetParent(node(), true);
  auto alive = m_alive;
  engine::SequenceRef flight = engine::Tweens::Sequence();
  flight.Append(engine::DOMove(flyingNode, tile->node()->worldPosition(), kFlySeconds));
  flight.InsertCallback(kFlySeconds, [this, alive, tile, n] {
    if (*alive) Land(tile, n);
  });
  if (n > 0) {
    flight.InsertCallback(kFlySeconds, [flying, tile] { flying->FadeOut(tile->GetCurrentColor()); });
    flight.Insert(kFlySeconds, engine::DOScale(flyingNode, kLandScale, kLandGrowSeconds));
  }
  // ShiftQueue overwrites slot 0, after which DestroyLives can no longer reach this node, so the
  // flight destroys it: after 0.2 seconds when the cell was emptied, otherwise after 0.7.
  flight.OnComplete([flyingNode] { flyingNode->Destroy(); });
  flight.SetTarget(flyingNode);

  ShiftQueue();
  m_model->SetIsPlaying(true);
}

// Empty entries move down too, which keeps each tile in the same slot as its number in the model.
// The last slot is left empty for the number a merge may draw.
void G001::ShiftQueue() {
  for (size_t slot = 1; slot < bloodList.size(); ++slot) {
    G00105* tile = bloodList[slot];
    bloodList[slot - 1] = tile;
    if (!tile) continue;
    const int to = static_cast<int>(slot) - 1;
    tile->SetIndex(to);
    StopTile(tile);
    engine::DOMove(tile->node(), SlotWorld(to), kShiftSeconds);
    engine::TweenRef scale = engine::DOScale(tile->node(), SlotScale(to), kShiftSeconds);
    // The new first tile can be dragged only once it has reached its slot's size.
    if (to == 0) scale.OnComplete([tile] { tile->SetDisableDrag(false); });
  }
  bloodList.back() = nullptr;
}

void G001::Land(G00101* tile, int n) {
  const int index = tile->Index();
  if (n <= 0) {
    SetTile(nullptr, index);
    m_model->FreeBlock(tile);
  } else {
    tile->setNum(n);
  }
  // Each merge adds one to this count, so it is reset before the model resolves the placement; the
  // first merge then counts as 1.
  m_dobleTotal = 0;
  // Cleared before the model's Delete, because a merge started by that call sets the flag again.
  // In the other order the running merge would lose its mark.
  m_model->SetIsPlaying(false);
  m_model->Delete(index);
  TaskData::GetInstance().Add(kTaskPlacements, 1, true);
  CheckGameOver();
}

}  // namespace trio
