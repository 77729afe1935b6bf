// Making tweens. Every factory registers the tween with an engine, by default the current
// world's, and the tween plays from that engine's next update. A value tween takes its start
// value from the getter when it starts (after its delay), so a tween queued behind others
// starts from wherever they left the value.
#pragma once

#include <functional>

#include "platform/geometry.h"
#include "platform/tween/tween_engine.h"
#include "platform/tween/tween_ref.h"

namespace engine::Tweens {

// The tween engine of the current world.
TweenEngine& Current();

TweenRef To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration,
            TweenEngine& tweens = Current());
TweenRef To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue, float duration,
            TweenEngine& tweens = Current());
// Each channel, alpha included, moves on its own; results are kept within 0..1.
TweenRef To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration,
            TweenEngine& tweens = Current());

// A number from `from` to `to`, handed to `onValue` at every advance.
TweenRef Float(float from, float to, float duration, std::function<void(float)> onValue,
               TweenEngine& tweens = Current());

// Runs `callback` once `seconds` have passed (kill the handle to cancel it).
TweenRef Delay(float seconds, std::function<void()> callback, TweenEngine& tweens = Current());

// An empty sequence to fill before the next engine update.
SequenceRef Sequence(TweenEngine& tweens = Current());

}  // namespace engine::Tweens
