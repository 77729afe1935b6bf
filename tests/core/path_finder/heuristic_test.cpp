/*
 * Checks four distance estimates twice: as plain functions of a coordinate difference, and through
 * AStar::doCost, which picks one by the heuristic type given to the constructor. The first suite
 * runs every row of one table through all four functions. The second keeps the difference at
 * (3,4), where the results 7, 5, 16 and 4 all differ, so a type that reaches the wrong function
 * cannot pass by chance.
 */
#include "core/path_finder/heuristic.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/path_finder/a_star.h"

namespace trio {
namespace {

// Rows are filled by position, so a reordered field would silently swap expected values between
// functions.
struct CostCase {
  float dx;
  float dy;
  float manhattan;
  float euclidean;
  float octile;
  float chebyshev;
};

class HeuristicTest : public testing::TestWithParam<CostCase> {};

// EXPECT_FLOAT_EQ allows a few units in the last place, which the square roots need.
TEST_P(HeuristicTest, ValuesForDifferences) {
  const CostCase& c = GetParam();
  EXPECT_FLOAT_EQ(manhattan(c.dx, c.dy), c.manhattan);
  EXPECT_FLOAT_EQ(euclidean(c.dx, c.dy), c.euclidean);
  EXPECT_FLOAT_EQ(octile(c.dx, c.dy), c.octile);
  EXPECT_FLOAT_EQ(chebyshev(c.dx, c.dy), c.chebyshev);
}

// The octile factor is sqrt(dx^2 + dy^2) - 1 of the differences themselves: only one diagonal
// step, (1,1), gives the familiar sqrt(2); (3,4) gives 4 * 3 + 4.
INSTANTIATE_TEST_SUITE_P(
    Differences, HeuristicTest,
    testing::Values(CostCase{0, 0, 0, 0, 0, 0},                                  //
                    CostCase{1, 1, 2, std::sqrt(2.0f), std::sqrt(2.0f), 1},      //
                    CostCase{2, 0, 2, 2, 2, 2},                                  // F * 0 + 2
                    CostCase{0, 2, 2, 2, 2, 2},                                  // F * 0 + 2
                    CostCase{1, 2, 3, std::sqrt(5.0f), std::sqrt(5.0f) + 1, 2},  // F * 1 + 2
                    CostCase{2, 1, 3, std::sqrt(5.0f), std::sqrt(5.0f) + 1, 2},  // F * 1 + 2
                    CostCase{3, 4, 7, 5, 16, 4},                                 // F = 4: 4 * 3 + 4
                    CostCase{4, 3, 7, 5, 16, 4},                                 // 4 * 3 + 4
                    CostCase{2, 2, 4, std::sqrt(8.0f), (std::sqrt(8.0f) - 1) * 2 + 2,
                             2},  // equal: F * dy + dx
                    CostCase{1.5f, 0.5f, 2, std::sqrt(2.5f), (std::sqrt(2.5f) - 1) * 0.5f + 1.5f, 1.5f}));

TEST(DoCostTest, DispatchesOnTheSearchersHeuristic) {
  // One cell is enough, since no path is searched and doCost works on the differences it is given.
  Grid grid(1, 1);
  const struct {
    HeuristicType type;
    float expected;
  } cases[] =
      {
          {HeuristicType::MANHATTAN, 7.0f},      {HeuristicType::EUCLIDEAN, 5.0f},
          {HeuristicType::OCTILE, 16.0f},        {HeuristicType::CHEBYSHEV, 4.0f},
          {static_cast<HeuristicType>(7), 0.0f},  // outside the enumeration: no estimate
      };
  for (const auto& c : cases) {
    AStar finder(grid, DiagonalMovement::NEVER, c.type);
    EXPECT_FLOAT_EQ(finder.doCost(3.0f, 4.0f), c.expected) << "heuristic " << static_cast<int>(c.type);
  }
}

}  // namespace
}  // namespace trio
