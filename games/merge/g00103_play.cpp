// The lesson's moves: dragging the queue tile, placing it, the merges, the stages that fall in
// after them, and the hint finger.
#include <cmath>

#include "core/audio_manager.h"
#include "games/merge/g00101.h"
#include "games/merge/g00103.h"
#include "games/merge/g00105.h"
#include "platform/input/input_router.h"
#include "platform/scene/node.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tween_engine.h"
#include "platform/tween/tweens.h"

namespace trio {

namespace {

// The first three keys are passed to SetTip and the last two to SetMaskText.
constexpr const char* kTipLeftTile = "TXT_NO_50045";
constexpr const char* kTipCompleteRow = "TXT_NO_50046";
constexpr const char* kTipBiggerNumber = "TXT_NO_50047";
constexpr const char* kTipNegative = "TXT_NO_50049";
constexpr const char* kTipBiggerMinus = "TXT_NO_50050";

constexpr float kPressSeconds = 0.1f;
constexpr float kSnapSeconds = 0.1f;
constexpr float kFlySeconds = 0.2f;
constexpr float kLandGrowSeconds = 0.5f;
constexpr float kLandScale = 1.5f;
constexpr float kShiftSeconds = 0.2f;
constexpr float kSlideSeconds = 0.3f;
// NextStage also waits this long before AfterStage, so the finger is aimed at tiles that have
// stopped falling.
constexpr float kFallSeconds = 0.3f;
constexpr float kNewLifeSeconds = 0.3f;
constexpr float kConfirmDelay = 0.5f;
constexpr float kFingerMoveSeconds = 1;
constexpr float kFingerRestSeconds = 0.5f;
constexpr float kFingerBobSeconds = 0.5f;
constexpr float kFingerBob = 10;
// The dragged tile floats above the finger, so the player sees where it goes.
constexpr engine::Vec2 kDragLift{0, 100};


engine::TweenEngine& Tweens() { return engine::Tweens::Current(); }

}  // namespace

// ---- dragging the queue tile of slot 0

void G00103::onBegainDragLife(engine::Node* tile, const engine::PointerEvent&) {
  // While a move plays the queue is shifting; a press would stop a tile halfway.
  if (m_isPuase || !bloodList[0] || bloodList[0]->node() != tile) return;
  // Stops a shift or scale still running on the tile, which would otherwise pull against the
  // finger.
  Tweens().Kill(tile);
  engine::DOScale(tile, 1, kPressSeconds);
  tile->SetParent(node(), true);
}

// A drag that began during a move was ignored by onBegainDragLife, so the tile may still sit in
// its old parent; it is moved under the screen's node here before a position in that node's space
// is set.
void G00103::OnDragLife(engine::Node* tile, const engine::PointerEvent& e) {
  if (m_isPuase || !bloodList[0] || bloodList[0]->node() != tile) return;
  StopFinger();
  if (tile->parent() != node()) tile->SetParent(node(), true);
  tile->SetLocalPosition(node()->WorldToLocal(e.position) + kDragLift);
}

void G00103::OnEndDragLife(engine::Node* tile, const engine::PointerEvent&) {
  if (m_isPuase || !bloodList[0] || bloodList[0]->node() != tile || !gameBox) return;
  // May be negative when the step expects no drop. A tile released off the board then stays where
  // it is, and no column can match.
  const int expected = ExpectedCell(m_step);
  const engine::Vec2 point = tile->worldPosition();
  if (!engine::InputRouter::ContainsCanvasPoint(*gameBox, point)) {
    if (expected >= 0) SnapBack(bloodList[0]);
    return;
  }
  const engine::Vec2 local = engine::InputRouter::CanvasToLocal(*gameBox, point);
  const engine::Rect rect = gameBox->LocalRect();
  // floor and not a bare cast: a point half a unit left of the board gives -1 and is rejected,
  // while truncation toward zero would turn it into column 0.
  const int row = static_cast<int>(std::floor((local.y - rect.y) / CONSTANT_CELL_HEIGHT));
  const int col = static_cast<int>(std::floor((local.x - rect.x) / CONSTANT_CELL_WIDTH));
  // Exactly on the board's far edge: the tile stays where it was let go and can be dragged again.
  if (row < 0 || row >= CONSTANT_MAP_ROW || col < 0 || col >= CONSTANT_MAP_COL) return;
  // Only the column is compared with the expected cell; the row just has to lie on the board.
  if (col == expected)
    OnClick();
  else
    SnapBack(bloodList[0]);
}

// Returns the tile to slot 0 with dragging off, so the rest of the current gesture is dropped.
// Dragging and the finger hint come back only after the 0.1 s snap, when the tile rests where the
// hint has to start.
void G00103::SnapBack(G00105* tile) {
  engine::Node* n = tile->node();
  tile->SetDisableDrag(true);
  Tweens().Kill(n);
  n->SetParent(bloodBox, true);
  engine::Tweens::Sequence()
      .Append(engine::DOLocalMove(n, SlotPosition(0), kSnapSeconds))
      .Join(engine::DOScale(n, SlotScale(0), kSnapSeconds))
      .AppendCallback([this, tile] {
        if (bloodList[0] != tile) return;  // placed meanwhile
        tile->SetDisableDrag(false);
        // A move may have begun during the snap; the finger must stay hidden until that move ends.
        if (!m_isPuase) PlayFingerMoveAni(ExpectedCell(m_step));
      })
      .SetTarget(this);
}

// ---- the expected move

void G00103::OnClick() {
  if (m_isPuase || m_leaving) return;
  // Locks out drags and further clicks for the whole move. The lock is released at the end of
  // PlaceOn for step 4, or in AfterStage once the next stage has settled.
  m_isPuase = true;
  // The step advances here and again in NextStage: the first placement goes from 1 to 2, and its
  // stage brings it to 3.
  m_step += 1;
  StopFinger();
  PlaySoundEffect("sound_eff_click_1");
  if (const int cell = PlacementCell(m_step); cell >= 0) PlaceOn(cell);
}

// Updates the queue and board numbers at once, then lets the picture catch up: the tile flies for
// 0.2 s, and the board tile shows the sum when it lands. With a 2 on the board and a 1 in front of
// the queue, m_maps holds 3 from the start.
void G00103::PlaceOn(int cell) {
  // The callbacks run later, when NextStage may already have advanced m_step, so they keep the
  // step of this placement.
  const int step = m_step;
  const int number = m_lifes[0];
  // Zero marks an empty slot. With three slots, 1, -2, 0 becomes -2, 0, 0, so the front number has
  // to be read before the shift.
  for (int s = 0; s + 1 < kSlotCount; ++s) m_lifes[s] = m_lifes[s + 1];
  m_lifes[kSlotCount - 1] = 0;
  m_maps[cell] += number;

  // After the shift no slot refers to this tile; the sequence below keeps it and destroys its node
  // at the end.
  G00105* flying = bloodList[0];
  for (int s = 0; s + 1 < kSlotCount; ++s) bloodList[s] = bloodList[s + 1];
  bloodList[kSlotCount - 1] = nullptr;
  // Has to follow the shift of bloodList, or the placed tile would be sent back to slot 0.
  ShiftQueue();

  if (!m_blocks[cell]) {
    // The script always places on a tile; should one be missing, the cell still shows its value.
    if (G00101* block = CreateBlock(m_maps[cell], cell, CellPosition(cell))) ListenToTaps(block);
  }
  engine::Node* fly = flying ? flying->node() : nullptr;
  engine::SequenceRef seq = engine::Tweens::Sequence();
  if (fly && m_blocks[cell]) {
    Tweens().Kill(fly);
    fly->SetParent(node(), true);
    // A world-space move, because the flying tile and the board tile can have different parents.
    seq.Append(engine::DOMove(fly, m_blocks[cell]->node()->worldPosition(), kFlySeconds));
    seq.Insert(kFlySeconds, engine::DOScale(fly, kLandScale, kLandGrowSeconds));
  } else {
    // Keeps the landing callback at 0.2 s even when there is nothing to fly.
    seq.AppendInterval(kFlySeconds);
  }
  seq.InsertCallback(kFlySeconds, [this, cell, step, flying] {
    G00101* target = m_blocks[cell];
    if (target) target->setNum(m_maps[cell]);
    // The colour is read after setNum, so the fading tile takes the one the board tile has with
    // its new sum.
    if (flying) flying->FadeOut(target ? target->GetCurrentColor() : flying->GetCurrentColor());
    if (MergesAt(step)) Merge();
  });
  seq.AppendCallback([this, step, fly] {
    if (fly) fly->Destroy();
    // Step 4 has no new stage: m_step stays 4 and the player drops the next tile. Step 2 goes on
    // to NextStage from here, while merging steps get there through Merge; calling it for them too
    // would advance the step twice.
    if (step == 4) {
      SetTip(kTipCompleteRow);
      PlayFingerMoveAni(ExpectedCell(step));
      m_isPuase = false;
    } else if (step == 2) {
      NextStage();
    }
  });
  seq.SetTarget(this);
}

// Moves the remaining tiles to their new slots. Dragging is enabled on each of them, but the drag
// handlers accept only the tile in slot 0.
void G00103::ShiftQueue() {
  for (int s = 0; s < kSlotCount; ++s) {
    G00105* tile = bloodList[s];
    if (!tile) continue;
    engine::Node* n = tile->node();
    Tweens().Kill(n);
    tile->SetIndex(s);
    engine::DOLocalMove(n, SlotPosition(s), kShiftSeconds);
    engine::DOScale(n, SlotScale(s), kShiftSeconds);
    tile->SetDisableDrag(false);
  }
}

// ---- merges and stages

void G00103::Merge() {
  // At step 5 the row collapses to the right, one tile after the other; later merges collapse
  // both outer tiles into the middle at once.
  const bool toRight = m_step == 5;
  const int target = toRight ? 2 : 1;
  engine::SequenceRef seq = engine::Tweens::Sequence();
  // Empties the cell at once, while the node is still sliding, and destroys the node on arrival. A
  // missing tile adds nothing to the sequence.
  auto slide = [&](int from, int to, float at) {
    G00101* block = m_blocks[from];
    m_blocks[from] = nullptr;
    if (!block) return;
    engine::Node* n = block->node();
    seq.Insert(at, engine::DOLocalMove(n, CellPosition(to), kSlideSeconds));
    seq.InsertCallback(at + kSlideSeconds, [n] { n->Destroy(); });
  };
  float end = kSlideSeconds;
  // Tile 0 slides onto cell 1 from 0 to 0.3 s, then tile 1 slides onto cell 2 until 0.6 s. The
  // result is shown only after the last slide.
  if (toRight) {
    slide(0, 1, 0);
    slide(1, 2, kSlideSeconds);
    end = 2 * kSlideSeconds;
  } else {
    slide(0, 1, 0);
    slide(2, 1, 0);
  }
  // The surviving cell grows by 1 and the others become 0: a row of 3, 3, 3 merged to the right
  // ends as 0, 0, 4. The merge also queues a new number, -2 after step 5 and 1 after later merges.
  seq.InsertCallback(end, [this, target, toRight] {
    for (int i = 0; i < kCellCount; ++i)
      if (i != target) m_maps[i] = 0;
    m_maps[target] += 1;
    if (G00101* block = m_blocks[target]) block->setNum(m_maps[target]);
    AddLife(toRight ? -2 : 1);
    NextStage();
  });
  seq.SetTarget(this);
}

// Fills the first empty slot and does nothing when the queue is full. The number is stored even if
// no tile could be made for it.
void G00103::AddLife(int number) {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (m_lifes[slot] != 0) continue;
    m_lifes[slot] = number;
    G00105* life = CreateLife(number, slot);
    bloodList[slot] = life;
    if (!life) return;
    life->node()->SetLocalScale(1);
    engine::DOScale(life->node(), SlotScale(slot), kNewLifeSeconds);
    // A tile in a later slot becomes draggable when ShiftQueue moves it up.
    if (slot == 0) life->SetDisableDrag(false);
    return;
  }
}

void G00103::NextStage() {
  m_step += 1;
  const int row = StageRow(m_step);
  engine::SequenceRef seq = engine::Tweens::Sequence();
  if (row >= 0) {
    for (int i = 0; i < kCellCount; ++i) {
      const int number = m_nextMap[static_cast<size_t>(row)][static_cast<size_t>(i)];
      // A zero leaves the cell as it is, so a tile left by a merge survives into the next stage.
      if (number == 0) continue;
      if (m_blocks[i]) m_blocks[i]->node()->Destroy();
      m_blocks[i] = nullptr;
      m_maps[i] = number;
      G00101* block = CreateBlock(number, i, SpawnPosition(i));
      if (!block) continue;
      ListenToTaps(block);
      seq.Insert(0, engine::DOLocalMove(block->node(), CellPosition(i), kFallSeconds));
    }
  }
  seq.InsertCallback(kFallSeconds, [this] { AfterStage(); });
  seq.SetTarget(this);
}

void G00103::AfterStage() {
  switch (m_step) {
    case 3:
      SetTip(kTipLeftTile);
      PlayFingerMoveAni(ExpectedCell(m_step));
      m_isPuase = false;
      break;
    case 6:
      SetTip(kTipBiggerNumber);
      PlayFingerBobAni();
      m_isPuase = false;
      break;
    case 8:
      SetMaskText(kTipNegative);
      PlayFingerBobAni();
      m_isPuase = false;
      break;
    case 10:
      SetMaskText(kTipBiggerMinus);
      PlayFingerBobAni();
      m_isPuase = false;
      break;
    // The move lock is not released here, so no further move can start during the 0.5 s before
    // ShowConfirm.
    case kLastStep:
      engine::Tweens::Sequence()
          .AppendInterval(kConfirmDelay)
          .AppendCallback([this] { ShowConfirm(); })
          .SetTarget(this);
      break;
    default:
      break;
  }
}

// ---- the finger

void G00103::OnTouchScreen() {
  // Only the first touch starts the lesson; later ones find m_step above 0.
  if (m_step != 0) return;
  m_step = 1;
  PlayFingerMoveAni(ExpectedCell(m_step));
  if (bloodList[0]) bloodList[0]->SetDisableDrag(false);
}

// Converts to the space of the finger's parent, which the finger's local moves use. The finger
// must exist; callers check that first.
engine::Vec2 G00103::FingerPoint(const engine::Node* target) const {
  const engine::Node* space = m_img_finger->parent();
  return space->WorldToLocal(target->worldPosition());
}

void G00103::StopFinger() {
  if (!m_img_finger) return;
  // The kill comes before hiding, because the move loop switches the finger on again at each
  // start.
  Tweens().Kill(m_img_finger);
  m_img_finger->SetActive(false);
}

void G00103::PlayFingerMoveAni(int k) {
  if (!m_img_finger) return;
  Tweens().Kill(m_img_finger);
  if (k < 0 || k >= kCellCount || !m_blocks[k] || !bloodList[0]) {
    m_img_finger->SetActive(false);
    return;
  }
  // Both ends are read once and do not follow the tiles, so this should be called when they are at
  // rest.
  const engine::Vec2 end = FingerPoint(m_blocks[k]->node()) + m_fingerRect2;
  const engine::Vec2 start = FingerPoint(bloodList[0]->node()) + m_fingerRect2;
  m_img_finger->SetLocalPosition(start);
  m_img_finger->SetActive(true);
  // Each round takes 1.5 s: back to the start, 1 s of travel, then a 0.5 s rest on the target.
  engine::Tweens::Sequence()
      .AppendCallback([this, start] {
        m_img_finger->SetLocalPosition(start);
        m_img_finger->SetActive(true);
      })
      .Append(engine::DOLocalMove(m_img_finger, end, kFingerMoveSeconds))
      .AppendInterval(kFingerRestSeconds)
      .SetLoops(-1)
      .SetTarget(m_img_finger);
}

void G00103::PlayFingerBobAni() {
  if (!m_img_finger) return;
  Tweens().Kill(m_img_finger);
  if (!m_blocks[1]) {
    m_img_finger->SetActive(false);
    return;
  }
  const engine::Vec2 rest = FingerPoint(m_blocks[1]->node()) + m_fingerRect2;
  m_img_finger->SetLocalPosition(rest);
  m_img_finger->SetActive(true);
  // Goes 10 units down and back in 1 s, ending where it began so the loop repeats without a jump.
  engine::Tweens::Sequence()
      .Append(engine::DOLocalMove(m_img_finger, rest - engine::Vec2{0, kFingerBob}, kFingerBobSeconds))
      .Append(engine::DOLocalMove(m_img_finger, rest, kFingerBobSeconds))
      .SetLoops(-1)
      .SetTarget(m_img_finger);
}

}  // namespace trio
