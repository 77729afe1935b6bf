// The column-drop tile: colour by exponent (capped at the list), font size by digit count,
// the board geometry, taps only while the game is paused, the score popup, fades, and the
// model's pool that recycles tiles.
#include "games/drop/g00201.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "games/drop/m002.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "tests/games/merge/tile_world.h"

namespace trio::testing {
namespace {

// Tiles come from MakeTile, the model from the first call of Model(). A test that never asks for
// the model runs its tile without one, and each tile a model reports as tapped is appended to
// `clicked`.
class G00201Test : public TileWorld {
 protected:
  G00201* MakeTile(int number, int idx = 0) { return Make<G00201>("Prefabs/G00201", number, idx); }
  M002& Model() {
    // Made on demand, so after a `model_.reset()` the next call builds a fresh model with its own
    // listener. `clicked` is not emptied here; a test that starts over has to clear it itself.
    if (!model_) {
      model_ = std::make_unique<M002>();
      model_->DoClickBlock.Add([this](engine::Node* tile) { clicked.push_back(tile); });
    }
    return *model_;
  }
  // gtest calls this before the fixture's destructor, so the model is gone while the base world
  // still stands.
  void TearDown() override { model_.reset(); }

  std::unique_ptr<M002> model_;
  std::vector<engine::Node*> clicked;
};

TEST_F(G00201Test, ColourEntryFollowsTheExponent) {
  G00201* tile = MakeTile(2);
  ASSERT_NE(tile, nullptr);
  // The highest entry expected below is 10, so with 12 colours no case touches the cap.
  ASSERT_GE(tile->colors.size(), 12u);
  struct Case {
    int number;
    int entry;
  };
  // The entry is the whole part of the base-two logarithm: 64 is 2^6 and gives 6, 3 lies between 2
  // and 4 and gives 1. 0 and 1 are lifted to 1 as well, so no case expects entry 0.
  for (const Case c :
       {Case{2, 1}, Case{64, 6}, Case{1, 1}, Case{0, 1}, Case{3, 1}, Case{4, 2}, Case{1024, 10}}) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(G00201::ColorIndex(c.number, static_cast<int>(tile->colors.size())), c.entry);
    tile->setNum(c.number);
    EXPECT_EQ(tile->GetCurrentColor(), tile->colors[static_cast<size_t>(c.entry)]);
  }
}

TEST_F(G00201Test, AShortColourListCapsAtItsLastEntry) {
  G00201* tile = MakeTile(2);
  ASSERT_NE(tile, nullptr);
  // Eight colours end at index 7. 128 is 2^7 and reaches it by itself, 256 would want 8 and is the
  // first one capped; 64 below still gets its own entry 6.
  tile->colors.resize(8);
  for (int number : {128, 256, 4096, 1 << 20}) {
    SCOPED_TRACE(number);
    EXPECT_EQ(G00201::ColorIndex(number, 8), 7);
    tile->setNum(number);
    EXPECT_EQ(tile->GetCurrentColor(), tile->colors[7]);
  }
  tile->setNum(64);
  EXPECT_EQ(tile->GetCurrentColor(), tile->colors[6]);
}

TEST_F(G00201Test, FontSizeFollowsTheDigitCount) {
  G00201* tile = MakeTile(2);
  ASSERT_NE(tile, nullptr);
  ASSERT_GE(tile->fontSizes.size(), 7u);
  for (const auto& [number, digits] :
       {std::pair{2, 1}, std::pair{64, 2}, std::pair{128, 3}, std::pair{1024, 4}, std::pair{131072, 6}}) {
    tile->setNum(number);
    EXPECT_EQ(tile->txt_number->text(), std::to_string(number));
    // Sizes are indexed by digits minus one: 128 has three digits and takes entry 2, 131072 has
    // six and takes entry 5.
    EXPECT_FLOAT_EQ(tile->txt_number->fontSize(), tile->fontSizes[static_cast<size_t>(digits - 1)]) << number;
  }
}

TEST_F(G00201Test, CellsSpanTheSevenByFiveBoard) {
  // An index is row * 5 + column, with row 0 at the bottom and 110 units between neighbours: 34 is
  // row 6, column 4, and 17 is the exact centre of the board.
  EXPECT_EQ(G00201::CellPosition(0), (engine::Vec2{-220, -330}));
  EXPECT_EQ(G00201::CellPosition(4), (engine::Vec2{220, -330}));
  EXPECT_EQ(G00201::CellPosition(34), (engine::Vec2{220, 330}));
  G00201* tile = MakeTile(8, 17);  // row 3, column 2
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->node()->localPosition(), (engine::Vec2{0, 0}));
  // SetPosition takes a row and a column and acts at once. Move takes a cell index and needs time,
  // hence the wait before its check.
  tile->SetPosition(6, 0);
  EXPECT_EQ(tile->node()->localPosition(), (engine::Vec2{-220, 330}));
  tile->Move(2);
  Wait(0.35f);
  EXPECT_EQ(tile->node()->localPosition(), G00201::CellPosition(2));
}

TEST_F(G00201Test, TapCountsOnlyWhileThePropPauseHolds) {
  struct Case {
    const char* why;
    bool paused;
    bool playing;
    bool counts;
  };
  for (const Case& c : {Case{"paused", true, false, true}, Case{"running", false, false, false},
                        Case{"resolving", true, true, false}}) {
    SCOPED_TRACE(c.why);
    // The model comes before the tile and the flags are set before the tap; the third case shows
    // that a resolving board refuses taps even when paused.
    M002& model = Model();
    model.m_isPuase = c.paused;
    model.isPlaying = c.playing;
    G00201* tile = MakeTile(4, 7);
    ASSERT_NE(tile, nullptr);
    tile->AddClickListener();
    tile->AddClickListener();  // still one handler
    // Earlier sounds are dropped so that the count below belongs to this one tap.
    Audio().ClearOneShots();
    Tap(*tile->node());
    EXPECT_EQ(clicked.size(), c.counts ? 1u : 0u);
    if (c.counts) {
      EXPECT_EQ(clicked.front(), tile->node());
    }
    EXPECT_EQ(Audio().oneShots().size(), c.counts ? 1u : 0u);
    tile->RemoveClick();
    // The button is looked for after a frame has passed, and the second tap must then leave the
    // count where it was.
    Frame();
    EXPECT_EQ(tile->node()->GetComponent<engine::Button>(), nullptr);
    Tap(*tile->node());
    EXPECT_EQ(clicked.size(), c.counts ? 1u : 0u);
    // Tile, record and model are all discarded, or the next case would count this case's tap and
    // keep its flags.
    tile->node()->Destroy();
    clicked.clear();
    model_.reset();
  }
}

TEST_F(G00201Test, ScorePopupShowsTenPerDoubling) {
  // The tile sits one level down in its own frame, so the popup turns up as a new child of the
  // board, beside the frame and not under the tile.
  engine::Node* frame = Board().CreateChild("frame");
  std::string error;
  G00201* tile = engine::Templates::Instantiate("Prefabs/G00201", frame, error)->GetComponent<G00201>();
  tile->Init(8, 12);
  const size_t before = Board().ChildCount();
  tile->ShowScore();
  ASSERT_EQ(Board().ChildCount(), before + 1);
  engine::Node* score = Board().Child(before);
  // 8 is three doublings of 1, so the popup reads 3 * 10.
  EXPECT_EQ(score->Find("txt")->GetComponent<engine::Text>()->text(), "+30");
  EXPECT_EQ(score->worldPosition(), tile->node()->worldPosition());
  // Present at 0.95 s and gone at 1.05 s: the popup removes itself after about a second.
  Wait(0.95f);
  EXPECT_EQ(Board().ChildCount(), before + 1);
  Wait(0.1f);
  EXPECT_EQ(Board().ChildCount(), before);
}

TEST_F(G00201Test, FadesOutAndBackIn) {
  G00201* tile = MakeTile(16, 3);
  ASSERT_NE(tile, nullptr);
  tile->FadeOut();
  // The number's node is switched off at once, while the alphas take most of a second to reach 0.
  // FadeIn has to undo both.
  EXPECT_FALSE(tile->txt_number->node()->activeSelf());
  Wait(0.85f);
  EXPECT_FLOAT_EQ(tile->img_block->alpha(), 0);
  EXPECT_FLOAT_EQ(tile->txt_number->alpha(), 0);
  tile->FadeIn();
  Frame();
  EXPECT_TRUE(tile->txt_number->node()->activeSelf());
  EXPECT_FLOAT_EQ(tile->img_block->alpha(), 1);
  EXPECT_FLOAT_EQ(tile->txt_number->alpha(), 1);
  tile->ShowSymbol();
  EXPECT_EQ(tile->txt_number->text(), "+16");
  tile->HideNumber();
  EXPECT_FALSE(tile->txt_number->node()->activeSelf());
}

TEST_F(G00201Test, AFadeInDuringAFadeOutLeavesTheTileOpaque) {
  G00201* tile = MakeTile(8, 3);
  ASSERT_NE(tile, nullptr);
  tile->FadeOut();
  Wait(0.3f);
  // Proves that the fade is really under way; otherwise the FadeIn would have nothing to
  // interrupt.
  ASSERT_LT(tile->img_block->alpha(), 1.0f);
  tile->FadeIn();
  // At once, before any frame is drawn, and the fade-out does not take it back afterwards.
  EXPECT_FLOAT_EQ(tile->img_block->alpha(), 1);
  EXPECT_FLOAT_EQ(tile->txt_number->alpha(), 1);
  EXPECT_TRUE(tile->txt_number->node()->activeSelf());
  // This runs to 1.1 s after the fade-out began, beyond its normal end, so a fade still alive
  // would show in the alphas.
  Wait(0.8f);
  EXPECT_FLOAT_EQ(tile->img_block->alpha(), 1);
  EXPECT_FLOAT_EQ(tile->txt_number->alpha(), 1);
}

TEST_F(G00201Test, SymbolsSignTheNumber) {
  G00201* tile = MakeTile(2);
  ASSERT_NE(tile, nullptr);
  // Zero takes the minus sign, and a negative number keeps its single one: -4 reads "-4", not
  // "--4".
  for (const auto& [number, text] :
       {std::pair{16, "+16"}, std::pair{1, "+1"}, std::pair{0, "-0"}, std::pair{-4, "-4"}}) {
    tile->setNum(number);
    tile->ShowSymbol();
    EXPECT_EQ(tile->txt_number->text(), text) << number;
  }
}

TEST_F(G00201Test, TheDeleteAnimationTurnsAndShrinksTogetherAndInitUndoesIt) {
  G00201* tile = MakeTile(32, 8);
  ASSERT_NE(tile, nullptr);
  engine::Node& node = *tile->node();
  tile->DoDeleteAni();
  // Halfway through, half the turn is done and the scale is strictly between 1 and 0, equal on
  // both axes.
  Wait(0.25f);
  EXPECT_NEAR(node.rotation(), -180.0f, 8.0f);
  EXPECT_GT(node.localScale().x, 0.0f);
  EXPECT_LT(node.localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(node.localScale().x, node.localScale().y);
  Wait(0.3f);
  // The finished turn is left as -360 and the scale as zero, so a reused tile would stay invisible
  // if Init did not reset them.
  EXPECT_FLOAT_EQ(node.rotation(), -360.0f);
  EXPECT_EQ(node.localScale(), (engine::Vec2{0, 0}));
  tile->Init(4, 2);
  EXPECT_EQ(node.localScale(), (engine::Vec2{1, 1}));
  EXPECT_FLOAT_EQ(node.rotation(), 0.0f);
  EXPECT_EQ(node.localPosition(), G00201::CellPosition(2));
  EXPECT_EQ(tile->Index(), 2);
  EXPECT_EQ(tile->txt_number->text(), "4");
}

TEST_F(G00201Test, PoolHandsBackTheSameTileOnceAndVisible) {
  M002& model = Model();
  G00201* tile = model.CreateBlock(4, 0, &Board());
  ASSERT_NE(tile, nullptr);
  tile->FadeOut();
  // When the delayed move arrives at cell 5 the tile goes back to the pool by itself, so the
  // FreeBlock below is a second release and must not add a second entry.
  tile->DelayMove(5, 0.2f);
  Wait(0.35f);
  EXPECT_FALSE(tile->node()->activeSelf());
  EXPECT_EQ(tile->node()->localPosition(), G00201::CellPosition(5));
  model.FreeBlock(tile);  // already there
  ASSERT_EQ(model.m_blockPool.size(), 1u);
  // The fade-out was cut off partway when the tile was pooled. An unchanged alpha 0.6 s later
  // shows that pooling stopped it.
  const float frozen = tile->img_block->alpha();
  Wait(0.6f);
  EXPECT_FLOAT_EQ(tile->img_block->alpha(), frozen);

  // The tile was pooled inactive, half faded and with its number hidden; CreateBlock has to undo
  // all three besides setting the number and cell.
  G00201* again = model.CreateBlock(32, 9, &Board());
  EXPECT_EQ(again, tile);
  EXPECT_TRUE(model.m_blockPool.empty());
  EXPECT_TRUE(again->node()->activeSelf());
  EXPECT_EQ(again->Number(), 32);
  EXPECT_EQ(again->node()->localPosition(), G00201::CellPosition(9));
  EXPECT_FLOAT_EQ(again->img_block->alpha(), 1);
  EXPECT_TRUE(again->txt_number->node()->activeSelf());

  // A pooled tile stays under its old parent and dies with it. The pool must then drop its entry,
  // or the next CreateBlock would hand out a destroyed tile.
  engine::Node* screen = Board().CreateChild("screen");
  G00201* doomed = model.CreateBlock(2, 1, screen);
  model.FreeBlock(doomed);
  screen->Destroy();
  Frame();
  EXPECT_TRUE(model.m_blockPool.empty());
}

}  // namespace
}  // namespace trio::testing
