/*
 * Computes eased progress from linear progress. Evaluate settles both ends first, so the formulas
 * only see t strictly between 0 and 1.
 */
#include "platform/tween/ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kBack = 1.70158f;

// Four pieces of one parabola. The first reaches 1 at t = 1/2.75, as 7.5625 is 2.75 squared; the
// later ones dip to 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  if (!(t > 0)) return 0;  // also catches NaN
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::OutCubic: {
      const float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::OutSine:
      return std::sin(t * std::numbers::pi_v<float> / 2);
    case Ease::InBack:
      // Goes below 0 early on: t = 0.5 gives about -0.09.
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      const float u = t - 1;
      return u * u * ((kBack + 1) * u + kBack) + 1;
    }
    case Ease::InOutBack: {
      // The larger overshoot applies to each half; both halves give 0.5 at t = 0.5.
      constexpr float s = kBack * 1.525f;
      const float u = t * 2;
      if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
      const float v = u - 2;
      return 0.5f * (v * v * ((s + 1) * v + s) + 2);
    }
    case Ease::OutBounce:
      return OutBounce(t);
  }
  return t;
}

}  // namespace engine
