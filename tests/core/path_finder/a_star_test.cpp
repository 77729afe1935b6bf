#include "core/path_finder/a_star.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace trio {
namespace {

// A map lists its rows from the highest y down to y = 0, so it reads like the board on
// screen; '#' is a blocked cell, anything else is walkable.
using Map = std::vector<std::string>;

Grid MakeGrid(const Map& map) {
  const int row = static_cast<int>(map.size());
  const int col = row == 0 ? 0 : static_cast<int>(map[0].size());
  Grid grid(col, row);
  for (int y = 0; y < row; ++y) {
    for (int x = 0; x < col; ++x)
      grid.setWalk(x, y, map[static_cast<size_t>(row - 1 - y)][static_cast<size_t>(x)] != '#');
  }
  return grid;
}

// "x,y x,y ..." in walking order, which makes a failed comparison easy to read.
std::string Text(const std::vector<Node*>& path) {
  std::string text;
  for (const Node* node : path) {
    if (!text.empty()) text += ' ';
    text += std::to_string(node->x) + "," + std::to_string(node->y);
  }
  return text;
}

std::string FreshSearch(const Map& map, AVec2 start, AVec2 end,
                        DiagonalMovement diagonal = DiagonalMovement::NEVER,
                        HeuristicType heuristic = HeuristicType::MANHATTAN) {
  Grid grid = MakeGrid(map);
  AStar finder(grid, diagonal, heuristic);
  return Text(finder.Find(start, end));
}

const Map kOpen = {".....", ".....", ".....", ".....", "....."};
// The step (3,1)->(4,2) passes between two blocked cells, which only ALWAYS allows; the steps
// (2,0)->(3,1) and (0,2)->(1,3) cut a corner with one open side; the rest is a detour.
const Map kWalls = {".....", ".....", ".###.", "..#.#", "....."};
const Map kWide = {"......", ".#.#..", "...#.."};

struct SearchCase {
  const Map* map;
  DiagonalMovement diagonal;
  HeuristicType heuristic;
  AVec2 start;
  AVec2 end;
  const char* path;
};

void PrintTo(const SearchCase& c, std::ostream* os) {
  *os << "diagonal " << static_cast<int>(c.diagonal) << ", heuristic " << static_cast<int>(c.heuristic)
      << ", (" << c.start.x << "," << c.start.y << ") -> (" << c.end.x << "," << c.end.y << ")";
}

class ExactPathTest : public testing::TestWithParam<SearchCase> {};

// Ties between equal f are decided by the neighbour order and by taking the last node of the
// descending list, so each mode and heuristic gives one exact path.
TEST_P(ExactPathTest, FindsTheExpectedPath) {
  const SearchCase& c = GetParam();
  EXPECT_EQ(FreshSearch(*c.map, c.start, c.end, c.diagonal, c.heuristic), c.path);
}

INSTANTIATE_TEST_SUITE_P(
    ModesAndHeuristics, ExactPathTest,
    testing::Values(SearchCase{&kWalls,
                               DiagonalMovement::ALWAYS,
                               HeuristicType::MANHATTAN,
                               {0, 0},
                               {4, 4},
                               "0,0 1,0 2,0 3,1 4,2 4,3 4,4"},
                    SearchCase{&kWalls,
                               DiagonalMovement::ALWAYS,
                               HeuristicType::EUCLIDEAN,
                               {0, 0},
                               {4, 4},
                               "0,0 0,1 0,2 1,3 2,3 3,4 4,4"},
                    SearchCase{&kWalls,
                               DiagonalMovement::ALWAYS,
                               HeuristicType::OCTILE,
                               {0, 0},
                               {4, 4},
                               "0,0 1,1 2,0 3,1 4,2 4,3 4,4"},
                    SearchCase{&kWalls,
                               DiagonalMovement::ALWAYS,
                               HeuristicType::CHEBYSHEV,
                               {0, 0},
                               {4, 4},
                               "0,0 0,1 0,2 1,3 2,3 3,3 4,4"},
                    SearchCase{&kWalls,
                               DiagonalMovement::NEVER,
                               HeuristicType::MANHATTAN,
                               {0, 0},
                               {4, 4},
                               "0,0 0,1 0,2 0,3 1,3 2,3 3,3 4,3 4,4"},
                    SearchCase{&kWalls,
                               DiagonalMovement::NEVER,
                               HeuristicType::EUCLIDEAN,
                               {0, 0},
                               {4, 4},
                               "0,0 0,1 0,2 0,3 1,3 2,3 3,3 4,3 4,4"},
                    SearchCase{&kWalls,
                               DiagonalMovement::NEVER,
                               HeuristicType::OCTILE,
                               {0, 0},
                               {4, 4},
                               "0,0 0,1 0,2 0,3 0,4 1,4 2,4 3,4 4,4"},
                    SearchCase{&kWalls,
                               DiagonalMovement::NEVER,
                               HeuristicType::CHEBYSHEV,
                               {0, 0},
                               {4, 4},
                               "0,0 0,1 0,2 0,3 1,3 2,3 3,3 4,3 4,4"},
                    SearchCase{&kWalls,
                               DiagonalMovement::IFATMOSTONEOBSTACLE,
                               HeuristicType::MANHATTAN,
                               {0, 0},
                               {4, 4},
                               "0,0 0,1 0,2 1,3 2,4 3,4 4,4"},
                    SearchCase{&kWalls,
                               DiagonalMovement::IFATMOSTONEOBSTACLE,
                               HeuristicType::EUCLIDEAN,
                               {0, 0},
                               {4, 4},
                               "0,0 0,1 0,2 1,3 2,3 3,4 4,4"},
                    SearchCase{&kWalls,
                               DiagonalMovement::IFATMOSTONEOBSTACLE,
                               HeuristicType::OCTILE,
                               {0, 0},
                               {4, 4},
                               "0,0 1,1 0,2 1,3 2,4 3,4 4,4"},
                    SearchCase{&kWalls,
                               DiagonalMovement::IFATMOSTONEOBSTACLE,
                               HeuristicType::CHEBYSHEV,
                               {0, 0},
                               {4, 4},
                               "0,0 0,1 0,2 1,3 2,3 3,3 4,4"},
                    SearchCase{&kWalls,
                               DiagonalMovement::ONLYWHENNOOBSTACLES,
                               HeuristicType::MANHATTAN,
                               {0, 0},
                               {4, 4},
                               "0,0 0,1 0,2 0,3 1,4 2,4 3,4 4,4"},
                    SearchCase{&kWalls,
                               DiagonalMovement::ONLYWHENNOOBSTACLES,
                               HeuristicType::EUCLIDEAN,
                               {0, 0},
                               {4, 4},
                               "0,0 0,1 0,2 0,3 1,3 2,3 3,4 4,4"},
                    SearchCase{&kWalls,
                               DiagonalMovement::ONLYWHENNOOBSTACLES,
                               HeuristicType::OCTILE,
                               {0, 0},
                               {4, 4},
                               "0,0 0,1 0,2 0,3 1,4 2,4 3,4 4,4"},
                    SearchCase{&kWalls,
                               DiagonalMovement::ONLYWHENNOOBSTACLES,
                               HeuristicType::CHEBYSHEV,
                               {0, 0},
                               {4, 4},
                               "0,0 0,1 0,2 0,3 1,3 2,3 3,3 4,4"},
                    SearchCase{&kWalls,
                               DiagonalMovement::NEVER,
                               HeuristicType::MANHATTAN,
                               {4, 4},
                               {0, 0},
                               "4,4 3,4 2,4 1,4 0,4 0,3 0,2 0,1 0,0"},
                    SearchCase{&kWalls,
                               DiagonalMovement::ALWAYS,
                               HeuristicType::MANHATTAN,
                               {4, 0},
                               {0, 4},
                               "4,0 3,0 2,0 1,1 0,2 0,3 0,4"},
                    // Without obstacles: six nodes from (0,0) to (2,3), each step one cell along one axis.
                    SearchCase{&kOpen,
                               DiagonalMovement::NEVER,
                               HeuristicType::MANHATTAN,
                               {0, 0},
                               {2, 3},
                               "0,0 1,0 2,0 2,1 2,2 2,3"},
                    SearchCase{&kOpen,
                               DiagonalMovement::NEVER,
                               HeuristicType::MANHATTAN,
                               {4, 4},
                               {0, 0},
                               "4,4 3,4 2,4 1,4 0,4 0,3 0,2 0,1 0,0"},
                    SearchCase{&kOpen,
                               DiagonalMovement::NEVER,
                               HeuristicType::MANHATTAN,
                               {1, 3},
                               {4, 0},
                               "1,3 1,2 1,1 1,0 2,0 3,0 4,0"},
                    // (2,1) is first reached from (1,0) and later from (1,1) at the same cost; only a
                    // strictly cheaper route may take it over.
                    SearchCase{&kOpen,
                               DiagonalMovement::ALWAYS,
                               HeuristicType::EUCLIDEAN,
                               {0, 0},
                               {4, 2},
                               "0,0 1,1 2,1 3,2 4,2"},
                    // Wider than high, so x and y cannot be swapped unnoticed.
                    SearchCase{&kWide,
                               DiagonalMovement::NEVER,
                               HeuristicType::MANHATTAN,
                               {0, 0},
                               {5, 0},
                               "0,0 1,0 2,0 2,1 2,2 3,2 4,2 4,1 4,0 5,0"},
                    SearchCase{&kWide,
                               DiagonalMovement::ONLYWHENNOOBSTACLES,
                               HeuristicType::MANHATTAN,
                               {0, 0},
                               {5, 0},
                               "0,0 1,0 2,0 2,1 2,2 3,2 4,2 5,1 5,0"},
                    SearchCase{&kWide,
                               DiagonalMovement::IFATMOSTONEOBSTACLE,
                               HeuristicType::MANHATTAN,
                               {5, 2},
                               {0, 0},
                               "5,2 4,2 3,2 2,1 1,0 0,0"}));

TEST(AStarTest, DefaultsToStraightStepsAndManhattan) {
  Grid grid = MakeGrid(kWalls);
  AStar finder(grid);
  EXPECT_EQ(Text(finder.Find({0, 0}, {4, 4})), "0,0 0,1 0,2 0,3 1,3 2,3 3,3 4,3 4,4");
  EXPECT_FLOAT_EQ(finder.doCost(3.0f, 4.0f), 7.0f);
}

TEST(AStarTest, UnknownDiagonalRuleMovesStraightOnly) {
  EXPECT_EQ(FreshSearch(kOpen, {0, 0}, {2, 2}, static_cast<DiagonalMovement>(9)), "0,0 1,0 2,0 2,1 2,2");
}

// The nodes of a path keep the costs of the search until the next one: straight steps cost
// 1, diagonal steps 1.4, and f is g + h.
TEST(AStarTest, PathNodesCarryStepCosts) {
  Grid grid = MakeGrid(kOpen);
  AStar finder(grid, DiagonalMovement::ALWAYS, HeuristicType::MANHATTAN);
  const std::vector<Node*> path = finder.Find({0, 0}, {3, 2});
  ASSERT_EQ(Text(path), "0,0 1,1 2,2 3,2");
  const float expectedG[] = {0.0f, 1.4f, 2.8f, 3.8f};
  for (size_t i = 0; i < path.size(); ++i) {
    EXPECT_FLOAT_EQ(path[i]->g, expectedG[i]) << "node " << i;
    EXPECT_FLOAT_EQ(path[i]->f, path[i]->g + path[i]->h) << "node " << i;
    EXPECT_EQ(path[i]->parent, i == 0 ? nullptr : path[i - 1]);
  }
  EXPECT_FLOAT_EQ(path[1]->h, 3.0f);  // |1-3| + |1-2|
}

TEST(AStarTest, StartEqualToEndGivesThatOneNode) {
  Grid grid = MakeGrid(kWalls);
  AStar finder(grid);
  const std::vector<Node*> path = finder.Find({3, 1}, {3, 1});
  ASSERT_EQ(path.size(), 1u);
  EXPECT_EQ(path[0], &grid.getNode(3, 1));
  // Also when the cell is blocked: the start is used whatever its walkability.
  EXPECT_EQ(Text(finder.Find({2, 1}, {2, 1})), "2,1");
}

TEST(AStarTest, UnreachableEndGivesEmptyPath) {
  const Map enclosed = {"..#..", ".#.#.", "..#..", ".....", "....."};
  EXPECT_EQ(FreshSearch(enclosed, {0, 0}, {2, 3}), "");  // walled in on all four sides
  EXPECT_EQ(FreshSearch(enclosed, {0, 0}, {2, 3}, DiagonalMovement::ALWAYS), "0,0 1,1 1,2 2,3");
  EXPECT_EQ(FreshSearch(kWalls, {1, 1}, {2, 1}), "");  // a blocked end, right next to the start
  EXPECT_EQ(FreshSearch(kWalls, {0, 0}, {4, 1}, DiagonalMovement::ALWAYS), "");
}

TEST(AStarTest, BlockedStartIsStillExpanded) {
  EXPECT_EQ(FreshSearch(kWalls, {2, 1}, {0, 0}), "2,1 1,1 0,1 0,0");
  EXPECT_EQ(FreshSearch(kWalls, {4, 1}, {4, 4}), "4,1 4,2 4,3 4,4");
  // A blocked start with no open neighbour finds nothing.
  EXPECT_EQ(FreshSearch({"#.", "##"}, {0, 0}, {1, 1}), "");
}

TEST(AStarTest, PointsOutsideTheGridGiveEmptyPath) {
  Grid grid = MakeGrid(kOpen);
  AStar finder(grid);
  EXPECT_TRUE(finder.Find({-1, 0}, {2, 2}).empty());
  EXPECT_TRUE(finder.Find({0, 0}, {5, 0}).empty());
  EXPECT_TRUE(finder.Find({0, 0}, {0, 5}).empty());
  EXPECT_EQ(Text(finder.Find({0, 0}, {1, 1})), "0,0 1,0 1,1");  // the searcher still works
}

TEST(AStarTest, EmptyGridFindsNothing) {
  Grid grid(0, 0);
  AStar finder(grid);
  EXPECT_TRUE(finder.Find({0, 0}, {0, 0}).empty());
}

// One searcher running many searches in a row on one grid, with the owner changing
// walkability between them, must answer exactly as a fresh grid and searcher would.
TEST(AStarTest, RepeatedSearchesMatchFreshOnes) {
  struct Step {
    Map map;
    AVec2 start;
    AVec2 end;
  };
  const std::vector<Step> steps = {
      {kWalls, {0, 0}, {4, 4}},
      {kWalls, {4, 4}, {0, 0}},
      {kWalls, {0, 0}, {2, 1}},  // fails, leaving opened and closed nodes behind
      {kWalls, {1, 0}, {3, 4}},
      // (1,1) was walked through above and now blocks the start: the search must not
      // follow links left in it by an earlier search.
      {{".....", ".....", ".###.", ".##.#", "....."}, {1, 1}, {0, 4}},
      {{".....", ".....", ".###.", ".##.#", "....."}, {1, 1}, {1, 1}},
      {kOpen, {1, 1}, {4, 0}},
      {kOpen, {2, 2}, {2, 2}},
  };
  Grid grid(5, 5);
  AStar finder(grid);
  // Also searched into one kept list, which must lose what the search before left in it.
  std::vector<Node*> kept = {&grid.getNode(0, 0)};
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 5; ++x)
        grid.setWalk(x, y, step.map[static_cast<size_t>(4 - y)][static_cast<size_t>(x)] != '#');
    }
    const std::string fresh = FreshSearch(step.map, step.start, step.end);
    EXPECT_EQ(Text(finder.Find(step.start, step.end)), fresh) << "step " << i;
    finder.Find(step.start, step.end, kept);
    EXPECT_EQ(Text(kept), fresh) << "step " << i << ", into the kept list";
  }
}

TEST(AStarTest, RepeatedSearchesWithDiagonalsMatchFreshOnes) {
  Grid grid = MakeGrid(kWalls);
  AStar finder(grid, DiagonalMovement::IFATMOSTONEOBSTACLE, HeuristicType::EUCLIDEAN);
  const std::pair<AVec2, AVec2> searches[] = {
      {{0, 0}, {4, 4}}, {{4, 0}, {0, 4}}, {{0, 0}, {4, 4}}, {{3, 0}, {3, 3}}};
  for (const auto& [start, end] : searches) {
    EXPECT_EQ(
        Text(finder.Find(start, end)),
        FreshSearch(kWalls, start, end, DiagonalMovement::IFATMOSTONEOBSTACLE, HeuristicType::EUCLIDEAN));
  }
}

TEST(AStarTest, BackTraceFollowsParentsToTheRoot) {
  Grid grid(3, 1);
  AStar finder(grid);
  Node& a = grid.getNode(0, 0);
  Node& b = grid.getNode(1, 0);
  Node& c = grid.getNode(2, 0);
  b.parent = &a;
  c.parent = &b;
  EXPECT_EQ(finder.BackTrace(&c), (std::vector<Node*>{&a, &b, &c}));
  EXPECT_EQ(finder.BackTrace(&a), (std::vector<Node*>{&a}));
  EXPECT_TRUE(finder.BackTrace(nullptr).empty());
  // Links that loop are cut at the first node seen twice instead of running forever.
  a.parent = &c;
  EXPECT_EQ(finder.BackTrace(&c), (std::vector<Node*>{&a, &b, &c}));
}

}  // namespace
}  // namespace trio
