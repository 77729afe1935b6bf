// The colour-link levels and checkpoints as shipped: every checkpoint a solved board whose end
// points allow that one solution, the play order and level chain consistent, difficulty rising.
// The first tests make sure the checker and the solver that prove this catch what they should.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/configs.h"
#include "platform/resources/resources.h"
#include "tools/linkgen/link_board.h"
#include "tools/linkgen/link_check.h"
#include "tools/linkgen/link_random.h"
#include "tools/linkgen/link_solver.h"

namespace {

using linkgen::Cell;

// ---- The checker and the solver on small boards ----

struct LayoutCase {
  const char* name;
  // Colours run from 1 to target; a cell with a colour outside that range makes the board unsound.
  int rows, cols, target;
  // One [colour,order] pair for each cell, row by row. Order 0 marks an end point and 1, 2, ...
  // count the cells between the two ends, so RoundTheBoard runs through cells 0, 2, 3, 1.
  const char* maps;
  bool sound;
};

class LayoutCheck : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutCheck, AcceptsOnlySolvedBoards) {
  const LayoutCase& c = GetParam();
  std::string error;
  const auto cells = linkgen::ParseMaps(c.maps, error);
  // Unsound layouts must parse too, so that their rejection comes from CheckSolvedBoard and not
  // from the text.
  ASSERT_TRUE(cells) << error;
  const linkgen::SolvedBoard board = linkgen::CheckSolvedBoard(c.rows, c.cols, c.target, *cells);
  EXPECT_EQ(board.problems.empty(), c.sound) << (board.problems.empty() ? "" : board.problems.front());
}

// 2 x 2 boards: cells 0 1 / 2 3.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutCheck,
    ::testing::Values(LayoutCase{"RoundTheBoard", 2, 2, 1, "[[1,0],[1,0],[1,1],[1,2]]", true},
                      LayoutCase{"TwoColoursOfNeighbours", 2, 2, 2, "[[1,0],[1,0],[2,0],[2,0]]", true},
                      LayoutCase{"ThreeEndPoints", 2, 2, 1, "[[1,0],[1,0],[1,0],[1,1]]", false},
                      LayoutCase{"GapInTheOrders", 2, 2, 1, "[[1,0],[1,0],[1,1],[1,3]]", false},
                      LayoutCase{"RepeatedOrder", 2, 2, 1, "[[1,0],[1,0],[1,1],[1,1]]", false},
                      LayoutCase{"StepAcrossTheDiagonal", 2, 2, 1, "[[1,0],[1,2],[1,1],[1,0]]", false},
                      LayoutCase{"ColourOutsideTarget", 2, 2, 1, "[[1,0],[1,0],[2,0],[2,0]]", false},
                      LayoutCase{"ColourZeroLeavesACellEmpty", 2, 2, 1, "[[1,0],[1,0],[0,0],[1,1]]", false},
                      LayoutCase{"TooFewCells", 2, 2, 1, "[[1,0],[1,1],[1,0]]", false},
                      LayoutCase{"EndPointsApartWithoutPath", 2, 2, 2, "[[1,0],[2,0],[2,0],[1,0]]", false},
                      // 3 x 3, round from 0 to 4: the order-1 cell 1 touches both end points, so
                      // the hint could walk the colour from the wrong end.
                      LayoutCase{"OrderOneTouchesBothEnds", 3, 3, 1,
                                 "[[1,0],[1,1],[1,2],[1,7],[1,0],[1,3],[1,6],[1,5],[1,4]]", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LinkMaps, ParsesThePairsAndWritesTheSameText) {
  // Two-digit colours and orders are included, and the text has no spaces because FormatMaps must
  // give it back character for character.
  const std::string text = "[[3,7],[12,0],[1,10]]";
  std::string error;
  const auto cells = linkgen::ParseMaps(text, error);
  ASSERT_TRUE(cells) << error;
  EXPECT_EQ(*cells, (std::vector<Cell>{{3, 7}, {12, 0}, {1, 10}}));
  EXPECT_EQ(linkgen::FormatMaps(*cells), text);
  for (const char* bad : {"", "[[]]", "[1,0]", "[[1,0],[2]]", "[[1,0],[a,0]]", "[[1,0,2]]", "[[1,0],,[2,0]]"})
    EXPECT_FALSE(linkgen::ParseMaps(bad, error)) << bad;
}

struct SolveCase {
  const char* name;
  int rows, cols;
  // Cell indices counted row by row from 0; the pair at position i belongs to colour i + 1.
  std::vector<std::array<int, 2>> ends;
  int solutions;  // counted up to 10
};

class LinkSolverCount : public ::testing::TestWithParam<SolveCase> {};

TEST_P(LinkSolverCount, CountsEveryWayToCoverTheBoard) {
  const SolveCase& c = GetParam();
  // The limit of 10 lies above the largest expected count, 2, so a solver that finds too many
  // solutions is noticed.
  const linkgen::SolveResult r = linkgen::LinkSolver(c.rows, c.cols, c.ends).Count(10);
  EXPECT_FALSE(r.aborted);
  EXPECT_EQ(r.solutions, c.solutions);
  if (r.solutions > 0) {
    // A 0 in the returned grid would be a cell that no colour covers.
    EXPECT_EQ(std::count(r.first.begin(), r.first.end(), 0), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, LinkSolverCount,
    ::testing::Values(
        // Neighbouring end points must still go round to cover the other two cells.
        SolveCase{"NeighboursGoRound", 2, 2, {{0, 1}}, 1},
        SolveCase{"DiagonalEndsLeaveACell", 2, 2, {{0, 3}}, 0},
        SolveCase{"CrossingColoursCannotBoth", 2, 2, {{0, 3}, {1, 2}}, 0},
        SolveCase{"TwoWaysBetweenOppositeCorners", 3, 3, {{0, 8}}, 2},
        // A path over all nine cells joins cells of the same chessboard colour; 0 and 1 differ.
        SolveCase{"ParityForbids", 3, 3, {{0, 1}}, 0},
        // Each colour keeps to its own row.
        SolveCase{"TwoStripes", 2, 3, {{0, 2}, {3, 5}}, 1},
        // 0 1 4 3 6 7 8 5 2 touches itself (0 beside 3) and is a solution all the same.
        SolveCase{"SelfTouchingPathsCount", 3, 3, {{0, 2}}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain count with no pruning: colour after colour, every walk from its first end point to its
// second through empty cells, counted when the board ends up full.
int PlainCount(int rows, int cols, const std::vector<std::array<int, 2>>& ends) {
  std::vector<int> grid(rows * cols, 0);
  // The end points of all colours are marked before the first walk, so no path can run through the
  // end of another colour. The list must hold at least one pair, as the search starts from
  // ends[0].
  for (size_t c = 0; c < ends.size(); ++c) grid[ends[c][0]] = grid[ends[c][1]] = static_cast<int>(c) + 1;
  int count = 0;
  std::function<void(size_t, int)> walk = [&](size_t color, int at) {
    if (color == ends.size()) {
      // The colours are all joined here, but the board counts only if no cell is left at 0.
      count += std::count(grid.begin(), grid.end(), 0) == 0;
      return;
    }
    for (int q : linkgen::Neighbours(rows, cols, at)) {
      // The target is tested before emptiness because it is already marked and would otherwise
      // look blocked. A walk ends there and never passes through its own second end point.
      if (q == ends[color][1]) {
        // After the last colour there is no next start; the 0 is a filler that the call returns
        // without reading.
        walk(color + 1, color + 1 < ends.size() ? ends[color + 1][0] : 0);
      } else if (grid[q] == 0) {
        grid[q] = static_cast<int>(color) + 1;
        walk(color, q);
        // Emptying the cell again lets the other branches use it, so the grid is unchanged when
        // the loop goes on.
        grid[q] = 0;
      }
    }
  };
  walk(0, ends[0][0]);
  return count;
}

// The pruning must never lose a solution, or a board with two would pass as unique.
TEST(LinkSolverAgreement, CountsAsManyAsAPlainSearchOnSmallBoards) {
  // The fixed seed gives the same 300 boards on each run, so a failing round can be repeated.
  linkgen::LinkRandom rng(42);
  int withSolutions = 0, withSeveral = 0;
  for (int round = 0; round < 300; ++round) {
    // Boards stay between 3 x 3 and 4 x 4 to keep the plain search affordable. Three colours need
    // 6 distinct cells, which even the smallest board has.
    const int rows = 3 + rng.Range(2), cols = 3 + rng.Range(2), colors = 1 + rng.Range(3);
    std::vector<int> cells(rows * cols);
    for (int i = 0; i < rows * cols; ++i) cells[i] = i;
    // A partial shuffle: position i swaps with itself or a later one, so the first 2 * colors
    // entries are distinct cells and no two end points coincide.
    for (int i = 0; i < 2 * colors; ++i) std::swap(cells[i], cells[i + rng.Range(rows * cols - i)]);
    std::vector<std::array<int, 2>> ends;
    for (int c = 0; c < colors; ++c) ends.push_back({cells[2 * c], cells[2 * c + 1]});
    const int expected = PlainCount(rows, cols, ends);
    // The limit is far above what boards of this size can reach, so the solver counts to the end
    // and the two totals can be compared.
    const linkgen::SolveResult r = linkgen::LinkSolver(rows, cols, ends).Count(1'000'000);
    ASSERT_FALSE(r.aborted);
    ASSERT_EQ(r.solutions, expected) << rows << " x " << cols << ", round " << round;
    withSolutions += expected > 0;
    withSeveral += expected > 1;
  }
  // The random boards must exercise both outcomes for the comparison to mean something.
  EXPECT_GT(withSolutions, 20);
  EXPECT_GT(withSeveral, 10);
}

TEST(LinkSolverBudget, GivesUpWhenTheStepsRunOut) {
  // The second argument is the step budget. After 3 steps the search is unfinished, and aborted
  // tells such a partial count from a complete one, which is why the other tests check it too.
  const linkgen::SolveResult r = linkgen::LinkSolver(6, 6, {{0, 35}}).Count(2, 3);
  EXPECT_TRUE(r.aborted);
}

TEST(LinkSolverBudget, RefusesEndPointsThatShareACellOrLeaveTheBoard) {
  // Both colours claim cell 1 here; the answer is no solution.
  EXPECT_EQ(linkgen::LinkSolver(2, 2, {{0, 1}, {1, 3}}).Count().solutions, 0);
  // A 2 x 2 board has cells 0 to 3, so 4 lies just past its end.
  EXPECT_EQ(linkgen::LinkSolver(2, 2, {{0, 4}}).Count().solutions, 0);
}

// ---- The shipped tables ----

class ShippedLevels : public ::testing::Test {
 protected:
  // The tables are loaded once for the whole suite, since its tests only read them. A load error
  // is kept in loadError_ so that SetUp can fail each test with its text.
  static void SetUpTestSuite() {
    const trio::ConfigLoadResult loaded = trio::Configs::LoadConfig(engine::Resources(TRIO_SOURCE_ASSETS));
    loadError_ = loaded.ok ? "" : loaded.error;
  }
  static void TearDownTestSuite() { trio::Configs::Clear(); }
  void SetUp() override { ASSERT_EQ(loadError_, ""); }

  // The pointers lead into the static table and hold until Configs is cleared at the end of the
  // suite. Their order is the table's own, which several tests rely on.
  static std::vector<const trio::TG00301*> Checkpoints() {
    std::vector<const trio::TG00301*> all;
    for (const trio::TG00301& c : trio::Configs::TG00301) all.push_back(&c);
    return all;
  }
  static inline std::string loadError_;
};

TEST_F(ShippedLevels, ThreeHundredCheckpointsRunInPlayOrderAndChainRound) {
  const auto all = Checkpoints();
  ASSERT_EQ(all.size(), 300u);
  for (size_t i = 0; i < all.size(); ++i) {
    const trio::TG00301& c = *all[i];
    SCOPED_TRACE(c.ID);
    EXPECT_EQ(c.ID, 30001 + static_cast<int>(i));
    EXPECT_EQ(trio::Configs::TG00301.keys()[i], std::to_string(c.ID));
    EXPECT_EQ(c.Level, static_cast<int>(i) + 1);
    // The chain is a ring: 30001 leads to 30002, and the last one, 30300, leads back to 30001.
    EXPECT_EQ(c.Next, i + 1 < all.size() ? c.ID + 1 : 30001);
    EXPECT_TRUE(trio::Configs::TG00301.ContainsKey(std::to_string(c.Next)));
    EXPECT_TRUE(trio::Configs::TG003.ContainsKey(std::to_string(c.G003)));
  }
}

TEST_F(ShippedLevels, EachLevelHoldsOneRunOfCheckpointsInTableOrder) {
  ASSERT_GE(trio::Configs::TG003.size(), 6u);
  const auto all = Checkpoints();
  // This index is shared by all levels and never goes back. If a checkpoint of 301 came after
  // those of 302, the walk would stop in front of it, the next level would count 0 and the final
  // check would fail.
  size_t at = 0;
  int expectedId = 301;
  for (const trio::TG003& lv : trio::Configs::TG003) {
    SCOPED_TRACE(lv.ID);
    EXPECT_EQ(lv.ID, expectedId++);
    int count = 0;
    while (at < all.size() && all[at]->G003 == lv.ID) ++at, ++count;
    EXPECT_GT(count, 0);
    EXPECT_EQ(lv.Count, count);
  }
  EXPECT_EQ(at, all.size()) << "a checkpoint belongs to a level out of order";
}

TEST_F(ShippedLevels, DifficultyRisesFromLevelToLevel) {
  // Equal stars on neighbouring levels are allowed, a drop is not. After the loop the variable
  // holds the stars of the last level, which must be 5.
  int previousStar = 1;
  for (const trio::TG003& lv : trio::Configs::TG003) {
    EXPECT_GE(lv.Star, previousStar) << lv.ID;
    EXPECT_LE(lv.Star, 5) << lv.ID;
    previousStar = lv.Star;
  }
  EXPECT_EQ(trio::Configs::TG003.At("301").Star, 1);
  EXPECT_EQ(previousStar, 5);

  const auto all = Checkpoints();
  // The starting values lie outside the real range, so the first checkpoint always replaces the
  // minimum and passes the comparisons with its predecessor.
  int minTarget = 1000, maxTarget = 0, previousSize = 0, previousAward = 0;
  for (const trio::TG00301* c : all) {
    SCOPED_TRACE(c->ID);
    EXPECT_EQ(c->Row, c->Col);
    // Size and award may stay the same from one checkpoint to the next but never shrink, also
    // across the border between two levels.
    EXPECT_GE(c->Row, previousSize);
    EXPECT_GE(c->Award, previousAward);
    EXPECT_GT(c->Award, 0);
    previousSize = c->Row;
    previousAward = c->Award;
    minTarget = std::min(minTarget, c->Target);
    maxTarget = std::max(maxTarget, c->Target);
  }
  EXPECT_EQ(all.front()->Row, 5);
  EXPECT_GE(all.back()->Row, 9);
  EXPECT_EQ(minTarget, 3);
  EXPECT_GE(maxTarget, 9);
  EXPECT_GT(all.back()->Award, all.front()->Award);
}

TEST_F(ShippedLevels, LevelNamesHaveTextsInEveryLanguage) {
  for (const trio::TG003& lv : trio::Configs::TG003) {
    SCOPED_TRACE(lv.Lang);
    const trio::TLanguage* text = trio::Configs::TLanguages.Find(lv.Lang);
    // Stops the test at a missing entry, because the loop below reads through the pointer.
    ASSERT_NE(text, nullptr);
    for (const std::string* t : {&text->L_ZH_CN, &text->L_ZH_TW, &text->L_EN, &text->L_ID, &text->L_HI,
                                 &text->L_PT, &text->L_JP, &text->L_RU})
      EXPECT_FALSE(t->empty());
  }
}

TEST_F(ShippedLevels, TheFirstCheckpointIsTheGuideBoard) {
  const trio::TG00301* c = trio::Configs::TG00301.Find("30001");
  ASSERT_NE(c, nullptr);
  // The text is compared literally because the guide draws fixed cells; another board here would
  // leave its hands on the wrong path.
  EXPECT_EQ(c->Maps,
            "[[3,7],[3,6],[3,5],[3,4],[3,3],[3,8],[2,2],[2,3],[2,0],[3,2],[3,0],[2,1],[4,0],[3,0],[3,1],[1,0]"
            ",[2,0],"
            "[4,1],[4,0],[1,0],[1,1],[1,2],[1,3],[1,4],[1,5]]");
  EXPECT_EQ(c->G003, 301);
  ASSERT_EQ(std::make_tuple(c->Row, c->Col, c->Target), std::make_tuple(5, 5, 4));
  std::string error;
  const auto cells = linkgen::ParseMaps(c->Maps, error);
  ASSERT_TRUE(cells) << error;
  const linkgen::SolvedBoard board = linkgen::CheckSolvedBoard(5, 5, 4, *cells);
  // The paths are indexed below, which makes sense only for a board the checker accepts.
  ASSERT_TRUE(board.problems.empty());
  // The guide's stages, in the order its hands draw them.
  const std::vector<std::vector<int>> stages = {
      {15, 20, 21, 22, 23, 24, 19}, {16, 11, 6, 7, 8}, {13, 14, 9, 4, 3, 2, 1, 0, 5, 10}, {12, 17, 18}};
  for (size_t s = 0; s < stages.size(); ++s) {
    // Either end may count as the start of a path, so a stage matches forwards or backwards. Stage
    // 0 is colour 1, from cell 15 along the bottom row to cell 19.
    std::vector<int> reversed(stages[s].rbegin(), stages[s].rend());
    EXPECT_TRUE(board.paths[s] == stages[s] || board.paths[s] == reversed) << "colour " << s + 1;
  }
}

TEST_F(ShippedLevels, EveryCheckpointIsASolvedBoardWithExactlyOneSolution) {
  std::set<std::string> layouts;
  for (const trio::TG00301* c : Checkpoints()) {
    SCOPED_TRACE(c->ID);
    std::string error;
    const auto cells = linkgen::ParseMaps(c->Maps, error);
    ASSERT_TRUE(cells) << error;
    const linkgen::SolvedBoard board = linkgen::CheckSolvedBoard(c->Row, c->Col, c->Target, *cells);
    ASSERT_TRUE(board.problems.empty()) << board.problems.front();
    // Two is enough of a limit: the search may stop at a second solution, since that already
    // disproves uniqueness.
    const linkgen::SolveResult solved = linkgen::LinkSolver(c->Row, c->Col, board.EndPoints()).Count(2);
    // A search that ran out of steps could report 1 without having ruled out a second solution.
    EXPECT_FALSE(solved.aborted);
    EXPECT_EQ(solved.solutions, 1);
    // Colours of two neighbouring end points are only for beginners.
    if (c->G003 != 301) {
      // A path of 2 cells is just its end points; 3 means at least one cell to fill between them.
      for (const auto& path : board.paths) EXPECT_GE(path.size(), 3u);
    }
    std::string ends;
    // The key keeps what the player is given: end points with their colour, a dot for any other
    // cell. Two boards that differ only in the drawn paths get the same key. The semicolon keeps
    // colour 12 apart from 1 followed by 2.
    for (const Cell& cell : *cells) ends += cell.order == 0 ? std::to_string(cell.color) + ";" : ".";
    EXPECT_TRUE(layouts.insert(ends).second) << "the same puzzle appears twice";
  }
}

}  // namespace
