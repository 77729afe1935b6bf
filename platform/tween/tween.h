// One animation on a timeline: an optional delay, then `loops` passes of `duration` seconds.
// Subclasses say what a point of a pass looks like (a value tween sets a value, a sequence
// drives its children and callbacks); this class walks the timeline, handles the loops and
// fires the callbacks. Tweens are made by the factories in tweens.h / node_tweens.h and held
// through TweenRef; a tween plays from the first engine update after it was made.
#pragma once

#include <cstddef>
#include <functional>

#include "platform/tween/ease.h"

namespace engine {

class Node;
class Component;
class Sequence;
class TweenEngine;

enum class LoopType {
  Restart,      // every pass plays from the start again
  Yoyo,         // every other pass plays backwards
  Incremental,  // every pass continues from where the last ended (value tweens)
};

class Tween {
 public:
  using Callback = std::function<void()>;

  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // ---- settings (set before the tween starts; a tween inside a sequence keeps the delay and
  // loops it had when it was added)
  void SetEase(Ease ease) { ease_ = ease; }
  Ease ease() const { return ease_; }
  void SetDelay(float seconds);
  float delay() const { return static_cast<float>(delay_); }
  // count < 0 loops for ever; 0 is taken as 1.
  void SetLoops(int count, LoopType type = LoopType::Restart);
  int loops() const { return loops_; }
  LoopType loopType() const { return loopType_; }
  // Advance with the unscaled frame time, so the tween runs on while the game is slowed.
  void SetIgnoreTimeScale(bool ignore) { ignoreTimeScale_ = ignore; }
  bool ignoresTimeScale() const { return ignoreTimeScale_; }
  // The end value is an offset from the start value.
  void SetRelative(bool relative) { relative_ = relative; }
  bool relative() const { return relative_; }

  // The object the tween animates, for TweenEngine::Kill(target). Nodes and components are
  // also watched: once destroyed, the tween is killed silently.
  void SetTarget(const void* target);
  void SetTarget(const Node* node);
  void SetTarget(const Component* component);
  void SetTarget(std::nullptr_t) { SetTarget(static_cast<const void*>(nullptr)); }
  const void* target() const { return target_; }

  void OnStart(Callback cb) { onStart_ = std::move(cb); }                // once, when the delay is over
  void OnUpdate(Callback cb) { onUpdate_ = std::move(cb); }              // after each advance
  void OnStepComplete(Callback cb) { onStepComplete_ = std::move(cb); }  // at the end of every pass
  void OnComplete(Callback cb) { onComplete_ = std::move(cb); }          // once, at the very end
  // (Inside a looping sequence a tween plays, and so calls back, once per pass of the sequence.)

  // ---- control
  // Stops the tween for good. With `complete` it first jumps to the end (callbacks included).
  void Kill(bool complete = false);
  // Jumps to the end and fires what is due on the way; an endless tween ends its current pass.
  void Complete();
  // A tween inside a sequence follows its sequence instead.
  void Pause() { paused_ = true; }
  void Play() { paused_ = false; }

  // ---- state
  bool IsActive() const { return !killed_ && !complete_; }
  bool IsPlaying() const { return IsActive() && !paused_; }
  bool IsComplete() const { return complete_; }
  bool IsStarted() const { return started_; }
  // Seconds played after the delay, over all passes.
  float Elapsed() const;
  // One pass, or every pass (infinity when endless).
  float Duration(bool includeLoops = false) const;
  int CompletedLoops() const { return completedLoops_; }
  bool InSequence() const { return parent_ != nullptr; }
  // Nested tweens (a sequence's children).
  virtual size_t ChildCount() const { return 0; }
  virtual Tween* Child(size_t /*index*/) const { return nullptr; }

 protected:
  explicit Tween(float duration);

  // Called once when the delay is over: capture start values here.
  virtual void Startup() {}
  // Shows the pass `loop` between local times `from` and `to` (0..duration, `to` < `from` when
  // playing backwards). `fresh` is true on the first render of a pass, so events exactly at
  // `from` are due too.
  virtual void RenderSpan(int loop, double from, double to, bool fresh) = 0;
  // Called when a Restart/Incremental pass begins after the previous one ended.
  virtual void BeginLoop() {}
  // Puts what the tween shows back to its start, without callbacks.
  virtual void RewindContent() {}

  // Runs a callback stored in `slot`; the callback may replace itself or kill the tween.
  static void Invoke(Callback& slot);
  bool killed() const { return killed_; }
  double duration() const { return duration_; }
  void SetDuration(double seconds) { duration_ = seconds; }

  static constexpr double kTimeEpsilon = 1e-6;

 private:
  friend class TweenEngine;
  friend class Sequence;

  bool Endless() const { return loops_ < 0; }
  double FullDuration() const;  // delay + every pass; infinity when endless
  // Moves the timeline to `position` (seconds from the start of the delay).
  void Goto(double position);
  void Walk(double from, double to);
  void RenderPass(int loop, double from, double to);
  void Rewind();
  // Stops this tween and its children, without callbacks.
  void KillSilently();
  // True when the watched component was destroyed: the tween is killed then.
  bool TargetGone();

  double duration_ = 0;
  double delay_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = kDefaultEase;
  bool ignoreTimeScale_ = false;
  bool relative_ = false;

  const void* target_ = nullptr;
  const Component* watchedComponent_ = nullptr;

  Callback onStart_, onUpdate_, onStepComplete_, onComplete_;

  double position_ = 0;
  int completedLoops_ = 0;
  int lastRenderedLoop_ = -1;
  bool started_ = false;
  bool complete_ = false;
  bool killed_ = false;
  bool paused_ = false;
  bool inGoto_ = false;
  bool completeRequested_ = false;
  bool killRequested_ = false;
  Sequence* parent_ = nullptr;
};

}  // namespace engine
