// The fast colour-link solver against the reference solver it replaced: the same counts on small
// boards of every kind, on boards made the way the generator makes them, and on boards too wide
// for its bit sets.
#include "tools/linkgen/link_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tools/linkgen/link_generator.h"
#include "tools/linkgen/link_random.h"
#include "tools/linkgen/link_reference_solver.h"

namespace {

using Ends = std::vector<std::array<int, 2>>;

struct BoardCase {
  const char* name;
  int rows, cols;
  Ends ends;
  int solutions;  // counted up to 10
};

class FastSolver : public ::testing::TestWithParam<BoardCase> {};

TEST_P(FastSolver, CountsAsTheReferenceDoes) {
  const BoardCase& c = GetParam();
  const linkgen::SolveResult fast = linkgen::LinkSolver(c.rows, c.cols, c.ends).Count(10);
  const linkgen::SolveResult reference = linkgen::ReferenceLinkSolver(c.rows, c.cols, c.ends).Count(10);
  ASSERT_FALSE(fast.aborted);
  ASSERT_FALSE(reference.aborted);
  EXPECT_EQ(reference.solutions, c.solutions);
  EXPECT_EQ(fast.solutions, c.solutions);
  if (c.solutions == 1) {
    EXPECT_EQ(fast.first, reference.first);
  }
}

// Cells are numbered row by row from the top left.
INSTANTIATE_TEST_SUITE_P(
    Boards, FastSolver,
    ::testing::Values(BoardCase{"OneSolution", 3, 3, {{0, 2}, {3, 5}, {6, 8}}, 1},
                      BoardCase{"TwoSolutionsOfTwoColours", 3, 3, {{0, 6}, {1, 8}}, 2},
                      BoardCase{"TwoSolutions", 3, 3, {{0, 8}}, 2},
                      BoardCase{"SeveralSolutions", 3, 4, {{0, 11}}, 4},
                      BoardCase{"NoSolutionByParity", 3, 3, {{0, 1}}, 0},
                      // Corner 0 lies between end points 1 and 3 of two colours: nothing can cover it.
                      BoardCase{"StrandedCorner", 3, 3, {{1, 2}, {3, 6}}, 0},
                      // Whichever way colour 1 runs between opposite corners, it parts colour 2's end points.
                      BoardCase{"ColourCutOff", 3, 3, {{0, 8}, {2, 6}}, 0},
                      // Settled by forced steps alone (below).
                      BoardCase{"ForcedChain", 4, 4, {{0, 7}, {11, 5}, {4, 9}}, 1},
                      BoardCase{"RoundACorridor", 2, 6, {{0, 6}}, 1},
                      BoardCase{"MiddleCellClosesItsColour", 1, 3, {{0, 2}}, 1},
                      BoardCase{"EndPointsOnOneCell", 2, 2, {{0, 1}, {1, 3}}, 0},
                      BoardCase{"EndPointOffTheBoard", 2, 2, {{0, 4}}, 0},
                      BoardCase{"NeighboursGoRound", 2, 2, {{0, 1}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// 0 1 2 3 / 4 5 6 7 / 8 9 10 11 / 12 13 14 15: end points 0 and 7, 11 and 5, 4 and 9. Tip 0 has
// one way on (1), and so has 1 (2); corner 3 can only link to tips 2 and 7, which closes colour 1;
// tip 4 must then step down, and so on: the board follows without one choice (the reference
// solver takes 14 steps).
TEST(FastSolver, DrawsAForcedChainWithoutAChoice) {
  const linkgen::SolveResult r = linkgen::LinkSolver(4, 4, {{0, 7}, {11, 5}, {4, 9}}).Count(2);
  EXPECT_EQ(r.solutions, 1);
  EXPECT_EQ(r.nodes, 1);
  EXPECT_EQ(r.first, (std::vector<int>{1, 1, 1, 1, 3, 2, 2, 1, 3, 3, 2, 2, 3, 3, 2, 2}));
}

// Wider than one 128-bit set holds (2 x 64 needs 130 places): counted all the same.
TEST(FastSolver, CountsBoardsTooWideForItsBitSets) {
  const linkgen::SolveResult r = linkgen::LinkSolver(2, 64, {{0, 64}}).Count(2);
  EXPECT_FALSE(r.aborted);
  EXPECT_EQ(r.solutions, 1);
  // Diagonal neighbours share a chessboard colour: no path over an even board joins them.
  EXPECT_EQ(linkgen::LinkSolver(2, 64, {{0, 65}}).Count(2).solutions, 0);
}

TEST(FastSolver, GivesUpWhenTheStepsRunOut) {
  const linkgen::SolveResult r = linkgen::LinkSolver(7, 7, {{0, 48}}).Count(2, 3);
  EXPECT_TRUE(r.aborted);
  EXPECT_EQ(r.nodes, 4);
}

// Boards as the generator starts them: a winding path through every cell cut into short pieces,
// so each has at least one solution and many have more.
TEST(FastSolverAgreement, CountsAsTheReferenceOnGeneratedBoards) {
  linkgen::LinkRandom rng(7);
  int unique = 0, several = 0;
  for (int round = 0; round < 400; ++round) {
    const int size = 4 + rng.Range(4), n = size * size;
    std::vector<int> path = linkgen::detail::Serpentine(size), where(n);
    for (int i = 0; i < 20 * n; ++i) linkgen::detail::Backbite(path, size, rng, where);
    Ends ends;
    for (int at = 0; at < n;) {
      int len = 2 + rng.Range(5);
      if (n - at - len < 2) len = n - at;
      ends.push_back({path[at], path[at + len - 1]});
      at += len;
    }
    const linkgen::SolveResult fast = linkgen::LinkSolver(size, size, ends).Count(10);
    const linkgen::SolveResult reference = linkgen::ReferenceLinkSolver(size, size, ends).Count(10);
    ASSERT_FALSE(fast.aborted || reference.aborted);
    ASSERT_EQ(fast.solutions, reference.solutions) << size << " x " << size << ", round " << round;
    ASSERT_GE(fast.solutions, 1);
    if (fast.solutions == 1) {
      EXPECT_EQ(fast.first, reference.first);
    }
    unique += fast.solutions == 1;
    several += fast.solutions > 1;
  }
  // Both outcomes must come up for the comparison to mean something.
  EXPECT_GT(unique, 40);
  EXPECT_GT(several, 40);
}

}  // namespace
