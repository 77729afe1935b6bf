// The colours of the colour-link end points and paths, read from the piece template, stay apart
// for every kind of colour vision: the smallest CIEDE2000 difference between any two of them,
// for normal vision and for the Machado-Oliveira-Fernandes (2009) simulations of protanopia,
// deuteranopia and tritanopia at full severity (applied to linear sRGB).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace trio::testing {
namespace {

using Vec3 = std::array<double, 3>;
using Matrix = std::array<Vec3, 3>;

constexpr double kPi = 3.14159265358979323846;
// The lowest difference the shipped list reaches in every view (20.97, 20.12, 20.13, 20.19).
constexpr double kThreshold = 20.0;
constexpr size_t kColours = 11;

const Matrix kIdentity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
const Matrix kProtanopia = {
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
const Matrix kDeuteranopia = {
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
const Matrix kTritanopia = {
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

Vec3 Lab(const Vec3& rgbLinear) {
  Vec3 c;
  for (size_t i = 0; i < 3; ++i) c[i] = std::clamp(rgbLinear[i], 0.0, 1.0);
  const double x = (0.4124564 * c[0] + 0.3575761 * c[1] + 0.1804375 * c[2]) / 0.95047;
  const double y = 0.2126729 * c[0] + 0.7151522 * c[1] + 0.0721750 * c[2];
  const double z = (0.0193339 * c[0] + 0.1191920 * c[1] + 0.9503041 * c[2]) / 1.08883;
  auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Deg(double rad) { return rad * 180 / kPi; }
double Rad(double deg) { return deg * kPi / 180; }

double Ciede2000(const Vec3& p, const Vec3& q) {
  const double c1 = std::hypot(p[1], p[2]), c2 = std::hypot(q[1], q[2]);
  const double cm = (c1 + c2) / 2;
  const double g = 0.5 * (1 - std::sqrt(std::pow(cm, 7) / (std::pow(cm, 7) + std::pow(25.0, 7))));
  const double a1 = p[1] * (1 + g), a2 = q[1] * (1 + g);
  const double c1p = std::hypot(a1, p[2]), c2p = std::hypot(a2, q[2]);
  auto hue = [](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    const double h = Deg(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(p[2], a1), h2 = hue(q[2], a2);
  const double dl = q[0] - p[0], dc = c2p - c1p;
  double dh = 0;
  if (c1p * c2p != 0) {
    dh = h2 - h1;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Rad(dh) / 2);
  const double lm = (p[0] + q[0]) / 2, cmp = (c1p + c2p) / 2;
  double hm = h1 + h2;
  if (c1p * c2p != 0) {
    if (std::abs(h1 - h2) <= 180)
      hm = (h1 + h2) / 2;
    else
      hm = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
  }
  const double t = 1 - 0.17 * std::cos(Rad(hm - 30)) + 0.24 * std::cos(Rad(2 * hm)) +
                   0.32 * std::cos(Rad(3 * hm + 6)) - 0.20 * std::cos(Rad(4 * hm - 63));
  const double dtheta = 30 * std::exp(-std::pow((hm - 275) / 25, 2));
  const double rc = 2 * std::sqrt(std::pow(cmp, 7) / (std::pow(cmp, 7) + std::pow(25.0, 7)));
  const double sl = 1 + 0.015 * std::pow(lm - 50, 2) / std::sqrt(20 + std::pow(lm - 50, 2));
  const double sc = 1 + 0.045 * cmp, sh = 1 + 0.015 * cmp * t;
  const double rt = -std::sin(Rad(2 * dtheta)) * rc;
  return std::sqrt(std::pow(dl / sl, 2) + std::pow(dc / sc, 2) + std::pow(dH / sh, 2) +
                   rt * (dc / sc) * (dH / sh));
}

Vec3 Seen(const std::string& hex, const Matrix& m) {
  Vec3 lin;
  for (size_t i = 0; i < 3; ++i) lin[i] = Linear(std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16) / 255.0);
  Vec3 out{};
  for (size_t i = 0; i < 3; ++i)
    for (size_t j = 0; j < 3; ++j) out[i] += m[i][j] * lin[j];
  return Lab(out);
}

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

  struct View {
    const char* name;
    const Matrix* matrix;
  };
  for (const View v : {View{"normal", &kIdentity}, View{"protanopia", &kProtanopia},
                       View{"deuteranopia", &kDeuteranopia}, View{"tritanopia", &kTritanopia}}) {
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
