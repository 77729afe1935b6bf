// Small value types shared by every part of the engine: points, colours, rectangles and the
// 2D affine transform of a screen object. Design-canvas units, y grows upwards (as in the
// game's own coordinates); only scripts and pixels use y downwards.
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

inline float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }

// Straight RGBA with components in 0..1.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  constexpr bool operator==(const Color&) const = default;
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // "#rrggbb" or "#rrggbbaa"; returns white for anything else.
  static Color FromHex(const char* hex);
};

struct Rect {
  float x = 0;  // left
  float y = 0;  // bottom
  float w = 0;
  float h = 0;

  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  constexpr Vec2 Center() const { return {x + w / 2, y + h / 2}; }
  constexpr bool operator==(const Rect&) const = default;
};

// p' = (a*x + c*y + tx, b*x + d*y + ty)
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  static Affine2 RotateDegrees(float deg);
  // Translation * rotation * scale, the order a screen object applies them in.
  static Affine2 Trs(Vec2 t, float rotationDeg, Vec2 s);

  Affine2 operator*(const Affine2& o) const;  // this after o
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // The zero matrix for a singular one (a node scaled to 0 in some direction).
  Affine2 Inverse() const;
  bool Invertible() const { return a * d - b * c != 0; }
};

// The axis-aligned bounds of a rectangle after a transform.
Rect TransformedBounds(const Affine2& m, const Rect& r);

}  // namespace engine
