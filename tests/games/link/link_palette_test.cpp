// The colours of the colour-link end points and paths, read from the piece template, stay apart
// for every kind of colour vision: the smallest CIEDE2000 difference between any two of them,
// for normal vision and for the Machado-Oliveira-Fernandes (2009) simulations of protanopia,
// deuteranopia and tritanopia at full severity (applied to linear sRGB).
#include <gtest/gtest.h>

#include "support/colour_vision.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace trio::testing {
namespace {

// The lowest difference the shipped list reaches in every view (20.97, 20.12, 20.13, 20.19).
constexpr double kThreshold = 20.0;
constexpr size_t kColours = 11;

double SmallestDifference(const std::vector<std::string>& colours, const Matrix& m) {
  double best = 1e9;
  for (size_t i = 0; i < colours.size(); ++i)
    for (size_t j = i + 1; j < colours.size(); ++j)
      best = std::min(best, Ciede2000(Seen(colours[i], m), Seen(colours[j], m)));
  return best;
}

TEST(LinkPalette, TheDifferenceFormulaMatchesPublishedPairs) {
  struct Case {
    Vec3 a, b;
    double expected;
  };
  // Pairs 1, 7, 17 and 25 of Sharma, Wu and Dalal's CIEDE2000 test data.
  for (const Case& c : {Case{{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
                        Case{{50, 0, 0}, {50, -1, 2}, 2.3669}, Case{{50, 2.5, 0}, {73, 25, -18}, 27.1492},
                        Case{{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644}}) {
    EXPECT_NEAR(Ciede2000(c.a, c.b), c.expected, 5e-4);
  }
}

// Colours 1 to kColours of a template's first component list, without their opacity; entry 0
// is the empty cell.
std::vector<std::string> PathColours(const std::string& prefab, const std::string& member) {
  std::ifstream in(std::string(TRIO_SOURCE_ASSETS) + "/Prefabs/" + prefab + ".json");
  if (!in) return {};
  const nlohmann::json list = nlohmann::json::parse(in).at("components").at(0).at(member);
  std::vector<std::string> colours;
  for (size_t i = 1; i <= kColours && i < list.size(); ++i)
    colours.push_back(list.at(i).get<std::string>().substr(0, 7));
  return colours;
}

TEST(LinkPalette, EveryPairOfPathColoursStaysApartForEveryColourVision) {
  const std::vector<std::string> colours = PathColours("G00302", "colors");
  ASSERT_EQ(colours.size(), kColours) << "piece template colours";

  for (const ColourView& v : kColourViews) {
    const double smallest = SmallestDifference(colours, *v.matrix);
    RecordProperty(v.name, std::to_string(smallest));
    EXPECT_GE(smallest, kThreshold) << v.name << ": " << smallest;
  }
}

// A background cell shows a tint of the path over it, so both skins' tints carry the path colours.
TEST(LinkPalette, TheBackgroundTintsOfBothSkinsFollowThePathColours) {
  const std::vector<std::string> paths = PathColours("G00302", "colors");
  ASSERT_EQ(paths.size(), kColours);
  for (const char* skin : {"colors", "colors2"}) EXPECT_EQ(PathColours("G00304", skin), paths) << skin;
}

}  // namespace
}  // namespace trio::testing
