// Colour difference as seen with normal vision and with simulated colour-vision deficiencies:
// CIELAB (D65) from sRGB, the CIEDE2000 difference, and the Machado-Oliveira-Fernandes (2009)
// simulations of protanopia, deuteranopia and tritanopia at full severity (applied to linear sRGB).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace trio::testing {

using Vec3 = std::array<double, 3>;
using Matrix = std::array<Vec3, 3>;

// Turns a hex colour into Lab coordinates as a given kind of vision sees it, and measures how far
// apart two such results are. Seen() undoes the sRGB curve, applies one matrix and hands the
// result to Lab(), and Ciede2000() compares two Lab values. Both colours of a pair must go through
// the same matrix, and kColourViews lists the matrices for a caller to loop over.
inline constexpr double kPi = 3.14159265358979323846;

inline const Matrix kIdentity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// Rows give the output red, green and blue. In this and the next two matrices each row sums to 1
// within rounding, so greys stay as they are.
inline const Matrix kProtanopia = {
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
inline const Matrix kDeuteranopia = {
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
inline const Matrix kTritanopia = {
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

inline double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

inline Vec3 Lab(const Vec3& rgbLinear) {
  Vec3 c;
  // A simulation can leave the range 0 to 1: pure red under kProtanopia gives blue -0.003882,
  // which becomes 0 here.
  for (size_t i = 0; i < 3; ++i) c[i] = std::clamp(rgbLinear[i], 0.0, 1.0);
  // Dividing by the white point makes white come out as x = y = z = 1, and so as L 100 with a and
  // b at about 0.
  const double x = (0.4124564 * c[0] + 0.3575761 * c[1] + 0.1804375 * c[2]) / 0.95047;
  const double y = 0.2126729 * c[0] + 0.7151522 * c[1] + 0.0721750 * c[2];
  const double z = (0.0193339 * c[0] + 0.1191920 * c[1] + 0.9503041 * c[2]) / 1.08883;
  auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

inline double Deg(double rad) { return rad * 180 / kPi; }
inline double Rad(double deg) { return deg * kPi / 180; }

inline double Ciede2000(const Vec3& p, const Vec3& q) {
  const double c1 = std::hypot(p[1], p[2]), c2 = std::hypot(q[1], q[2]);
  const double cm = (c1 + c2) / 2;
  // Near 0.5 for greyish colours and near 0 for vivid ones, so the a axis is stretched mainly
  // close to grey.
  const double g = 0.5 * (1 - std::sqrt(std::pow(cm, 7) / (std::pow(cm, 7) + std::pow(25.0, 7))));
  const double a1 = p[1] * (1 + g), a2 = q[1] * (1 + g);
  const double c1p = std::hypot(a1, p[2]), c2p = std::hypot(a2, q[2]);
  auto hue = [](double b, double a) {
    // A grey has no hue, so it is given 0 and the hue terms below treat it apart.
    if (a == 0 && b == 0) return 0.0;
    const double h = Deg(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(p[2], a1), h2 = hue(q[2], a2);
  const double dl = q[0] - p[0], dc = c2p - c1p;
  double dh = 0;
  if (c1p * c2p != 0) {
    // Takes the short way round the circle: from 350 to 10 the difference is -340, which becomes
    // 20.
    dh = h2 - h1;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Rad(dh) / 2);
  const double lm = (p[0] + q[0]) / 2, cmp = (c1p + c2p) / 2;
  // If either colour is grey its hue is 0, so the plain sum is the other one's hue. Otherwise 350
  // and 10 average to 0, not 180.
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
  // This term multiplies the chroma and hue differences, so both must keep their signs up to the
  // final sum.
  const double rt = -std::sin(Rad(2 * dtheta)) * rc;
  return std::sqrt(std::pow(dl / sl, 2) + std::pow(dc / sc, 2) + std::pow(dH / sh, 2) +
                   rt * (dc / sc) * (dH / sh));
}

inline Vec3 Seen(const std::string& hex, const Matrix& m) {
  Vec3 lin;
  // Expects the form "#rrggbb": the first character is skipped and the pairs start at 1, 3 and 5.
  // std::stoi throws if a pair does not begin with a hex digit.
  for (size_t i = 0; i < 3; ++i) lin[i] = Linear(std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16) / 255.0);
  Vec3 out{};
  for (size_t i = 0; i < 3; ++i)
    for (size_t j = 0; j < 3; ++j) out[i] += m[i][j] * lin[j];
  return Lab(out);
}

struct ColourView {
  const char* name;
  // Points at one of the shared matrices above and does not own it.
  const Matrix* matrix;
};
inline const std::array<ColourView, 4> kColourViews{{{"normal", &kIdentity},
                                                     {"protanopia", &kProtanopia},
                                                     {"deuteranopia", &kDeuteranopia},
                                                     {"tritanopia", &kTritanopia}}};

}  // namespace trio::testing
