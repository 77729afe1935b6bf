/*
 * Drives the colour-link model through presses, drags and releases, mostly at cell centres, then
 * reads back the links and colours of its cells and the events it raised. Positions go in and cell
 * numbers come back; a drag carries on with the number the last touch returned, where -1 from a
 * drag means keep the old one. A board has to be loaded first, as touches do nothing without one.
 * Many tests clear the recorded events just before the step they look at, so that the lists hold
 * that step alone.
 */
#include "games/link/m00301.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "games/link/link_world.h"

namespace trio::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class M00301Test : public LinkWorld {};

// ---- loading a checkpoint

TEST_F(M00301Test, StartNewGameBuildsTheBoardAndRecordsTheCheckPoint) {
  // Called directly and not through Start, which would clear the reload event counted below.
  ASSERT_TRUE(model.StartNewGame(kFour));
  EXPECT_EQ(model.m_checkPoint, kFour);
  EXPECT_EQ(model.m_map_row, 4);
  EXPECT_EQ(model.m_map_col, 4);
  // The board measures 565 units on each side, so four columns give cells 141.25 units wide.
  EXPECT_FLOAT_EQ(model.m_cell_width, 565.0f / 4);
  EXPECT_FLOAT_EQ(model.m_cell_height, 565.0f / 4);
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(store().GetInt("LocalData_GameId", -1), 3);
  EXPECT_EQ(Stored("LocalData_OldScore"), "0,0,30002");
  // After loading, the end points alone carry a colour. The solution stays in m_node_config, so
  // cell 13 is 0 here although its pair there says colour 1.
  EXPECT_THAT(Colors(), ElementsAre(1, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0));
  for (int i : {0, 4, 8, 12}) EXPECT_EQ(TypeOf(i), Node_type::TARGET) << i;
  for (const Color_Node& node : model.m_maps) {
    // A cell with no neighbour on its path holds its own number in per and next. Nothing is drawn
    // yet, so both point back to the cell.
    EXPECT_EQ(node.per, node.index);
    EXPECT_EQ(node.next, node.index);
  }
  ASSERT_EQ(model.m_node_config.size(), 16u);
  // Cell 13 is step 8 of colour 1's solution: 0, 1, 2, 3, 7, 11, 15, 14, then 13. Both end points
  // carry step 0 instead.
  EXPECT_EQ(model.m_node_config[13], (LinkMapCell{1, 8}));
  EXPECT_EQ(model.mask_isInGuide, -1);
}

TEST_F(M00301Test, StartingAgainClearsTheBoardAndTheVictory) {
  Start(kFour);
  Draw({4, 8});
  // Set by hand, because a path of two cells on a 4 x 4 board wins nothing.
  model.mask_isVictory = true;
  ASSERT_TRUE(model.StartNewGame(30003));
  EXPECT_FALSE(model.mask_isVictory);
  EXPECT_EQ(model.m_checkPoint, 30003);
  // Both check points use the same layout, so only the missing link from 4 to 8 shows that the
  // board was built anew.
  EXPECT_EQ(model.GetNode(4)->next, 4);
  EXPECT_EQ(Stored("LocalData_OldScore"), "0,0,30003");
}

struct BadCheckPoint {
  const char* name;
  int row, col, target;
  const char* maps;
};

// The parameter comes in through WithParamInterface because LinkWorld already brings the test base
// class; TestWithParam would bring a second one.
class M00301BadCheckPointTest : public LinkWorld, public ::testing::WithParamInterface<BadCheckPoint> {};

TEST_P(M00301BadCheckPointTest, IsRefusedWithALogLineAndNothingStored) {
  const BadCheckPoint& bad = GetParam();
  PutCheckPoint(30099, 30001, 99, 301, bad.row, bad.col, bad.target, bad.maps);
  // A good board is loaded first, so a refusal that had already touched the board, the reload
  // count or the stored check point would show.
  Start(kFour);
  // Loading kFour stored 3 here. With 0 in its place, a write by the refused load becomes visible.
  store().SetInt("LocalData_GameId", 0);
  EXPECT_FALSE(model.StartNewGame(30099));
  EXPECT_EQ(LogLinesWith("30099"), 1u);
  EXPECT_EQ(model.m_checkPoint, kFour);  // the board on screen stays as it was
  EXPECT_EQ(model.m_map_col, 4);
  EXPECT_EQ(reloads, 0);
  EXPECT_EQ(store().GetInt("LocalData_GameId", -1), 0);
  EXPECT_EQ(Stored("LocalData_OldScore"), "0,0,30002");
}

// The layouts mark out what a check point must hold: rows times columns pairs, so 2 x 2 needs four
// and not three; colours from 1 to the target; steps of 0 or more; and exactly two pairs with step
// 0, the end points, for a colour. A row count or a colour count of 0 is refused as well.
INSTANTIATE_TEST_SUITE_P(Layouts, M00301BadCheckPointTest,
                         ::testing::Values(BadCheckPoint{"TooFewPairs", 2, 2, 1, "[[1,0],[1,0],[1,1]]"},
                                           BadCheckPoint{"TooManyPairs", 1, 2, 1, "[[1,0],[1,0],[1,1]]"},
                                           BadCheckPoint{"NotAList", 1, 2, 1, "1,0,1,0"},
                                           BadCheckPoint{"NotANumber", 1, 2, 1, "[[1,0],[x,0]]"},
                                           BadCheckPoint{"ColourAboveTarget", 1, 2, 1, "[[1,0],[2,0]]"},
                                           BadCheckPoint{"ColourZero", 1, 3, 1, "[[1,0],[0,1],[1,0]]"},
                                           BadCheckPoint{"OneEndPoint", 1, 2, 1, "[[1,0],[1,1]]"},
                                           BadCheckPoint{"ThreeEndPoints", 1, 3, 1, "[[1,0],[1,0],[1,0]]"},
                                           BadCheckPoint{"NegativeOrder", 1, 3, 1, "[[1,0],[1,-1],[1,0]]"},
                                           BadCheckPoint{"NoRows", 0, 2, 1, "[[1,0],[1,0]]"},
                                           BadCheckPoint{"NoColours", 1, 2, 0, "[[1,0],[1,0]]"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(M00301Test, AMissingCheckPointIsRefused) {
  EXPECT_FALSE(model.StartNewGame(39999));
  EXPECT_EQ(LogLinesWith("39999"), 1u);
  // No check point was loaded before, so the key must be absent and not just unchanged.
  EXPECT_FALSE(store().HasKey("LocalData_GameId"));
  EXPECT_EQ(reloads, 0);
  EXPECT_EQ(model.CheckClickPos({0, 0}), -1);  // no board: touches do nothing
}

// ---- positions

TEST_F(M00301Test, PositionsMapToCellsWithRowZeroAtTheTop) {
  Start(kFour);
  struct Case {
    float x, y;
    int cell;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The board runs from -282.5 to 282.5. For (0.1, 0.1), x lies 282.6 from the left, which is
  // column 2, and y 282.4 from the top, which is row 1: cell 1 * 4 + 2 = 6. The right and bottom
  // edges count as outside, since 565 / 141.25 would give column or row 4. A NaN belongs to no
  // cell.
  for (const Case& c : {Case{-282, 282, 0}, Case{282, 282, 3}, Case{-282, -282, 12}, Case{282, -282, 15},
                        Case{0.1f, 0.1f, 6}, Case{-0.1f, -0.1f, 9}, Case{282.5f, 0, -1}, Case{0, -282.5f, -1},
                        Case{-300, 0, -1}, Case{0, 1000, -1}, Case{nan, 0, -1}}) {
    EXPECT_EQ(model.GetCellIndex({c.x, c.y}), c.cell) << c.x << "," << c.y;
  }
}

TEST_F(M00301Test, TouchesOutsideTheBoardChangeNothing) {
  Start(kFour);
  Draw({4, 5});
  ClearEvents();
  EXPECT_EQ(model.CheckClickPos({300, 0}), -1);
  // 5 is the end of the drawn path, so it is the position alone that stops this drag.
  EXPECT_EQ(model.CheckDropPos(5, {0, -290}), -1);
  model.CheckUpPos({-283, 0});
  EXPECT_THAT(PathOf(4), ElementsAre(4, 5));
  EXPECT_THAT(adds, IsEmpty());
  EXPECT_THAT(removes, IsEmpty());
  EXPECT_EQ(refreshes, 0);
}

TEST_F(M00301Test, NeighboursStayInsideTheBoard) {
  Start(kFour);
  // Neighbours come in the order up, right, down, left, and those off the board are left out.
  EXPECT_THAT(model.GetAroundNode(0), ElementsAre(1, 4));
  EXPECT_THAT(model.GetAroundNode(3), ElementsAre(7, 2));  // no wrap into the next row
  EXPECT_THAT(model.GetAroundNode(4), ElementsAre(0, 5, 8));
  EXPECT_THAT(model.GetAroundNode(6), ElementsAre(2, 7, 10, 5));
  EXPECT_THAT(model.GetAroundNode(15), ElementsAre(11, 14));
  EXPECT_THAT(model.GetAroundNode(16), IsEmpty());
}

// ---- the route finder

TEST_F(M00301Test, RoutesAreShortestAndAvoidOtherEndPoints) {
  Start(kFour);
  // From 5 to 0 the way through end point 4 is closed.
  EXPECT_THAT(model.GetPathNode(5, 0), ElementsAre(5, 1, 0));
  // From 5 to 12: 4 and 8 are in the way, so the route keeps to column 1 until the last step.
  const std::vector<int> route = model.GetPathNode(5, 12);
  EXPECT_THAT(route, ElementsAre(5, 9, 13, 12));
  ASSERT_EQ(route.size(), 4u);
  EXPECT_EQ(route.front(), 5);
  EXPECT_EQ(route.back(), 12);
  for (size_t i = 1; i < route.size(); ++i) {
    EXPECT_THAT(model.GetAroundNode(route[i - 1]), ::testing::Contains(route[i]));
    // The goal is exempt: 12 is an end point and may be entered as the last cell, though the route
    // may not pass through one on the way.
    if (i + 1 < route.size()) {
      EXPECT_NE(TypeOf(route[i]), Node_type::TARGET);
    }
  }
  // End points stay closed to later searches.
  EXPECT_FALSE(model.m_grid.isWalk(3, 0));
  // Row comes before column: (1, 1) is the empty cell 5, and (3, 0) above is the end point 12.
  EXPECT_TRUE(model.m_grid.isWalk(1, 1));
}

TEST_F(M00301Test, NoRouteOutOfACellWalledInByEndPoints) {
  // 3 x 3: cell 0 is boxed in by the end points 1 and 3 of colour 1.
  PutCheckPoint(30050, 30001, 50, 301, 3, 3, 3, "[[1,1],[1,0],[2,0],[1,0],[3,0],[2,1],[3,0],[3,1],[2,0]]");
  // The model keeps its route searcher from board to board: a 4 x 4 board searched first.
  Start(kFour);
  ASSERT_THAT(model.GetPathNode(5, 12), ElementsAre(5, 9, 13, 12));
  Start(30050);
  // Both neighbours of 0 are end points, so the search must finish with an empty route and not
  // with anything the 4 x 4 search left behind.
  EXPECT_THAT(model.GetPathNode(0, 5), IsEmpty());
  // From the same cell 1 can be reached, because here the end point is the goal.
  EXPECT_THAT(model.GetPathNode(0, 1), ElementsAre(0, 1));
  EXPECT_THAT(model.GetPathNode(5, 7), IsEmpty());  // 4 and 8 are end points
  EXPECT_THAT(model.GetPathNode(5, 2), ElementsAre(5, 2));
}

// ---- press

TEST_F(M00301Test, PressingAnEmptyCellStartsNothing) {
  Start(kFour);
  EXPECT_EQ(Press(5), -1);
  // The press gave nothing to drag. A caller that goes on anyway, with the empty cell or with the
  // -1 it got, must not start a path.
  EXPECT_EQ(model.CheckDropPos(5, Pos(6)), -1);
  EXPECT_EQ(model.CheckDropPos(-1, Pos(6)), -1);
  EXPECT_THAT(Colors(), ElementsAre(1, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0));
  EXPECT_THAT(adds, IsEmpty());
}

TEST_F(M00301Test, PressingAnEndPointRemovesItsWholeColourEvenWhenComplete) {
  Start(kFour);
  Draw({4, 5, 6, 10, 9, 8});
  ASSERT_THAT(PathOf(4), ElementsAre(4, 5, 6, 10, 9, 8));
  ClearEvents();
  // 8 is the far end of the path drawn from 4. Pressing it clears the colour back to 4 as well, so
  // that a new path can run from 8 the other way.
  EXPECT_EQ(Press(8), 8);
  EXPECT_THAT(removes, ElementsAre(4, 5, 6, 8, 9, 10));  // index order
  EXPECT_THAT(Colors(), ElementsAre(1, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0));
  EXPECT_EQ(TypeOf(8), Node_type::TARGET);
  EXPECT_THAT(PathOf(8), ElementsAre(8));
  // The colour now starts over from the pressed end point.
  Drag(8, {9});
  EXPECT_THAT(PathOf(8), ElementsAre(8, 9));
}

TEST_F(M00301Test, PressingTheMiddleOfAPathCutsItAndTheDragGoesOnFromThere) {
  Start(kFour);
  Draw({0, 1, 2, 3, 7});
  ClearEvents();
  // The pressed cell stays and the cells after it go, which makes 2 the end that the next drag
  // extends.
  EXPECT_EQ(Press(2), 2);
  EXPECT_THAT(removes, ElementsAre(3, 7));
  EXPECT_THAT(PathOf(0), ElementsAre(0, 1, 2));
  EXPECT_EQ(TypeOf(3), Node_type::NONE);
  EXPECT_EQ(model.GetNode(3)->color, 0);
  Drag(2, {6});
  EXPECT_THAT(PathOf(0), ElementsAre(0, 1, 2, 6));
  EXPECT_THAT(adds, ElementsAre(6));
}

// ---- drag

TEST_F(M00301Test, AJumpOfTwoCellsFillsTheCellBetween) {
  Start(kFour);
  ASSERT_EQ(Press(0), 0);
  // Only the position of 2 is given; cell 1 is filled in from the route between them. The -1 tells
  // the caller to keep dragging with 0, from which the model finds the end of the path again.
  EXPECT_EQ(model.CheckDropPos(0, Pos(2)), -1);
  EXPECT_THAT(PathOf(0), ElementsAre(0, 1, 2));
  EXPECT_THAT(adds, ElementsAre(1, 2));
  EXPECT_EQ(refreshes, 1);
  for (int i : {1, 2}) {
    EXPECT_EQ(TypeOf(i), Node_type::SEGMENT);
    EXPECT_EQ(model.GetNode(i)->color, 1);
  }
  // Holding still on the end adds nothing and raises nothing.
  EXPECT_EQ(model.CheckDropPos(0, Pos(2)), -1);
  EXPECT_EQ(refreshes, 1);
}

TEST_F(M00301Test, ADragStopsShortOfAnotherColoursEndPoint) {
  Start(kFour);
  ASSERT_EQ(Press(0), 0);
  model.CheckDropPos(0, Pos(1));
  model.CheckDropPos(0, Pos(5));
  ClearEvents();
  // From 5 onto 8 (colour 2): the route 5, 9, 8 loses 8, so only 9 is added.
  EXPECT_EQ(model.CheckDropPos(0, Pos(8)), -1);
  EXPECT_THAT(PathOf(0), ElementsAre(0, 1, 5, 9));
  EXPECT_EQ(TypeOf(8), Node_type::TARGET);
  EXPECT_EQ(model.GetNode(8)->color, 2);
  // 8 still points to itself, so the path of colour 1 has not been linked into it.
  EXPECT_EQ(model.GetNode(8)->per, 8);
}

TEST_F(M00301Test, CrossingAnotherPathCutsItAtTheCrossedCell) {
  Start(kFour);
  Draw({4, 5, 6, 7, 11});
  Draw({0, 1, 2});
  ClearEvents();
  // 2 is the end of its path, so this press cuts nothing and the removals below come from the
  // drag.
  const int click = Press(2);
  EXPECT_EQ(model.CheckDropPos(click, Pos(6)), -1);
  EXPECT_THAT(PathOf(0), ElementsAre(0, 1, 2, 6));
  EXPECT_THAT(PathOf(4), ElementsAre(4, 5));  // the part before the crossing stays
  EXPECT_THAT(removes, ElementsAre(7, 11));   // the part beyond it goes
  EXPECT_THAT(adds, IsEmpty());               // the crossed cell is redrawn by the refresh
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(model.GetNode(6)->color, 1);
  EXPECT_EQ(TypeOf(6), Node_type::SEGMENT);
  EXPECT_EQ(TypeOf(11), Node_type::NONE);
  EXPECT_EQ(model.GetNode(11)->color, 0);
}

TEST_F(M00301Test, DraggingBackOverTheOwnPathShortensIt) {
  Start(kFour);
  ASSERT_EQ(Press(0), 0);
  Drag(0, {1, 2, 3, 7});
  ClearEvents();
  // Going back returns a cell, unlike a step onto a free one, and the caller has to drag with that
  // cell from now on.
  const int r = model.CheckDropPos(0, Pos(1));
  EXPECT_EQ(r, 1);  // the drag goes on from the cell under the finger
  EXPECT_THAT(PathOf(0), ElementsAre(0, 1));
  // The events may name further cells; the types and links checked around this line settle what is
  // really left.
  EXPECT_THAT(removes, ::testing::IsSupersetOf({2, 3, 7}));
  // 5 and 6 were not on the path but lie on a shortest way from 7 to 1. They must stay empty,
  // since the drag takes back the path instead of drawing a new route.
  for (int i : {2, 3, 5, 6, 7}) EXPECT_EQ(TypeOf(i), Node_type::NONE) << i;
  EXPECT_EQ(model.GetNode(1)->next, 1);
  // And grows again from there.
  EXPECT_EQ(model.CheckDropPos(r, Pos(5)), -1);
  EXPECT_THAT(PathOf(0), ElementsAre(0, 1, 5));
}

TEST_F(M00301Test, DraggingOntoTheOwnHeadLeavesTheFirstSegment) {
  Start(kFour);
  ASSERT_EQ(Press(0), 0);
  Drag(0, {1, 2});
  ClearEvents();
  // A drag back to the head keeps cell 1, so the path does not shrink to a bare end point. A press
  // on 0 would clear the whole colour.
  EXPECT_EQ(model.CheckDropPos(0, Pos(0)), 0);
  EXPECT_THAT(PathOf(0), ElementsAre(0, 1));
  EXPECT_THAT(removes, ElementsAre(2));
  EXPECT_EQ(TypeOf(0), Node_type::TARGET);
}

TEST_F(M00301Test, ReachingTheOtherEndPointCompletesThePathAndLocksIt) {
  Start(kFour);
  ASSERT_EQ(Press(4), 4);
  Drag(4, {5, 9});
  ClearEvents();
  EXPECT_EQ(model.CheckDropPos(4, Pos(8)), -1);
  EXPECT_THAT(PathOf(4), ElementsAre(4, 5, 9, 8));
  EXPECT_THAT(adds, ElementsAre(8));
  EXPECT_TRUE(model.CheckIsConnected(*model.GetNode(4)));
  EXPECT_TRUE(model.CheckIsConnected(*model.GetNode(8)));
  EXPECT_FALSE(model.CheckIsConnected(*model.GetNode(0)));
  ClearEvents();
  // Going back onto 5 would shorten an open path. Once the path is joined, the finger can wander
  // on without undoing it or drawing into 10 and 6.
  for (int cell : {10, 6, 5}) EXPECT_EQ(model.CheckDropPos(4, Pos(cell)), -1) << cell;
  EXPECT_THAT(PathOf(4), ElementsAre(4, 5, 9, 8));
  EXPECT_THAT(adds, IsEmpty());
  EXPECT_EQ(refreshes, 0);
}

// ---- release

TEST_F(M00301Test, ReleasingNextToTheMatchingEndPointJoinsIt) {
  Start(kFour);
  ASSERT_EQ(Press(4), 4);
  Drag(4, {5, 9});
  ClearEvents();
  // 9 is the end of the path and 8 lies to its left, so the release adds the link that the drag
  // did not reach.
  model.CheckUpPos(Pos(9));
  EXPECT_THAT(PathOf(4), ElementsAre(4, 5, 9, 8));
  EXPECT_THAT(adds, ElementsAre(8));
  EXPECT_EQ(refreshes, 1);
}

TEST_F(M00301Test, ReleasingElsewhereJoinsNothing) {
  Start(kFour);
  ASSERT_EQ(Press(4), 4);
  Drag(4, {5, 6});
  ClearEvents();
  // The path ends at 6. None of the next three cells is that end, so these releases have nothing
  // to join.
  model.CheckUpPos(Pos(5));  // not the path's end
  model.CheckUpPos(Pos(7));  // an empty cell
  model.CheckUpPos(Pos(8));  // an end point
  EXPECT_THAT(PathOf(4), ElementsAre(4, 5, 6));
  // The end at 5 touches only its own head 4 among colour 2's end points.
  model.CheckDropPos(4, Pos(5));
  ClearEvents();
  model.CheckUpPos(Pos(5));
  EXPECT_THAT(PathOf(4), ElementsAre(4, 5));
  EXPECT_THAT(adds, IsEmpty());
  EXPECT_EQ(refreshes, 0);
}

// ---- victory

TEST_F(M00301Test, VictoryNeedsEveryCellCovered) {
  Start(kFour);
  Draw({4, 8});
  // Both colours are now joined, but they cover 2 + 6 of the 16 cells, so the victory must wait
  // for the other eight.
  Draw({0, 1, 5, 9, 13, 12});
  EXPECT_TRUE(model.CheckIsConnected(*model.GetNode(0)));
  EXPECT_TRUE(model.CheckIsConnected(*model.GetNode(8)));
  EXPECT_EQ(victories, 0);
  EXPECT_FALSE(model.CheckIsVictory());
  EXPECT_EQ(LogLinesWith("Congratulations on your victory"), 0u);
}

TEST_F(M00301Test, TheLastJoinOfAFullBoardIsAVictory) {
  Start(kFour);
  Draw({0, 1, 2, 3, 7, 11, 15, 14, 13, 12});
  EXPECT_EQ(victories, 0);
  // The drag onto 8 joins the colour and completes the board. Draw then releases on 8, which must
  // not raise the victory a second time.
  Draw({4, 5, 6, 10, 9, 8});
  EXPECT_EQ(victories, 1);
  EXPECT_EQ(LogLinesWith("Congratulations on your victory"), 1u);
  EXPECT_TRUE(model.CheckIsVictory());
}

TEST_F(M00301Test, AFullBoardWithAnOpenColourIsNoVictory) {
  Start(kFour);
  Draw({0, 1, 2, 3, 7, 11, 15, 14, 13, 12});
  const int click = Press(8);
  // No release follows here: one on 5 would join it to 4 beside it and win.
  Drag(click, {9, 10, 6, 5});  // every cell covered, but 5 is not joined to 4
  EXPECT_EQ(victories, 0);
  EXPECT_FALSE(model.CheckIsVictory());
}

// ---- records

TEST_F(M00301Test, SaveScoreRaisesBothRecordsAndUnlocksTheNextLevel) {
  // The record of level 301 starts at 0, so the value read below shows that it was raised.
  GM::GetInstance().SaveG003ScoreRecord(301, 0);
  Start(kFour);
  model.SaveScore();
  EXPECT_EQ(model.m_topCheckPoint, kFour);
  EXPECT_EQ(Stored("LocalData_Record_Score"), "0,0,30002");
  EXPECT_EQ(Stored("LocalData_G003_Record_Score_301"), "30002");
  // Unlocking writes a record of 0 for the level of the next check point.
  EXPECT_EQ(Stored("LocalData_G003_Record_Score_302"), "0");  // 30003 belongs to level 302
}

TEST_F(M00301Test, SolvingAgainALowerCheckPointLeavesTheRecords) {
  // 30003 is saved before 30002. Saving 30002 then unlocks level 302 once more, whose record must
  // stay at 30003 and not fall back to 0.
  Start(30003);
  model.SaveScore();
  Start(kFour);
  model.SaveScore();
  EXPECT_EQ(Stored("LocalData_Record_Score"), "0,0,30003");
  EXPECT_EQ(Stored("LocalData_G003_Record_Score_301"), "30002");
  EXPECT_EQ(Stored("LocalData_G003_Record_Score_302"), "30003");
  Start(kFour);
  model.SaveScore();
  EXPECT_EQ(Stored("LocalData_G003_Record_Score_301"), "30002");
}

TEST_F(M00301Test, SaveScoreWithoutANextCheckPointUnlocksNothing) {
  // 39999 is not in the table, so there is no next level to look up; the records of 30060 itself
  // are still written.
  PutCheckPoint(30060, 39999, 60, 303, 4, 4, 2, kFourMaps);
  Start(30060);
  model.SaveScore();
  EXPECT_EQ(Stored("LocalData_Record_Score"), "0,0,30060");
  EXPECT_EQ(Stored("LocalData_G003_Record_Score_303"), "30060");
  EXPECT_EQ(Stored("LocalData_G003_Record_Score_301"), "<missing>");
}

TEST_F(M00301Test, SaveScoreBeforeAnyCheckPointWritesNothing) {
  model.SaveScore();
  EXPECT_EQ(Stored("LocalData_Record_Score"), "<missing>");
}

TEST_F(M00301Test, DestroyMapForgetsTheHintPaths) {
  Start(kFour);
  int destroyed = 0;
  model.DoDestroyMapHandle.Add([&] { ++destroyed; });
  // Set by hand in place of a hint. If the flag outlived the board, the next hint would walk the
  // solution of the old one.
  model.mask_tips_click = true;
  model.DestroyMap();
  EXPECT_FALSE(model.mask_tips_click);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(M00301Test, TheLivingModelIsTheInstance) {
  EXPECT_EQ(M00301::GetInstance(), &model);
  {
    M00301 other;
    EXPECT_EQ(M00301::GetInstance(), &other);
  }
  // The newer model took the place of the fixture's own. Its destruction clears the place and does
  // not hand it back, although model still exists.
  EXPECT_EQ(M00301::GetInstance(), nullptr);
}

}  // namespace
}  // namespace trio::testing
