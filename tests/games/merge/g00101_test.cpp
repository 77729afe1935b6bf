// Board tiles of the number-merge game: number, colour and frame, the signed text, the tap
// rules, the moves and fades, the floating score, and the model's pool that recycles them.
#include "games/merge/g00101.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "games/merge/m001.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "tests/games/merge/tile_world.h"

namespace trio::testing {
namespace {

class G00101Test : public TileWorld {
 protected:
  G00101* MakeTile(int number, int idx = 0) { return Make<G00101>("Prefabs/G00101", number, idx); }
  // A model at rest with a full queue that records the tiles it is told were tapped.
  M001& Model() {
    // The model is built on first use, so a test that never calls this runs its tiles without any
    // model.
    if (!model_) {
      model_ = std::make_unique<M001>();
      // The queue must not be empty and nothing may be pending, or the tiles would ignore taps.
      model_->bloodList = {1, 1, 1, 1, 1};
      model_->DoClickBlock = [this](G00101* tile) { tapped.push_back(tile); };
    }
    return *model_;
  }
  // The model goes while the fixture still stands, because its DoClickBlock handler writes to
  // tapped.
  void TearDown() override { model_.reset(); }

  std::unique_ptr<M001> model_;
  std::vector<G00101*> tapped;
};

TEST_F(G00101Test, FrameFollowsTheMultipleOfFive) {
  G00101* tile = MakeTile(1);
  ASSERT_NE(tile, nullptr);
  struct Case {
    int number;
    int frame;  // -1: no frame
  };
  // Of the multiples of five, 10, 15 and 20 have a frame of their own, 5 has none, and the other
  // cases, 0 and -5 included, share frame 3. Numbers such as 7 and 12 get none.
  for (const Case c : {Case{5, -1}, Case{10, 0}, Case{15, 1}, Case{20, 2}, Case{25, 3}, Case{30, 3},
                       Case{0, 3}, Case{-5, 3}, Case{7, -1}, Case{12, -1}}) {
    SCOPED_TRACE(c.number);
    tile->setNum(25);  // a frame shown before must not linger
    tile->setNum(c.number);
    EXPECT_EQ(G00101::FrameIndex(c.number), c.frame);
    EXPECT_EQ(tile->img_mask->node()->activeSelf(), c.frame >= 0);
    // Without a frame the index is -1 and must not reach boxSprite.
    if (c.frame >= 0) {
      EXPECT_EQ(tile->img_mask->picture(), tile->boxSprite[static_cast<size_t>(c.frame)]);
      EXPECT_EQ(tile->img_mask->color(), tile->img_block->color());
    }
    EXPECT_EQ(tile->txt_number->text(), std::to_string(c.number));
  }
}

TEST_F(G00101Test, ColourRepeatsEveryTwentyNumbers) {
  G00101* tile = MakeTile(1);
  ASSERT_NE(tile, nullptr);
  // Indices up to 19 are used below, so a shorter ramp has to stop the test here.
  ASSERT_GE(tile->colors.size(), 20u);
  struct Case {
    int number;
    int index;
  };
  // From 0 upwards the index is the remainder by 20, so 45 gives 5. The negative cases fit the
  // distance from -10: -3 gives 7, -10 gives 0 and -11 gives 1.
  for (const Case c : {Case{-3, 7}, Case{21, 1}, Case{0, 0}, Case{19, 19}, Case{20, 0}, Case{-10, 0},
                       Case{-11, 1}, Case{-1, 9}, Case{45, 5}}) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(G00101::ColorIndex(c.number), c.index);
    tile->setNum(c.number);
    EXPECT_EQ(tile->GetCurrentColor(), tile->colors[static_cast<size_t>(c.index)]);
  }
  // The ramp never repeats a colour, so every number of a cycle reads differently.
  for (size_t i = 0; i < 20; ++i)
    for (size_t j = i + 1; j < 20; ++j) EXPECT_NE(tile->colors[i], tile->colors[j]) << i << " " << j;
}

TEST_F(G00101Test, SymbolShowsTheSignAndTheAmount) {
  G00101* tile = MakeTile(1);
  ASSERT_NE(tile, nullptr);
  // Zero counts with the negatives and shows a minus; a plus appears only above zero.
  for (const auto& [number, text] : {std::pair{0, "-0"}, std::pair{-2, "-2"}, std::pair{3, "+3"}}) {
    tile->setNum(number);
    // Comes after setNum, which writes the bare number into the same text.
    tile->ShowSymbol();
    EXPECT_EQ(tile->txt_number->text(), text);
  }
}

TEST_F(G00101Test, InitPlacesTheTileOnItsCellVisibleAndWhole) {
  G00101* tile = MakeTile(4, 3);
  ASSERT_NE(tile, nullptr);
  // Fade and delete animation run to their end first, leaving the tile transparent, shrunk to
  // nothing and without its number. Init has to undo all of that, as a reused tile may come back
  // in this state.
  tile->FadeOut();
  tile->DoDeleteAni();
  Wait(1.0f);
  tile->Init(6, 13);  // row 2, column 3
  EXPECT_EQ(tile->Index(), 13);
  EXPECT_EQ(tile->Number(), 6);
  // Five cells to a row, 120 apart, with the middle cell 12 at the origin: column 3 gives x = (3 -
  // 2) * 120 = 120 and row 2 gives y = 0.
  EXPECT_EQ(tile->node()->localPosition(), (engine::Vec2{120, 0}));
  EXPECT_EQ(tile->node()->localScale(), (engine::Vec2{1, 1}));
  EXPECT_FLOAT_EQ(tile->img_block->alpha(), 1);
  EXPECT_FLOAT_EQ(tile->txt_number->alpha(), 1);
  EXPECT_TRUE(tile->txt_number->node()->activeSelf());
  EXPECT_EQ(G00101::CellPosition(0), (engine::Vec2{-240, -240}));
  // The two-argument form takes row and column, so this is the cell with index 20.
  EXPECT_EQ(G00101::CellPosition(4, 0), (engine::Vec2{-240, 240}));
  EXPECT_EQ(G00101::CellPosition(24), (engine::Vec2{240, 240}));
}

TEST_F(G00101Test, TapReportsTheTileOnceWithAClick) {
  Model();
  G00101* tile = MakeTile(3, 12);
  ASSERT_NE(tile, nullptr);
  tile->Init(3, 12);  // set up twice, still one handler
  // Clears earlier sounds so that the count below belongs to this tap alone.
  Audio().ClearOneShots();
  Tap(*tile->node());
  ASSERT_EQ(tapped.size(), 1u);
  EXPECT_EQ(tapped[0], tile);
  ASSERT_EQ(Audio().oneShots().size(), 1u);
  EXPECT_EQ(Audio().oneShots().back(), "sounds/click_1");
}

TEST_F(G00101Test, TapWhileTheModelIsBusyDoesNothingSilently) {
  struct Case {
    const char* why;
    bool playing;
    int heart;
    M001::Queue queue;
  };
  // Each case blocks the tap through one condition and leaves the other two open, so a lost check
  // shows up in its own case. A heart index of -1 means that none is pending.
  for (const Case& c :
       {Case{"resolving", true, -1, {1, 1, 1, 1, 1}}, Case{"heart pending", false, 7, {1, 1, 1, 1, 1}},
        Case{"queue empty", false, -1, {0, 0, 0, 0, 0}}}) {
    SCOPED_TRACE(c.why);
    M001& model = Model();
    model.isPlaying = c.playing;
    model.m_heartIndex = c.heart;
    model.bloodList = c.queue;
    G00101* tile = MakeTile(2, 6);
    ASSERT_NE(tile, nullptr);
    Audio().ClearOneShots();
    Tap(*tile->node());
    // The direct call goes past the button, so the tile's own check must hold as well.
    tile->OnClick();
    EXPECT_TRUE(tapped.empty());
    EXPECT_TRUE(Audio().oneShots().empty());
    tile->node()->Destroy();
    // The next case gets a new model with default state from Model(), and after the last case none
    // is left for the part below.
    model_.reset();
  }
  // No model at all: a tile in a dialog or the lesson.
  G00101* tile = MakeTile(2, 6);
  ASSERT_NE(tile, nullptr);
  Audio().ClearOneShots();
  Tap(*tile->node());
  EXPECT_TRUE(Audio().oneShots().empty());
}

TEST_F(G00101Test, RemoveClickLeavesTheTileDeaf) {
  Model();
  G00101* tile = MakeTile(2, 6);
  ASSERT_NE(tile, nullptr);
  // Takes the handler off the button itself, which the count of 0 shows; the tile is not merely
  // ignoring the tap.
  tile->RemoveClick();
  EXPECT_EQ(tile->button()->clickHandlerCount(), 0u);
  Tap(*tile->node());
  EXPECT_TRUE(tapped.empty());
  tile->Init(2, 6);  // and set up again it hears once more
  Tap(*tile->node());
  EXPECT_EQ(tapped.size(), 1u);
}

TEST_F(G00101Test, MovesReachTheirCellsOnTime) {
  G00101* tile = MakeTile(2, 0);
  ASSERT_NE(tile, nullptr);
  tile->Move(7);
  // The two waits bracket the move: still under way at 0.15 s, exactly on its cell by 0.35 s.
  Wait(0.15f);
  EXPECT_NE(tile->node()->localPosition(), G00101::CellPosition(7));
  Wait(0.2f);
  EXPECT_EQ(tile->node()->localPosition(), G00101::CellPosition(7));
}

TEST_F(G00101Test, DelayedMoveEndsInThePool) {
  M001& model = Model();
  // Made by the model and not by MakeTile, since the tile is to end in that model's pool.
  G00101* tile = model.CreateBlock(2, 0, &Board());
  ASSERT_NE(tile, nullptr);
  tile->DelayMove(3, 0.5f);
  // Just short of the 0.5 s delay nothing has moved; by 0.65 s the tile has arrived, is switched
  // off and lies in the pool.
  Wait(0.45f);
  EXPECT_EQ(tile->node()->localPosition(), G00101::CellPosition(0));
  Wait(0.2f);
  EXPECT_EQ(tile->node()->localPosition(), G00101::CellPosition(3));
  EXPECT_FALSE(tile->node()->activeSelf());
  ASSERT_EQ(model.m_blockPool.size(), 1u);
  EXPECT_EQ(model.m_blockPool.front(), tile);
}

TEST_F(G00101Test, DelayedMoveWithoutAModelOnlyMoves) {
  G00101* tile = MakeTile(2, 0);
  ASSERT_NE(tile, nullptr);
  // With no model there is no pool to go to, so the tile stays active on its new cell.
  tile->DelayMove(3, 0.1f);
  Wait(0.3f);
  EXPECT_EQ(tile->node()->localPosition(), G00101::CellPosition(3));
  EXPECT_TRUE(tile->node()->activeSelf());
}

TEST_F(G00101Test, FadeOutHidesTheNumberAndStopFadeFreezesIt) {
  G00101* tile = MakeTile(8, 4);
  ASSERT_NE(tile, nullptr);
  tile->FadeOut();
  // The number's node is switched off at once, while the block takes its time to fade.
  EXPECT_FALSE(tile->txt_number->node()->activeSelf());
  Wait(0.4f);
  const float halfway = tile->img_block->alpha();
  EXPECT_GT(halfway, 0.0f);
  EXPECT_LT(halfway, 1.0f);
  // Stopping keeps the alpha reached so far and does not jump to either end; the long wait would
  // expose a fade that still runs.
  tile->StopFade();
  Wait(0.6f);
  EXPECT_FLOAT_EQ(tile->img_block->alpha(), halfway);

  // The first tile is frozen halfway, so a second one shows the fade running to its end within
  // 0.85 s.
  G00101* other = MakeTile(8, 5);
  ASSERT_NE(other, nullptr);
  other->FadeOut();
  Wait(0.85f);
  EXPECT_FLOAT_EQ(other->img_block->alpha(), 0);
  // The hidden text fades along with the block, so Init has to restore its alpha as well as its
  // node.
  EXPECT_FLOAT_EQ(other->txt_number->alpha(), 0);
}

TEST_F(G00101Test, DeleteAnimationTurnsAndShrinksAway) {
  G00101* tile = MakeTile(8, 4);
  ASSERT_NE(tile, nullptr);
  engine::TweenRef ani = tile->DoDeleteAni();
  Wait(0.25f);
  EXPECT_TRUE(ani.IsActive());
  Wait(0.3f);
  EXPECT_FALSE(ani.IsActive());
  EXPECT_EQ(tile->node()->localScale(), (engine::Vec2{0, 0}));
  // The angle is kept as a full turn of -360 and is not folded back to 0.
  EXPECT_FLOAT_EQ(tile->node()->rotation(), -360);
}

// The score pops over its tile and is gone before a tile falling into that cell lands (0.2 s of
// merge step and a 0.3 s fall), so it never covers the new number.
TEST_F(G00101Test, FloatingScoreRisesOutOfItsCellAndGoesBeforeAFallLands) {
  G00101* tile = MakeTile(4, 12);
  ASSERT_NE(tile, nullptr);
  // The score hangs on the board's parent and not on the tile, so it can rise out of the cell. As
  // the newest child it is found at the old child count.
  engine::Node& screen = *Board().parent();
  const size_t before = screen.ChildCount();
  tile->ShowScore();
  ASSERT_EQ(screen.ChildCount(), before + 1);
  engine::Node* score = screen.Child(before);
  EXPECT_EQ(score->worldPosition(), tile->node()->worldPosition());
  EXPECT_EQ(score->localScale(), (engine::Vec2{0.5f, 0.5f}));
  auto* text = score->Find("txt")->GetComponent<engine::Text>();
  EXPECT_EQ(text->text(), "+40");
  Wait(0.15f);
  // At 0.15 s the score has grown from 0.5 to about 1.2 and is still nearly opaque.
  EXPECT_NEAR(score->localScale().x, 1.2f, 0.02f);
  EXPECT_GT(text->color().a, 0.9f);
  Wait(0.25f);
  // The score must still exist at 0.4 s, because its position and colour are read next.
  ASSERT_EQ(screen.ChildCount(), before + 1);
  EXPECT_GT(score->worldPosition().y, tile->node()->worldPosition().y + 30);
  EXPECT_LT(text->color().a, 0.25f);
  Wait(0.1f);  // 0.5 s: the earliest landing of a tile falling into the cell
  EXPECT_EQ(screen.ChildCount(), before);
}

// A tile shows whatever number it is given; its floating score is ten times that, however large.
TEST_F(G00101Test, FloatingScoreOfTheLargestNumbersDoesNotWrap) {
  G00101* tile = MakeTile(1, 12);
  ASSERT_NE(tile, nullptr);
  engine::Node& screen = *Board().parent();
  struct Case {
    int number;
    const char* text;
  };
  // 214748365 is the smallest number whose tenfold, 2147483650, exceeds the 32-bit maximum of
  // 2147483647; the second case is that maximum itself.
  for (const Case c : {Case{214748365, "+2147483650"}, Case{2147483647, "+21474836470"}}) {
    SCOPED_TRACE(c.number);
    tile->setNum(c.number);
    // Taken anew for each case, because no time passes and the score of the case before is still
    // on the screen.
    const size_t before = screen.ChildCount();
    tile->ShowScore();
    ASSERT_EQ(screen.ChildCount(), before + 1);
    EXPECT_EQ(screen.Child(before)->Find("txt")->GetComponent<engine::Text>()->text(), c.text);
  }
}

class M001PoolTest : public G00101Test {};

TEST_F(M001PoolTest, AFreedTileComesBackOnceAndFresh) {
  M001& model = Model();
  G00101* first = model.CreateBlock(3, 8, &Board());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->node()->parent(), &Board());
  EXPECT_EQ(first->Number(), 3);
  EXPECT_EQ(first->node()->localPosition(), G00101::CellPosition(8));
  first->FadeOut();
  Wait(0.3f);
  model.FreeBlock(first);
  // A second entry in the pool would let two later calls of CreateBlock hand out the same tile for
  // two cells.
  model.FreeBlock(first);  // never twice
  EXPECT_FALSE(first->node()->activeSelf());
  EXPECT_EQ(model.m_blockPool.size(), 1u);
  EXPECT_EQ(first->button()->clickHandlerCount(), 0u);
  const float frozen = first->img_block->alpha();
  Wait(0.6f);
  EXPECT_FLOAT_EQ(first->img_block->alpha(), frozen);  // its fade stopped with it

  engine::Node* other = Board().CreateChild("other");
  // Number, index and parent all differ from the first use, so any value left over from it would
  // show.
  G00101* again = model.CreateBlock(11, 20, other);
  EXPECT_EQ(again, first);
  EXPECT_TRUE(model.m_blockPool.empty());
  EXPECT_TRUE(again->node()->activeSelf());
  EXPECT_EQ(again->node()->parent(), other);
  EXPECT_EQ(again->Number(), 11);
  EXPECT_EQ(again->Index(), 20);
  EXPECT_EQ(again->node()->localPosition(), G00101::CellPosition(20));
  EXPECT_FLOAT_EQ(again->img_block->alpha(), 1);
  // One handler again: freeing took the old one off and setting up added a single new one.
  EXPECT_EQ(again->button()->clickHandlerCount(), 1u);

  // The pool is empty by now, so a new tile has to be made.
  G00101* fresh = model.CreateBlock(1, 0, &Board());
  EXPECT_NE(fresh, first);
}

TEST_F(M001PoolTest, TilesDestroyedWithTheirScreenLeaveThePool) {
  M001& model = Model();
  engine::Node* screen = Board().CreateChild("screen");
  G00101* a = model.CreateBlock(1, 0, screen);
  G00101* b = model.CreateBlock(2, 1, screen);
  model.FreeBlock(a);
  model.FreeBlock(b);
  ASSERT_EQ(model.m_blockPool.size(), 2u);
  // Both tiles lie in the pool while still being children of this screen, so they are destroyed
  // along with it.
  screen->Destroy();
  // Until the frame ends the doomed tiles are still there, but never handed out again.
  G00101* made = model.CreateBlock(5, 3, &Board());
  EXPECT_NE(made, a);
  EXPECT_NE(made, b);
  // The end of the frame really removes the tiles, and they leave the pool with it; otherwise it
  // would keep dangling pointers.
  Frame();
  EXPECT_TRUE(model.m_blockPool.empty());
  // A tile on a living parent still goes through the pool, so clearing out the doomed ones did not
  // break reuse.
  model.FreeBlock(made);
  EXPECT_EQ(model.CreateBlock(6, 4, &Board()), made);
}

TEST_F(M001PoolTest, ATileOutlivingItsModelStaysHarmless) {
  G00101* tile = Model().CreateBlock(1, 0, &Board());
  ASSERT_NE(tile, nullptr);
  Model().FreeBlock(tile);
  // The model goes first while its pool still holds the tile. Destroying the tile afterwards must
  // therefore cope with GetInstance() being null.
  model_.reset();
  EXPECT_EQ(M001::GetInstance(), nullptr);
  tile->node()->Destroy();
  Frame();
  M001& next = Model();
  // A new model starts with its own empty pool and takes over nothing from the one before.
  EXPECT_TRUE(next.m_blockPool.empty());
  EXPECT_NE(next.CreateBlock(2, 1, &Board()), nullptr);
}

}  // namespace
}  // namespace trio::testing
