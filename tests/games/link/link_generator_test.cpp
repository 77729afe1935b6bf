// The checkpoint generator: its test for pieces that touch themselves, and the same boards whichever
// solver settles its joins (the shipped tables depend on it making the same choices).
#include "tools/linkgen/link_generator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/linkgen/link_board.h"
#include "tools/linkgen/link_random.h"
#include "tools/linkgen/link_reference_solver.h"
#include "tools/linkgen/link_solver.h"

namespace {

// One path and the part of it to test. The range is half open: `from` is counted and `to` is not,
// so 0 to 4 covers the first four cells. A touch is two cells side by side on the board but not
// next to each other in the path.
struct TouchCase {
  const char* name;
  std::vector<int> path;  // cells of a 4 x 4 board: 0 1 2 3 / 4 5 6 7 / ...
  size_t from, to;
  bool touches;
};

class PieceTouch : public ::testing::TestWithParam<TouchCase> {};

TEST_P(PieceTouch, FindsNeighboursThatAreNotConsecutive) {
  const TouchCase& c = GetParam();
  EXPECT_EQ(linkgen::detail::TouchesItself(c.path, c.from, c.to, 4), c.touches);
}

// In UTurn, 0 and 4 lie one above the other though three steps apart. In Spiral the last cell, 5,
// comes to lie beside 1. The closing lambda turns each case's name into the test's name, so names
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Pieces, PieceTouch,
                         ::testing::Values(TouchCase{"StraightRow", {0, 1, 2, 3}, 0, 4, false},
                                           TouchCase{"Corner", {0, 1, 2, 6, 10}, 0, 5, false},
                                           TouchCase{"UTurn", {0, 1, 5, 4}, 0, 4, true},
                                           // Wrapping from the end of a row to the next is no step.
                                           TouchCase{"AcrossTheRowEnd", {3, 7, 6, 5, 4}, 0, 5, false},
                                           TouchCase{
                                               "Spiral", {0, 1, 2, 3, 7, 11, 10, 9, 8, 4, 5}, 0, 11, true},
                                           // Only the range counts: 0 and 4 touch, but 0 is left out.
                                           TouchCase{"OutsideTheRange", {0, 1, 5, 4}, 1, 4, false},
                                           TouchCase{"SingleCell", {5}, 0, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PieceTouch, AgreesWithComparingEveryPair) {
  linkgen::LinkRandom rng(11);
  for (int round = 0; round < 200; ++round) {
    const int size = 3 + rng.Range(5), n = size * size;
    std::vector<int> path = linkgen::detail::Serpentine(size), where(n);
    // Many random changes to the regular starting path give winding ones, so both answers turn up
    // over the rounds.
    for (int i = 0; i < 10 * n; ++i) linkgen::detail::Backbite(path, size, rng, where);
    // `to` is at least from + 1 and at most n, so the range is never empty and never runs past the
    // path.
    const size_t from = rng.Range(n), to = from + 1 + rng.Range(n - static_cast<int>(from));
    bool pairs = false;
    // The slow but obvious answer. j starts at i + 2 because consecutive cells are neighbours in
    // any path.
    for (size_t i = from; i < to; ++i)
      for (size_t j = i + 2; j < to; ++j) pairs = pairs || linkgen::Adjacent(size, path[i], path[j]);
    ASSERT_EQ(linkgen::detail::TouchesItself(path, from, to, size), pairs) << "round " << round;
  }
}

TEST(Generator, MakesTheSameBoardsWithEitherSolver) {
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    linkgen::GenerateOptions options;
    // Odd seeds give a 6 x 6 board and even ones 5 x 5, with as many colours as rows.
    options.size = 5 + static_cast<int>(seed % 2);
    options.colors = options.size;
    // Each run gets its own random source from the same seed. A single different choice would
    // shift all later draws and show in the boards.
    linkgen::LinkRandom fastRng(seed), referenceRng(seed);
    const auto fast = linkgen::GenerateBoard<linkgen::LinkSolver>(fastRng, options);
    const auto reference = linkgen::GenerateBoard<linkgen::ReferenceLinkSolver>(referenceRng, options);
    ASSERT_TRUE(fast && reference) << "seed " << seed;
    EXPECT_EQ(fast->cells, reference->cells) << "seed " << seed;
    // Equal node counts ask for more than equal boards: both solvers must also do the same amount
    // of search.
    EXPECT_EQ(fast->solverNodes, reference->solverNodes) << "seed " << seed;
    EXPECT_EQ(fast->attempts, reference->attempts) << "seed " << seed;
  }
}

}  // namespace
