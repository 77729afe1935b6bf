/*
 * Holds two implementations of float writing and reading against each other, the portable one and
 * the one the engine namespace offers directly. Fixed values, seeded random values and a table of
 * good and bad texts go through both, and the results have to agree.
 */
#include "platform/float_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace engine {
namespace {

// The play-time counters and script numbers the game writes and reads: seconds from a frame
// to hours, with and without fractions.
const float kValues[] = {0.0f, 1.0f, 12.5f, 0.1f, 0.0166666675f, 1.1666663f, 5.5000167f, 100.0f,
                         3600.0f, 123456.789f, 7e5f, -2.25f, 0.001f, 99999.99f, 1e6f};

TEST(FloatText, ThePortableWritingReadsBackAndMatchesToChars) {
  for (float value : kValues) {
    const std::string text = portable::ShortestFloatText(value);
    // Exact equality, because the text must name this very float and not one close to it.
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
    EXPECT_EQ(text, ShortestFloatText(value)) << value;
  }
  std::mt19937 generator(7);
  std::uniform_real_distribution<float> seconds(0.001f, 100000.0f);
  std::uniform_real_distribution<float> power(-12.0f, 12.0f);
  // Three values a round make 6000 comparisons, and the fixed seed brings the same sequence back
  // when a failure is run again.
  for (int i = 0; i < 2000; ++i) {
    for (const float value : {seconds(generator), std::pow(10.0f, power(generator)), -seconds(generator)})
      ASSERT_EQ(portable::ShortestFloatText(value), ShortestFloatText(value)) << value;
  }
}

TEST(FloatText, ThePortableReadingTakesWhatFromCharsTakes) {
  struct Case {
    const char* text;
    bool read;
  };
  // "1e99" is well formed but beyond the largest float, about 3.4e38, so it counts as unreadable.
  const Case cases[] = {{"1.5", true},  {"-0.25", true}, {"10", true},   {"1e3", true},  {".5", true},
                        {"+1", false},  {" 1", false},   {"1 ", false},  {"0x10", false}, {"", false},
                        {"1.5s", false}, {"-", false},   {"1e99", false}, {"abc", false}};
  for (const Case& c : cases) {
    float standard = -7, ours = -7;
    const bool standardRead = ParseFloatText(c.text, standard);
    const bool oursRead = portable::ParseFloatText(c.text, ours);
    EXPECT_EQ(standardRead, c.read) << '"' << c.text << '"';
    EXPECT_EQ(oursRead, c.read) << '"' << c.text << '"';
    if (c.read) {
      EXPECT_EQ(ours, standard) << c.text;
    }
  }
}

}  // namespace
}  // namespace engine
