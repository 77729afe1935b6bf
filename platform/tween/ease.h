// Easing curves: map a tween's linear progress t in 0..1 to the progress shown. Robert Penner's
// formulas; the back curves overshoot by the customary 1.70158.
#pragma once

namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,  // the default of every tween but a sequence
  InOutQuad,
  OutCubic,
  OutSine,
  InBack,
  OutBack,
  InOutBack,
  OutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Exactly 0 at t <= 0 and exactly 1 at t >= 1, so a tween always lands on its end value.
float Evaluate(Ease ease, float t);

}  // namespace engine
