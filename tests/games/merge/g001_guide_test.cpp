// The first game's one-step guide: the tutorial board, the three middle tiles and the next
// number lifted above the mask, only cell 12 taking the drop, and everything put back after.
#include <gtest/gtest.h>

#include <vector>

#include "core/stored_keys.h"
#include "g001_world.h"

namespace trio::testing {
namespace {

// Checks the one-step guide from opening the screen to the drop or tap that ends it. The tests
// open the screen with the guide still pending, except the last, which marks it done first. They
// then send touches and compare the model's board, the parent node of each tile and the stored
// guide flag. A tile's parent tells whether it is lifted: the mask while the guide waits, the
// board or queue box otherwise.
class G001GuideTest : public G001World {
 protected:
  // The score right after the first merge the model reports.
  void RecordFirstMerge() {
    // Must be called before the drop. The score is read inside the handler, so merges later in a
    // chain cannot change it, and the non-empty group keeps them from overwriting the first.
    Model().DoDeleteHandle.Add([this](const std::vector<int>& list, int target) {
      if (firstGroup.empty()) {
        firstGroup = list;
        firstTarget = target;
        scoreAtFirstMerge = Model().Score();
      }
    });
  }
  int GuideStored() { return ReadInt(Store(), StoredKeys::GuideGame0102); }

  std::vector<int> firstGroup;
  // -1 marks that no merge was reported, since 0 is a real cell and a possible score.
  int firstTarget = -1;
  int scoreAtFirstMerge = -1;
};

TEST_F(G001GuideTest, ThePendingGuideLiftsTheMiddleTilesAndTheNextNumberAboveTheMask) {
  G001& screen = OpenScreen();
  EXPECT_EQ(Board(), std::vector<int>(M001::kTutorialBoard.begin(), M001::kTutorialBoard.end()));
  EXPECT_EQ(screen.m_guideStatus, 0);
  EXPECT_TRUE(screen.m_mask->activeSelf());
  // Three tiles plus the next number.
  ASSERT_EQ(screen.m_transformList.size(), 4u);
  for (int cell : {11, 12, 13}) {
    EXPECT_EQ(Tile(cell)->node()->parent(), screen.m_mask) << cell;
    // Lifted, but seen where the board shows it.
    EXPECT_EQ(Tile(cell)->node()->worldPosition(),
              screen.gameBox->LocalToWorldPoint(G00101::CellPosition(cell)));
  }
  // Cell 7 lies directly below 12 and joins the merge later, yet it stays on the board.
  EXPECT_EQ(Tile(7)->node()->parent(), screen.gameBox);
  EXPECT_EQ(Queue(0)->node()->parent(), screen.m_mask);
  EXPECT_EQ(Queue(1)->node()->parent(), screen.bloodBox);
  // The finger bobs beside tile 12, at (100, -70) from it.
  ASSERT_TRUE(screen.m_figner->activeInHierarchy());
  const engine::Vec2 tile12 = screen.m_mask->WorldToLocal(Tile(12)->node()->worldPosition());
  // Three samples 0.35 s apart catch the finger at different points of its bob, which must keep y
  // between -80 and -70.
  for (int i = 0; i < 3; ++i) {
    const engine::Vec2 at = screen.m_mask->WorldToLocal(screen.m_figner->worldPosition()) - tile12;
    EXPECT_NEAR(at.x, 100, 0.01f);
    EXPECT_LE(at.y, -70 + 0.01f);
    EXPECT_GE(at.y, -80 - 0.01f);
    Wait(0.35f);
  }
}

TEST_F(G001GuideTest, ADropOnAnotherCellSnapsBackAndTheGuideWaits) {
  G001& screen = OpenScreen();
  // 11 and 13 are lifted too, so being above the mask is not enough for a drag to be accepted. The
  // screen is shared, so each refused drop must leave the next number ready for another drag.
  for (int cell : {7, 11, 13}) {
    SCOPED_TRACE(cell);
    DragToCell(cell);
    Wait(0.2f);
    EXPECT_EQ(Queue(0)->node()->worldPosition(), screen.bloodPosList[0]->worldPosition());
    EXPECT_EQ(Queue(0)->node()->parent(), screen.m_mask);
    EXPECT_EQ(Board(), std::vector<int>(M001::kTutorialBoard.begin(), M001::kTutorialBoard.end()));
    EXPECT_TRUE(screen.m_mask->activeSelf());
    EXPECT_EQ(GuideStored(), 0);
  }
}

TEST_F(G001GuideTest, DroppingOnTheMiddleTileMergesSixAndEndsTheGuide) {
  G001& screen = OpenScreen();
  RecordFirstMerge();
  DragToCell(12);
  // Checked before settling: the drop itself ends the guide, not the end of the merge.
  EXPECT_EQ(GuideStored(), 1);
  EXPECT_EQ(screen.m_guideStatus, 1);
  EXPECT_FALSE(screen.m_mask->activeSelf());
  EXPECT_TRUE(screen.m_transformList.empty());
  ASSERT_TRUE(Settle());
  // The order counts: the target comes first, then 11 with 16 above it, 13 with 18 above it, and
  // 7.
  EXPECT_EQ(firstGroup, (std::vector<int>{12, 11, 16, 13, 18, 7}));
  EXPECT_EQ(firstTarget, 12);
  EXPECT_EQ(scoreAtFirstMerge, 100);
  // Everything lifted is back where it belongs.
  for (int i = 0; i < M001::kCellCount; ++i) EXPECT_EQ(Tile(i)->node()->parent(), screen.gameBox) << i;
  for (int slot = 0; slot < 5; ++slot)
    if (Queue(slot)) {
      EXPECT_EQ(Queue(slot)->node()->parent(), screen.bloodBox) << slot;
    }
  EXPECT_EQ(Shown(), Board());
}

TEST_F(G001GuideTest, ATapOnALiftedTilePlacesThereAndEndsTheGuide) {
  G001& screen = OpenScreen();
  // Unlike a drag to 13, which snaps back, a tap there is accepted.
  Tap(CellPoint(13));
  EXPECT_EQ(GuideStored(), 1);
  EXPECT_FALSE(screen.m_mask->activeSelf());
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Model().GetNumber(13), 3);  // 2 + 1, and no 3 beside it
  EXPECT_EQ(Tile(13)->Number(), 3);
  EXPECT_EQ(Tile(13)->node()->parent(), screen.gameBox);
}

TEST_F(G001GuideTest, TheMaskTakesTouchesMeantForTheRestOfTheBoard) {
  OpenScreen();
  Tap(CellPoint(7));
  Tap(NodePoint(Find("img_pros/item1")));
  EXPECT_EQ(Board(), std::vector<int>(M001::kTutorialBoard.begin(), M001::kTutorialBoard.end()));
  EXPECT_EQ(Model().CurPropId(), 0);
  EXPECT_EQ(GuideStored(), 0);
}

TEST_F(G001GuideTest, ANewGameWhileTheGuideWaitsBringsTheGuideBack) {
  G001& screen = OpenScreen();
  Model().StartNewGame();
  Frame();
  EXPECT_TRUE(screen.m_mask->activeSelf());
  // Still four after the rebuild, so entries from the first lift do not pile up.
  ASSERT_EQ(screen.m_transformList.size(), 4u);
  for (int cell : {11, 12, 13}) EXPECT_EQ(Tile(cell)->node()->parent(), screen.m_mask) << cell;
  EXPECT_EQ(Queue(0)->node()->parent(), screen.m_mask);
  DragToCell(12);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(GuideStored(), 1);
}

TEST_F(G001GuideTest, AFinishedGuideLeavesTheMaskHidden) {
  GuideDone();
  G001& screen = OpenScreen();
  EXPECT_FALSE(screen.m_mask->activeSelf());
  EXPECT_FALSE(screen.m_figner->activeInHierarchy());
  EXPECT_TRUE(screen.m_transformList.empty());
}

}  // namespace
}  // namespace trio::testing
