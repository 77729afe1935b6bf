// The hint and the novice guide of the colour-link puzzle.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/global_event_handle.h"
#include "core/gm.h"
#include "games/link/link_world.h"
#include "games/link/m00301.h"
#include "platform/resources/resources.h"

namespace trio::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Reduces a solution path to its cell numbers, in path order.
std::vector<int> Cells(const std::vector<TipsNode>& list) {
  std::vector<int> cells;
  for (const TipsNode& n : list) cells.push_back(n.index);
  return cells;
}

// Adds a record of the pages that buttons ask for, which is how an opened shop shows, and a way to
// set the number of diamonds.
class TipsTest : public LinkWorld {
 protected:
  TipsTest() {
    GlobalEventHandle::AddOnClickPageButtonHandle(
        [this](const std::string& name, int value) { pages.emplace_back(name, value); });
  }
  void SetDiamonds(int n) {
    GM& gm = GM::GetInstance();
    // AddDiamond takes a change and not a total: going from 100 to 99 adds -1.
    gm.AddDiamond(n - gm.Diamond(), false);
  }
  std::vector<std::pair<std::string, int>> pages;
};

// ---- solution paths

TEST_F(TipsTest, SolutionPathsRunFromOneEndPointToTheOther) {
  Start(30001);
  model.InitTipsPath();
  ASSERT_EQ(model.m_path.size(), 4u);
  // Colour 2 lists its end points 8 then 16; the first path cell 11 touches 16, so 8 goes last.
  EXPECT_THAT(Cells(model.m_path[0]), ElementsAre(15, 20, 21, 22, 23, 24, 19));
  EXPECT_THAT(Cells(model.m_path[1]), ElementsAre(16, 11, 6, 7, 8));
  // 10 comes before 13 on the board, but the first path cell 14 touches 13, so 13 leads and 10
  // ends the list.
  EXPECT_THAT(Cells(model.m_path[2]), ElementsAre(13, 14, 9, 4, 3, 2, 1, 0, 5, 10));
  // 17 touches both 12 and 18, so either could lead; the lower one keeps its place.
  EXPECT_THAT(Cells(model.m_path[3]), ElementsAre(12, 17, 18));
  // Cell 4 is the pair [3,3], colour 3 at step 3, so it stands at position 3 of the third list.
  // The lists run by colour, and colour 1 is list 0.
  EXPECT_EQ(model.m_path[2][3], (TipsNode{4, 3, 3}));
}

TEST_F(TipsTest, AdjacentEndPointsStayAsSorted) {
  // No cell lies between the end points, so there is no first path cell to decide which of them
  // leads.
  PutCheckPoint(30070, 30001, 70, 301, 1, 2, 1, "[[1,0],[1,0]]");
  Start(30070);
  model.InitTipsPath();
  ASSERT_EQ(model.m_path.size(), 1u);
  EXPECT_THAT(Cells(model.m_path[0]), ElementsAre(0, 1));
}

// ---- which colour

TEST_F(TipsTest, TheNeededColourIsTheLowestThatDiffersFromItsSolution) {
  Start(kFour);
  EXPECT_EQ(model.GetNeedTipsColor(), 1);  // nothing drawn yet
  Draw({0, 1, 2, 3, 7, 11, 15, 14, 13, 12});
  EXPECT_EQ(model.GetNeedTipsColor(), 2);
  // This joins colour 2 by a shorter way and leaves 6 and 10 of its solution bare, so being joined
  // is not enough.
  Draw({4, 5, 9, 8});
  EXPECT_EQ(model.GetNeedTipsColor(), 2);
  // Colour 2 painted on colour 1's cell 13 makes colour 1 the one to hint.
  Draw({0, 1, 2, 3, 7, 11, 15, 14});
  // Pressing 0 above cleared the finished colour 1. Its new path stops at 14, which leaves 13 free
  // for colour 2 to take.
  const int click = Press(4);
  Drag(click, {5, 9, 13});
  EXPECT_EQ(model.GetNeedTipsColor(), 1);
}

TEST_F(TipsTest, AColourOnItsCellsButNotJoinedStillNeedsTheHint) {
  Start(kFour);
  Draw({4, 5, 6, 10, 9, 8});
  ASSERT_EQ(Press(0), 0);
  Drag(0, {1, 2, 3, 7, 11, 15, 14, 13});  // every cell of colour 1 painted, 12 not joined
  EXPECT_EQ(model.GetNeedTipsColor(), 1);
  // The release joins 13 to 12 beside it. No colour is left to hint, and the answer for that is 0.
  model.CheckUpPos(Pos(13));
  EXPECT_EQ(model.GetNeedTipsColor(), 0);
}

// ---- the hint

TEST_F(TipsTest, WithoutEnoughDiamondsTheHintOnlyOpensTheShop) {
  Start(kFour);
  // A hint costs 100, so this is one short.
  SetDiamonds(99);
  Draw({4, 5});
  ClearEvents();
  model.GetPrompted();
  EXPECT_THAT(pages, ElementsAre(std::pair<std::string, int>("shop", 0)));
  EXPECT_EQ(GM::GetInstance().Diamond(), 99);
  EXPECT_EQ(store().GetInt("LocalData_Diamond", -1), 99);
  EXPECT_THAT(PathOf(4), ElementsAre(4, 5));
  EXPECT_THAT(adds, IsEmpty());
  EXPECT_THAT(removes, IsEmpty());
  EXPECT_TRUE(model.mask_tips_click);  // the solution was built all the same
}

TEST_F(TipsTest, AHintRedrawsTheColourAlongItsSolutionFor100Diamonds) {
  Start(kFour);
  SetDiamonds(250);
  Draw({0, 1, 5});
  ClearEvents();
  model.GetPrompted();
  EXPECT_EQ(store().GetInt("LocalData_Diamond", -1), 150);
  EXPECT_THAT(PathOf(0), ElementsAre(0, 1, 2, 3, 7, 11, 15, 14, 13, 12));
  // Colour 1 is cleared whole, both end points included, before it is drawn again from 0. The
  // additions leave out the head 0 but name 12, which the new path reaches last.
  EXPECT_THAT(removes, ElementsAre(0, 1, 5, 12));
  EXPECT_THAT(adds, ElementsAre(1, 2, 3, 7, 11, 15, 14, 13, 12));
  EXPECT_EQ(TypeOf(5), Node_type::NONE);
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(victories, 0);
  EXPECT_THAT(pages, IsEmpty());
}

TEST_F(TipsTest, AHintCutsThePathsItCrosses) {
  Start(kFour);
  SetDiamonds(150);
  Draw({4, 5, 9, 13, 14, 10});
  ClearEvents();
  // Colour 1's solution runs 15, 14, 13, 12, so it meets colour 2's path at 14 and then, nearer
  // its head, at 13. What remains of colour 2 has to end at 9.
  model.GetPrompted();
  EXPECT_EQ(GM::GetInstance().Diamond(), 50);
  EXPECT_THAT(PathOf(0), ElementsAre(0, 1, 2, 3, 7, 11, 15, 14, 13, 12));
  EXPECT_THAT(PathOf(4), ElementsAre(4, 5, 9));  // cut before 13; beyond 14 removed
  EXPECT_EQ(TypeOf(10), Node_type::NONE);
  EXPECT_EQ(model.GetNode(10)->color, 0);
  EXPECT_EQ(model.GetNode(13)->color, 1);
  EXPECT_EQ(model.GetNode(14)->color, 1);
  EXPECT_EQ(model.GetNode(9)->next, 9);
}

TEST_F(TipsTest, TheHintThatCompletesTheLastColourWins) {
  Start(kFour);
  // Exactly the price is enough.
  SetDiamonds(100);
  Draw({0, 1, 2, 3, 7, 11, 15, 14, 13, 12});
  model.GetPrompted();
  EXPECT_EQ(victories, 1);
  EXPECT_THAT(PathOf(4), ElementsAre(4, 5, 6, 10, 9, 8));
  EXPECT_EQ(GM::GetInstance().Diamond(), 0);
}

TEST_F(TipsTest, ASolvedBoardIsNotChargedForAHint) {
  Start(kFour);
  SetDiamonds(300);
  Draw({0, 1, 2, 3, 7, 11, 15, 14, 13, 12});
  Draw({4, 5, 6, 10, 9, 8});
  ClearEvents();
  // No colour needs a hint, so the call must stop before it takes the price or clears a path.
  model.GetPrompted();
  EXPECT_EQ(store().GetInt("LocalData_Diamond", -1), 300);
  EXPECT_THAT(adds, IsEmpty());
  EXPECT_THAT(removes, IsEmpty());
  EXPECT_EQ(refreshes, 0);
}

TEST_F(TipsTest, TheSolutionIsBuiltOncePerBoard) {
  Start(kFour);
  SetDiamonds(1000);
  model.GetPrompted();
  model.m_path[1].clear();  // a stale list would show if the board rebuilt nothing
  // The first hint finished colour 1, so this one turns to colour 2 and finds its emptied list.
  model.GetPrompted();
  EXPECT_EQ(GM::GetInstance().Diamond(), 900);  // colour 2 had nothing to walk: not charged
  // Dropping the board makes the next hint build both lists again. The two hints after it cost
  // 200, from 900 to 700, and fill the board.
  model.DestroyMap();
  ASSERT_TRUE(model.StartNewGame(kFour));
  model.GetPrompted();
  model.GetPrompted();
  EXPECT_EQ(GM::GetInstance().Diamond(), 700);
  EXPECT_EQ(victories, 1);
}

// ---- the novice guide

TEST_F(TipsTest, TheTutorialCheckPointStartsTheGuide) {
  // Called directly, because Start would clear the hand event of stage 0.
  ASSERT_TRUE(model.StartNewGame(30001));
  EXPECT_EQ(model.mask_isInGuide, 0);
  // The allowed cells are those of colour 1's solution, in rising order and not in path order.
  EXPECT_THAT(model.l_guides, ElementsAre(15, 19, 20, 21, 22, 23, 24));
  EXPECT_THAT(hands, ElementsAre(0));
  EXPECT_EQ(LogLinesWith("Begin Novice guide"), 1u);
  ClearEvents();
  ASSERT_TRUE(model.StartNewGame(kFour));
  EXPECT_EQ(model.mask_isInGuide, -1);
  EXPECT_THAT(model.l_guides, IsEmpty());
  // A board without a guide still raises -1.
  EXPECT_THAT(hands, ElementsAre(-1));
}

TEST_F(TipsTest, AGuideStageRestrictsPressesAndDragsButNotReleases) {
  Start(30001);
  // 12 is an end point and could normally start a path, but it belongs to colour 4 and stage 0
  // allows the cells of colour 1.
  EXPECT_EQ(Press(12), -1);
  EXPECT_EQ(TypeOf(12), Node_type::TARGET);
  EXPECT_EQ(Press(19), 19);
  EXPECT_EQ(model.CheckDropPos(19, Pos(18)), -1);  // 18 is outside stage 0
  EXPECT_THAT(PathOf(19), ElementsAre(19));
  Drag(19, {24, 23, 22, 21, 20});
  EXPECT_THAT(PathOf(19), ElementsAre(19, 24, 23, 22, 21, 20));
  model.CheckUpPos(Pos(20));  // joins 15
  EXPECT_EQ(model.mask_isInGuide, 1);
  EXPECT_THAT(model.l_guides, ElementsAre(6, 7, 8, 11, 16));
  EXPECT_THAT(hands, ElementsAre(1));
}

TEST_F(TipsTest, TheGuideWalksItsFourStagesAndEndsInVictory) {
  Start(30001);
  // A stage covers one colour and ends when that colour is joined, so the draws have to come in
  // this order: 16 is not among the cells of stage 0.
  Draw({19, 24, 23, 22, 21, 20, 15});
  EXPECT_EQ(model.mask_isInGuide, 1);
  Draw({16, 11, 6, 7, 8});
  EXPECT_EQ(model.mask_isInGuide, 2);
  Draw({13, 14, 9, 4, 3, 2, 1, 0, 5, 10});
  EXPECT_EQ(model.mask_isInGuide, 3);
  EXPECT_EQ(victories, 0);
  const int click = Press(12);
  Drag(click, {17});
  model.CheckUpPos(Pos(17));  // the release joins 18 and ends the guide
  EXPECT_EQ(model.mask_isInGuide, -1);
  EXPECT_THAT(model.l_guides, IsEmpty());
  EXPECT_THAT(hands, ElementsAre(1, 2, 3, -1));
  EXPECT_EQ(victories, 1);
  // Without a guide every cell may be touched again.
  EXPECT_EQ(Press(15), 15);
}

TEST_F(TipsTest, AHintAdvancesTheGuide) {
  Start(30001);
  SetDiamonds(100);
  // The lowest colour in need of a hint is also the colour of stage 0, so the join made by the
  // hint ends the stage as a drawn one would.
  model.GetPrompted();
  EXPECT_THAT(PathOf(15), ElementsAre(15, 20, 21, 22, 23, 24, 19));
  EXPECT_EQ(model.mask_isInGuide, 1);
  EXPECT_THAT(hands, ElementsAre(1));
}

TEST_F(TipsTest, AStageOutsideTheFourEndsTheGuide) {
  Start(30001);
  model.StartNoviceGuide(7);
  EXPECT_EQ(model.mask_isInGuide, -1);
  EXPECT_THAT(hands, ElementsAre(-1));
  // With no guide running the answer is false even for 15, although presses work then. It tells
  // what a stage allows and has to be read together with mask_isInGuide.
  EXPECT_FALSE(model.HandelGuideClick(15));
  model.StartNoviceGuide(3);
  // Stage 3 is colour 4 with the cells 12, 17 and 18, so 17 is allowed and its neighbour 16 is
  // not.
  EXPECT_TRUE(model.HandelGuideClick(17));
  EXPECT_FALSE(model.HandelGuideClick(16));
}

// The shipped tutorial board: one hint per guide stage solves it and ends the guide.
TEST_F(TipsTest, TheShippedTutorialBoardFollowsTheGuideStages) {
  // The fixture has put its own check points in the table. They are cleared so that 30001 below
  // can only be the shipped one.
  Configs::Clear();
  const ConfigLoadResult loaded = Configs::LoadConfig(engine::Resources(TRIO_SOURCE_ASSETS));
  ASSERT_TRUE(loaded.ok) << loaded.error;
  Start(30001);
  // Four hints at 100 each, which leaves 0 at the end.
  SetDiamonds(400);
  for (int stage = 0; stage < 4; ++stage) {
    EXPECT_EQ(model.mask_isInGuide, stage);
    // Copied before the hint, because completing the colour moves the guide on and replaces
    // l_guides.
    const std::vector<int> guide = model.l_guides;
    model.GetPrompted();
    // The hint drew exactly the cells the stage allowed.
    std::vector<int> drawn = PathOf(guide.front());
    // PathOf gives path order while l_guides rises by cell number, so the cells are sorted before
    // the two are compared.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, guide) << stage;
  }
  EXPECT_EQ(model.mask_isInGuide, -1);
  EXPECT_EQ(victories, 1);
  EXPECT_EQ(store().GetInt("LocalData_Diamond", -1), 0);
}

}  // namespace
}  // namespace trio::testing
