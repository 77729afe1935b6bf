// The tile colours of the number-merge game, read from the tile templates: numbers that meet on
// a board (one or two apart, and any two of 1 to 5, which fill most boards) stay clearly apart
// for normal vision and for protanopia, deuteranopia and tritanopia; a queued number has the
// colour of the same number on the board.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/colour_vision.h"

namespace trio::testing {
namespace {

// The lowest difference the shipped list reaches in every view (17.9, 17.3, 12.96, 13.2); the
// earlier orange-to-red ramp had 6.5, 1.6, 1.5 and 2.3.
constexpr double kThreshold = 12.5;
constexpr int kRamp = 20;
// The queue's list starts two entries earlier, with the numbers -2 and -1.
constexpr int kQueueShift = 2;

std::vector<std::string> TemplateColours(const std::string& prefab) {
  std::ifstream in(std::string(TRIO_SOURCE_ASSETS) + "/Prefabs/" + prefab + ".json");
  if (!in) return {};
  const nlohmann::json tile = nlohmann::json::parse(in);
  std::vector<std::string> out;
  for (const auto& component : tile.at("components"))
    if (component.value("type", "") == prefab)
      for (const auto& c : component.at("colors")) out.push_back(c.get<std::string>().substr(0, 7));
  return out;
}

std::set<std::pair<int, int>> PairsThatMeet() {
  std::set<std::pair<int, int>> pairs;
  for (int i = 0; i < kRamp; ++i)
    for (int d : {1, 2}) pairs.insert(std::minmax(i, (i + d) % kRamp));
  for (int i = 1; i <= 5; ++i)
    for (int j = i + 1; j <= 5; ++j) pairs.insert({i, j});
  return pairs;
}

TEST(MergePalette, NumbersThatMeetOnABoardStayApartForEveryColourVision) {
  const std::vector<std::string> ramp = TemplateColours("G00101");
  ASSERT_EQ(ramp.size(), static_cast<size_t>(kRamp));
  for (const ColourView& v : kColourViews) {
    double smallest = 1e9;
    std::string closest;
    for (const auto& [i, j] : PairsThatMeet()) {
      const double d = Ciede2000(Seen(ramp[i], *v.matrix), Seen(ramp[j], *v.matrix));
      if (d < smallest) {
        smallest = d;
        closest = ramp[i] + " and " + ramp[j];
      }
    }
    RecordProperty(v.name, std::to_string(smallest));
    EXPECT_GE(smallest, kThreshold) << v.name << ": " << closest;
  }
}

TEST(MergePalette, AQueuedNumberHasTheColourOfTheSameNumberOnTheBoard) {
  const std::vector<std::string> board = TemplateColours("G00101");
  const std::vector<std::string> queue = TemplateColours("G00105");
  ASSERT_EQ(board.size(), static_cast<size_t>(kRamp));
  ASSERT_EQ(queue.size(), static_cast<size_t>(kRamp));
  for (int number = 0; number + kQueueShift < kRamp; ++number)
    EXPECT_EQ(queue[number + kQueueShift], board[number]) << "number " << number;
}

}  // namespace
}  // namespace trio::testing
