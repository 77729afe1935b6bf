/*
 * Holds the longer calculations behind the value types: colour parsing, affine products and
 * inverses, and bounds. A matrix is listed by columns, (a, b), (c, d), (tx, ty), and a product
 * applies its right operand first.
 */
#include "platform/geometry.h"

#include <algorithm>
#include <cstring>
#include <numbers>

namespace engine {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

Color Color::FromHex(const char* hex) {
  if (hex == nullptr || hex[0] != '#') return {};
  const size_t n = std::strlen(hex + 1);
  if (n != 6 && n != 8) return {};
  // Alpha stays 1 when only six digits are given: "#ff8000" yields 1, 128/255 (about 0.502), 0 and
  // 1.
  float parts[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < n / 2; ++i) {
    const int hi = HexDigit(hex[1 + 2 * i]);
    const int lo = HexDigit(hex[2 + 2 * i]);
    if (hi < 0 || lo < 0) return {};
    parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {parts[0], parts[1], parts[2], parts[3]};
}

Affine2 Affine2::RotateDegrees(float deg) {
  const float rad = deg * std::numbers::pi_v<float> / 180.0f;
  const float cs = std::cos(rad);
  const float sn = std::sin(rad);
  // Positive angles turn counterclockwise with y up: 90 degrees takes (1, 0) to (0, 1).
  return {cs, sn, -sn, cs, 0, 0};
}

Affine2 Affine2::Trs(Vec2 t, float rotationDeg, Vec2 s) {
  return Translate(t) * RotateDegrees(rotationDeg) * Scale(s);
}

Affine2 Affine2::operator*(const Affine2& o) const {
  return {a * o.a + c * o.b,       b * o.a + d * o.b,       a * o.c + c * o.d,
          b * o.c + d * o.d,       a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::Inverse() const {
  const float det = a * d - b * c;
  if (det == 0) return {0, 0, 0, 0, 0, 0};
  const float id = 1.0f / det;
  // For a scale of 2 with tx = 10, det is 4, a becomes 0.5 and tx becomes -20 * 0.25 = -5, so 12
  // goes back to 1.
  return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
}

Rect TransformedBounds(const Affine2& m, const Rect& r) {
  // After a rotation any corner can be the extreme one, so all four are transformed.
  const Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                     m.Apply({r.x + r.w, r.y + r.h})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
