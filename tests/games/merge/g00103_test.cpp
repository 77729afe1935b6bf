// The number-merge lesson played like a player plays it: the whole script by drags through to
// the closing confirmation, drops that miss, taps on the tiles that react, skipping at any point
// and the back key.
#include "games/merge/g00103.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "games/merge/lesson_world.h"

namespace trio {
namespace {

using testing_support::LessonWorld;
using Cells = std::vector<int>;

// One waiting step of the script: where the number must go and what the board, the queue and
// the texts show once the lesson waits again.
struct Stage {
  int step;
  int cell;
  Cells cellsAfter;
  Cells queueAfter;
  const char* tip;   // the speech bubble's text id afterwards
  const char* mask;  // the overlay's text id afterwards, or null while it stays hidden
};

const Stage kScript[] = {
    {1, 1, {1, 2, 1}, {1, 1, 2, -1, 0}, "TXT_NO_50045", nullptr},
    {3, 0, {2, 2, 1}, {1, 2, -1, 0, 0}, "TXT_NO_50046", nullptr},
    {4, 2, {3, 1, 3}, {2, -1, -2, 0, 0}, "TXT_NO_50047", nullptr},
    {6, 1, {3, 4, 3}, {-1, -2, 1, 0, 0}, "TXT_NO_50047", "TXT_NO_50049"},
    {8, 1, {2, 4, 2}, {-2, 1, 1, 0, 0}, "TXT_NO_50047", "TXT_NO_50050"},
    {10, 1, {2, 3, 2}, {1, 1, 1, 0, 0}, "TXT_NO_50047", "TXT_NO_50050"},
};

class G00103Test : public LessonWorld {
 protected:
  // Plays the first `count` waiting steps of the script by drags.
  void Play(size_t count) {
    for (size_t i = 0; i < count; ++i) {
      ASSERT_EQ(lesson_->Step(), kScript[i].step);
      DragLifeToCell(kScript[i].cell);
      WaitForInput();
    }
  }
  void ExpectStage(const Stage& s) {
    EXPECT_EQ(Cells(lesson_->Maps().begin(), lesson_->Maps().end()), s.cellsAfter);
    EXPECT_EQ(ShownCells(), s.cellsAfter);
    EXPECT_EQ(TilesOnBoard(), 3);
    EXPECT_EQ(Cells(lesson_->Lifes().begin(), lesson_->Lifes().end()), s.queueAfter);
    EXPECT_EQ(ShownQueue(), s.queueAfter);
    for (int cell = 0; cell < G00103::kCellCount; ++cell)
      EXPECT_EQ(Cell(cell)->localPosition(), G00103::CellPosition(cell)) << "cell " << cell;
    for (int slot = 0; slot < G00103::kSlotCount; ++slot) {
      if (!lesson_->bloodList[static_cast<size_t>(slot)]) continue;
      EXPECT_EQ(Slot(slot)->parent(), lesson_->bloodBox);
      EXPECT_EQ(Slot(slot)->localPosition(),
                lesson_->bloodPosList[static_cast<size_t>(slot)]->localPosition());
    }
    EXPECT_EQ(TipId(), s.tip);
    EXPECT_EQ(lesson_->m_mask->activeSelf(), s.mask != nullptr);
    if (s.mask) {
      EXPECT_EQ(MaskTextId(), s.mask);
    }
  }
  // The finger is shown, and over a second it gets to the expected tile (plus its offset).
  void ExpectFingerTowards(int cell) {
    engine::Node* finger = lesson_->m_img_finger;
    ASSERT_TRUE(finger->activeSelf());
    const engine::Vec2 target = World(Cell(cell)) + lesson_->m_fingerRect2;
    float nearest = 1e9f;
    for (int i = 0; i < 90; ++i) {
      Frame();
      nearest = std::min(nearest, engine::Distance(World(finger), target));
    }
    EXPECT_LT(nearest, 2.0f);
  }
};

TEST_F(G00103Test, TheWholeScriptPlayedByDragsEndsInTheConfirmationThatStartsTheGame) {
  Open();
  Frame();
  // The entrance: the board and the queue slide in, input waits for them.
  EXPECT_EQ(lesson_->Step(), 0);
  EXPECT_TRUE(lesson_->IsPaused());
  EXPECT_EQ(ShownCells(), (Cells{0, 1, 0}));
  EXPECT_EQ(ShownQueue(), (Cells{1, 1, 1, 2, -1}));
  EXPECT_EQ(TipId(), "TXT_NO_50043");
  EXPECT_FALSE(lesson_->m_img_finger->activeSelf());
  Frame(29);
  EXPECT_NE(World(lesson_->gameBox).x, 320.0f);
  Wait(0.6f);
  EXPECT_EQ(lesson_->Step(), 1);
  EXPECT_FALSE(lesson_->IsPaused());
  EXPECT_FLOAT_EQ(World(lesson_->gameBox).x, 320.0f);
  EXPECT_FLOAT_EQ(World(lesson_->bloodBox).x, 320.0f);
  ExpectFingerTowards(1);

  for (const Stage& s : kScript) {
    SCOPED_TRACE("step " + std::to_string(s.step));
    ASSERT_EQ(lesson_->Step(), s.step);
    DragLifeToCell(s.cell);
    EXPECT_TRUE(lesson_->IsPaused());
    EXPECT_FALSE(lesson_->m_img_finger->activeSelf());
    if (s.step == 10) {
      Wait(1);  // the last stage waits for the confirmation instead
      break;
    }
    WaitForInput();
    EXPECT_FALSE(lesson_->IsPaused());
    ExpectStage(s);
  }
  EXPECT_EQ(lesson_->Step(), G00103::kLastStep);
  ExpectStage(kScript[5]);
  EXPECT_EQ(TopConfirm(), nullptr) << "the confirmation waits half a second";
  Wait(0.4f);
  Confirm* confirm = TopConfirm();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->m_txt_content->textId(), "TXT_NO_60074");
  EXPECT_TRUE(pages_.empty());
  EXPECT_EQ(GuideFlag(), 0);

  Wait(0.5f);
  Tap(confirm->m_btn_confirm);
  EXPECT_EQ(GuideFlag(), 1);
  EXPECT_EQ(pages_, (std::vector<std::pair<std::string, int>>{{"Game01", 0}}));
  EXPECT_EQ(Lesson(), nullptr);
  EXPECT_FALSE(DialogManager::GetInstance()->IsShow());
}

TEST_F(G00103Test, ADropOnAnotherCellOrOffTheBoardReturnsTheTileAndShowsTheWayAgain) {
  struct Miss {
    const char* name;
    size_t played;        // script steps played first
    engine::Vec2 offset;  // where the tile is let go, from the board's centre
  };
  const Miss misses[] = {
      {"step 1, on the left cell", 0, {-120, 0}}, {"step 1, above the board", 0, {0, 300}},
      {"step 1, beside the board", 0, {-250, 0}}, {"step 1, exactly on the board's right edge", 0, {180, 0}},
      {"step 3, on the middle cell", 1, {0, 0}},  {"step 4, on the left cell", 2, {-120, 0}},
      {"step 6, below the board", 3, {0, -260}},
  };
  for (const Miss& m : misses) {
    SCOPED_TRACE(m.name);
    if (Lesson()) {
      Lesson()->node()->Destroy();
      Frame();
    }
    OpenWaiting();
    Play(m.played);
    const int step = lesson_->Step();
    const int expected = G00103::ExpectedCell(step);
    const Cells before(lesson_->Maps().begin(), lesson_->Maps().end());
    engine::Node* tile = Slot(0);

    DragLifeTo(World(lesson_->gameBox) + m.offset);
    Wait(0.15f);
    EXPECT_EQ(lesson_->Step(), step);
    EXPECT_FALSE(lesson_->IsPaused());
    EXPECT_EQ(Cells(lesson_->Maps().begin(), lesson_->Maps().end()), before);
    EXPECT_EQ(Slot(0), tile);
    EXPECT_EQ(tile->parent(), lesson_->bloodBox);
    EXPECT_EQ(tile->localPosition(), lesson_->bloodPosList[0]->localPosition());
    EXPECT_FLOAT_EQ(tile->localScale().x, lesson_->bloodPosList[0]->localScale().x);
    ExpectFingerTowards(expected);

    // The same tile can then be placed where it belongs.
    DragLifeToCell(expected);
    EXPECT_EQ(lesson_->Step(), step + 1);
  }
}

TEST_F(G00103Test, ATapOnATileThatReactsMakesTheExpectedMove) {
  OpenWaiting();
  // Step 1: the only tile is the middle one.
  Tap(Cell(1));
  EXPECT_EQ(lesson_->Step(), 2);
  // While the move plays, taps do nothing.
  Tap(Cell(1));
  WaitForInput();
  EXPECT_EQ(lesson_->Step(), 3);
  EXPECT_EQ(ShownCells(), (Cells{1, 2, 1}));
  // Step 3: a tap on the middle tile places on cell 0.
  Tap(Cell(1));
  WaitForInput();
  EXPECT_EQ(ShownCells(), (Cells{2, 2, 1}));
  // Step 4: the left tile fell in later, so it reacts too, and the number goes to cell 2.
  Tap(Cell(0));
  WaitForInput();
  EXPECT_EQ(lesson_->Step(), 6);
  EXPECT_EQ(ShownCells(), (Cells{3, 1, 3}));
  EXPECT_EQ(ShownQueue(), (Cells{2, -1, -2, 0, 0}));
}

TEST_F(G00103Test, OnlyTheFirstQueueTileCanBeDragged) {
  OpenWaiting();
  for (int slot = 1; slot < G00103::kSlotCount; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    engine::Node* tile = Slot(slot);
    const engine::Vec2 rest = tile->localPosition();
    Drag(World(tile), World(Cell(1)) - engine::Vec2{0, 100});
    Wait(0.2f);
    EXPECT_EQ(lesson_->Step(), 1);
    EXPECT_EQ(tile->parent(), lesson_->bloodBox);
    EXPECT_EQ(tile->localPosition(), rest);
  }
  EXPECT_EQ(ShownQueue(), (Cells{1, 1, 1, 2, -1}));
}

TEST_F(G00103Test, APressOnTheQueueWhileAMovePlaysLeavesTheQueueInPlace) {
  OpenWaiting();
  DragLifeToCell(1);
  Frame(3);  // the queue is shifting
  world_.input->PointerDown(World(Slot(0)));
  Frame();
  world_.input->PointerUp(World(Slot(0)));
  WaitForInput();
  for (int slot = 0; slot < 4; ++slot) {
    EXPECT_EQ(Slot(slot)->parent(), lesson_->bloodBox) << slot;
    EXPECT_EQ(Slot(slot)->localPosition(), lesson_->bloodPosList[static_cast<size_t>(slot)]->localPosition());
    EXPECT_FLOAT_EQ(Slot(slot)->localScale().x,
                    lesson_->bloodPosList[static_cast<size_t>(slot)]->localScale().x);
  }
}

TEST_F(G00103Test, SkippingAtAnyPointStoresTheLessonAsDoneAndStartsTheGame) {
  struct Moment {
    const char* name;
    size_t played;  // script steps played before
    float extra;    // then this long into the next move (0: while the lesson waits)
    bool entrance;  // during the entrance, before step 1
  };
  const Moment moments[] = {
      {"during the entrance", 0, 0, true},
      {"at step 1", 0, 0, false},
      {"during the first move", 0, 0.1f, false},
      {"during a merge", 2, 0.4f, false},
      {"at step 8", 4, 0, false},
      {"at step 10", 5, 0, false},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.name);
    world_.store->DeleteAll();
    pages_.clear();
    if (m.entrance) {
      Open();
      Frame(10);
    } else {
      OpenWaiting();
      Play(m.played);
      if (m.extra > 0) {
        DragLifeToCell(G00103::ExpectedCell(lesson_->Step()));
        Wait(m.extra);
      }
    }
    Tap(lesson_->m_btn_skip);
    EXPECT_EQ(GuideFlag(), 1);
    EXPECT_EQ(pages_, (std::vector<std::pair<std::string, int>>{{"Game01", 0}}));
    EXPECT_EQ(Lesson(), nullptr);
    // Nothing of the lesson plays on: no confirmation, no second start.
    Wait(3);
    EXPECT_FALSE(DialogManager::GetInstance()->IsShow());
    EXPECT_EQ(pages_.size(), 1u);
  }
}

TEST_F(G00103Test, TheBackKeyLeavesTheLessonUndoneAndLoadsTheFirstSceneAgain) {
  OpenWaiting();
  Play(2);
  runtime_->SetTimeScale(0.5f);
  PressBack();
  EXPECT_EQ(runtime_->sceneName(), kFirstScene);
  EXPECT_FLOAT_EQ(world_.frame.timeScale, 1.0f);
  EXPECT_FALSE(GuideFlagStored());
  EXPECT_TRUE(pages_.empty());
  Wait(2);
  EXPECT_EQ(runtime_->sceneName(), kFirstScene);
}

TEST_F(G00103Test, TheBackKeyFirstClosesTheConfirmation) {
  OpenWaiting();
  Play(6);
  Wait(1);
  ASSERT_NE(TopConfirm(), nullptr);
  PressBack();
  EXPECT_FALSE(DialogManager::GetInstance()->IsShow());
  EXPECT_EQ(runtime_->sceneName(), kPageScene);
  ASSERT_NE(Lesson(), nullptr);
  EXPECT_EQ(GuideFlag(), 0);
  // The next press is the lesson's own.
  PressBack();
  EXPECT_EQ(runtime_->sceneName(), kFirstScene);
  EXPECT_FALSE(GuideFlagStored());
}

}  // namespace
}  // namespace trio
