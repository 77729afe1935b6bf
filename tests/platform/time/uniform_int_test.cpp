#include "platform/time/uniform_int.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace engine {
namespace {

// The desktop's standard library draws these; the browser build must draw the same.
template <class Int>
void ExpectSameAsTheDesktop(Int a, Int b, unsigned seed) {
  std::mt19937 ours(seed), desktop(seed);
  std::uniform_int_distribution<Int> distribution(a, b);
  for (int i = 0; i < 2000; ++i) {
    const Int expected = distribution(desktop);
    const Int drawn = UniformInt<Int>(ours, a, b);
    ASSERT_EQ(drawn, expected) << "draw " << i << " of [" << a << ", " << b << "] from seed " << seed;
  }
}

TEST(UniformInt, DrawsWhatTheDesktopsDistributionDrawsForEveryRangeTheGamesUse) {
  for (unsigned seed : {0u, 1u, 5489u, 123456789u}) {
    ExpectSameAsTheDesktop<int>(1, 5, seed);          // a cell's number
    ExpectSameAsTheDesktop<int>(1, 99, seed);         // a percentage roll
    ExpectSameAsTheDesktop<int>(-80, 79, seed);       // a flying diamond's offset
    ExpectSameAsTheDesktop<int>(7, 7, seed);          // one value only
    ExpectSameAsTheDesktop<int64_t>(1, 1000, seed);   // a weighted pick
    ExpectSameAsTheDesktop<long long>(1, 3, seed);
    ExpectSameAsTheDesktop<size_t>(0, 24, seed);      // a cell index
    ExpectSameAsTheDesktop<uint32_t>(0, std::numeric_limits<uint32_t>::max(), seed);  // one whole draw
    ExpectSameAsTheDesktop<int64_t>(0, int64_t{1} << 40, seed);  // wider than one draw
    ExpectSameAsTheDesktop<int>(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), seed);
  }
}

// Written down once from the desktop, so any library's build can be held to it.
TEST(UniformInt, TheFirstDrawsOfSeedOneAreKnown) {
  std::mt19937 generator(1);
  std::vector<int> drawn;
  for (int i = 0; i < 12; ++i) drawn.push_back(UniformInt(generator, 1, 5));
  EXPECT_EQ(drawn, (std::vector<int>{3, 5, 4, 5, 1, 1, 2, 5, 1, 2, 1, 2}));
}

}  // namespace
}  // namespace engine
