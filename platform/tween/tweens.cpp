/*
 * Makes value tweens, plain waits and sequences, adds each to an engine and returns a handle that
 * shares it. One template serves float, Vec2 and Color through small overloaded helpers. A value
 * travels from the getter, read in Startup, through the easing in RenderSpan to the setter.
 * Startup has to run before RenderSpan or RewindContent, as both use the start value it stores.
 */
#include "platform/tween/tweens.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/world.h"

namespace engine::Tweens {

namespace {

float Plus(float a, float b) { return a + b; }
Vec2 Plus(Vec2 a, Vec2 b) { return a + b; }
// Sums and differences of colours are not clamped: a channel going from 0.8 to 0.2 needs its
// change of -0.6.
Color Plus(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
float Minus(float a, float b) { return a - b; }
Vec2 Minus(Vec2 a, Vec2 b) { return a - b; }
Color Minus(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
float Times(float a, float s) { return a * s; }
Vec2 Times(Vec2 a, float s) { return a * s; }
Color Times(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
// Numbers and vectors pass unchanged, so an overshooting ease stays visible in them.
float Shown(float v) { return v; }
Vec2 Shown(Vec2 v) { return v; }
// Overshooting eases must not push a colour out of range.
Color Shown(Color c) {
  auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
  return {unit(c.r), unit(c.g), unit(c.b), unit(c.a)};
}

template <class T>
class ValueTween final : public Tween {
 public:
  ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
      : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), endSetting_(end) {}

 protected:
  void Startup() override {
    start_ = getter_ ? getter_() : T{};
    // With a start of 3 and a setting of 5, a relative tween ends at 8 and an absolute one at 5.
    end_ = relative() ? Plus(start_, endSetting_) : endSetting_;
  }

  // The value is worked out afresh from `to` and the loop number, so nothing adds up from frame to
  // frame and a long frame lands exactly. Incremental loops shift the base by the whole change:
  // from 10 to 14, loop 2 starts at 18 and is at 20 when the ease gives 0.5.
  void RenderSpan(int loop, double /*from*/, double to, bool /*fresh*/) override {
    // A zero duration would divide by zero; it counts as being at the end.
    const float t = duration() > 0 ? static_cast<float>(to / duration()) : 1.0f;
    const T change = Minus(end_, start_);
    const T base =
        loopType() == LoopType::Incremental ? Plus(start_, Times(change, static_cast<float>(loop))) : start_;
    Set(Plus(base, Times(change, Evaluate(ease(), t))));
  }

  void RewindContent() override { Set(start_); }

 private:
  void Set(T value) {
    // Only the value handed out is limited, not start_ or end_. A channel at 0.8 with a relative
    // 0.5 aims for 1.3, so under a linear ease it shows 1 from t = 0.4 on.
    if (setter_) setter_(Shown(value));
  }

  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T endSetting_;
  T start_{};
  T end_{};
};

// Nothing to show: only its time and callbacks matter.
class IntervalTween final : public Tween {
 public:
  explicit IntervalTween(float duration) : Tween(duration) { SetEase(Ease::Linear); }

 protected:
  void RenderSpan(int, double, double, bool) override {}
};

template <class T>
TweenRef Make(std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
              TweenEngine& tweens) {
  auto tween = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
  // The engine gets its share before the pointer is moved into the handle; the other way round it
  // would be given null.
  tweens.Add(tween);
  return TweenRef(std::move(tween));
}

}  // namespace

// Needs a current world whose tween engine exists, since the pointer is dereferenced unchecked.
TweenEngine& Current() { return *World::Get().tweens; }

TweenRef To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration,
            TweenEngine& tweens) {
  return Make<float>(std::move(getter), std::move(setter), endValue, duration, tweens);
}

TweenRef To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue, float duration,
            TweenEngine& tweens) {
  return Make<Vec2>(std::move(getter), std::move(setter), endValue, duration, tweens);
}

TweenRef To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration,
            TweenEngine& tweens) {
  return Make<Color>(std::move(getter), std::move(setter), endValue, duration, tweens);
}

TweenRef Float(float from, float to, float duration, std::function<void(float)> onValue,
               TweenEngine& tweens) {
  // The getter returns the captured number, so SetRelative works here too: from 2 to 5 then ends
  // at 7.
  return Make<float>([from] { return from; }, std::move(onValue), to, duration, tweens);
}

TweenRef Delay(float seconds, std::function<void()> callback, TweenEngine& tweens) {
  auto tween = std::make_shared<IntervalTween>(seconds);
  tween->OnComplete(std::move(callback));
  tweens.Add(tween);
  return TweenRef(std::move(tween));
}

SequenceRef Sequence(TweenEngine& tweens) {
  // The namespace is spelled out because plain Sequence names this function here.
  auto sequence = std::make_shared<engine::Sequence>();
  tweens.Add(sequence);
  return SequenceRef(std::move(sequence));
}

}  // namespace engine::Tweens
