/*
 * Moves a tween along its timeline and turns each move into render calls and callbacks. Goto()
 * clamps the position, starts the tween once the delay is over, and hands the time after the delay
 * to Walk(), which splits it into passes; RenderPass() mirrors the odd Yoyo ones before the
 * subclass draws them. Callbacks may kill the tween, so killed_ is tested after they run. A
 * completion requested from inside Goto() is only flagged, and carried out when that advance ends.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/component.h"

namespace engine {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Loop indices are kept well inside int even for an endless tween that runs for days.
constexpr double kMaxLoopIndex = 1e9;

// Negative, infinite and NaN times become 0, so the timeline arithmetic starts from finite values.
double Sanitize(float seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0; }

}  // namespace

Tween::Tween(float duration) : duration_(Sanitize(duration)) {}

void Tween::SetDelay(float seconds) { delay_ = Sanitize(seconds); }

void Tween::SetLoops(int count, LoopType type) {
  loops_ = count < 0 ? -1 : std::max(count, 1);
  loopType_ = type;
}

void Tween::SetTarget(const void* target) {
  target_ = target;
  watchedComponent_ = nullptr;
}

void Tween::SetTarget(const Node* node) {
  target_ = node;
  watchedComponent_ = nullptr;
}

void Tween::SetTarget(const Component* component) {
  target_ = component;
  watchedComponent_ = component;
}

float Tween::Elapsed() const { return static_cast<float>(std::max(0.0, position_ - delay_)); }

// Leaves out the delay, unlike FullDuration(): delay 1, duration 2 and 3 loops give 6 here and 7
// there.
float Tween::Duration(bool includeLoops) const {
  if (!includeLoops) return static_cast<float>(duration_);
  return Endless() ? std::numeric_limits<float>::infinity() : static_cast<float>(duration_ * loops_);
}

double Tween::FullDuration() const { return Endless() ? kInfinity : delay_ + duration_ * loops_; }

void Tween::Invoke(Callback& slot) {
  if (!slot) return;
  // Run a moved-out copy: the callback may assign a new callback to this very slot.
  Callback running = std::move(slot);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly for the test
  // below.
  slot = nullptr;
  running();
  // Restores the callback for later passes unless the run put a new one in the slot.
  if (!slot) slot = std::move(running);
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (complete && !complete_) {
    if (inGoto_) {
      // Called from one of this tween's own callbacks: finish the current advance first.
      completeRequested_ = true;
      killRequested_ = true;
      return;
    }
    Complete();
  }
  KillSilently();
}

void Tween::Complete() {
  if (killed_ || complete_) return;
  if (inGoto_) {
    completeRequested_ = true;
    return;
  }
  if (!Endless()) {
    Goto(FullDuration());
    return;
  }
  // An endless tween has no end to jump to, so the current pass is finished instead: delay 1,
  // duration 2 and pass index 2 lead to 7.
  const int loop = std::max(lastRenderedLoop_, 0);
  Goto(delay_ + (loop + 1) * duration_);
  // Goto() cannot reach an infinite end, so completion is marked here.
  if (!killed_ && !complete_) {
    complete_ = true;
    Invoke(onComplete_);
  }
}

void Tween::KillSilently() {
  killed_ = true;
  watchedComponent_ = nullptr;
  for (size_t i = 0; i < ChildCount(); ++i) Child(i)->KillSilently();
}

bool Tween::TargetGone() {
  if (!watchedComponent_ || !watchedComponent_->destroyed()) return false;
  KillSilently();
  return true;
}

void Tween::Goto(double position) {
  if (killed_ || TargetGone()) return;
  const double full = FullDuration();
  // Written as a negation so that NaN also becomes 0.
  if (!(position > 0)) position = 0;
  // Snaps to the exact end, so rounding in the summed frame times cannot leave the tween just
  // short of it.
  if (position > full - kTimeEpsilon) position = full;
  const double from = position_;
  position_ = position;

  inGoto_ = true;
  // The lambda lets every early return still reach the clean-up of inGoto_ and the requests below.
  [&] {
    if (!started_) {
      if (position + kTimeEpsilon < delay_) return;
      started_ = true;
      Startup();
      Invoke(onStart_);
      if (killed_) return;
    }
    // Time beyond the delay is not lost: with delay 1, a move from 0.9 to 1.2 walks 0 to 0.2.
    Walk(std::max(0.0, from - delay_), std::max(0.0, position - delay_));
    if (killed_) return;
    Invoke(onUpdate_);
    if (killed_) return;
    if (position >= full) {
      if (!complete_) {
        complete_ = true;
        Invoke(onComplete_);
      }
    } else {
      complete_ = false;  // moved back off the end (a nested tween in a yoyo pass)
    }
  }();
  inGoto_ = false;

  const bool kill = killRequested_;
  // Cleared before Complete(), which enters Goto() again and would otherwise act on the same
  // request.
  killRequested_ = false;
  if (completeRequested_) {
    completeRequested_ = false;
    Complete();
  }
  if (kill) KillSilently();
}

void Tween::Walk(double from, double to) {
  const double dur = duration_;
  const double maxLoop = Endless() ? kMaxLoopIndex : loops_ - 1;

  if (dur <= kTimeEpsilon) {
    // Passes of no length all end at once; an endless one ends one pass per advance.
    if (to < from) return;
    const int last = Endless() ? lastRenderedLoop_ + 1 : loops_ - 1;
    for (int k = lastRenderedLoop_ + 1; k <= last; ++k) {
      if (k > 0 && loopType_ != LoopType::Yoyo) BeginLoop();
      RenderPass(k, 0, 0);
      if (killed_) return;
      completedLoops_ = k + 1;
      Invoke(onStepComplete_);
      if (killed_) return;
    }
    return;
  }

  // The usual advance stays inside the pass shown last.
  if (to >= from && lastRenderedLoop_ >= 0) {
    const double passStart = lastRenderedLoop_ * dur;
    if (from >= passStart && to < passStart + dur - kTimeEpsilon) {
      RenderPass(lastRenderedLoop_, from - passStart, to - passStart);
      return;
    }
  }

  // A time exactly on a pass boundary starts the next pass, or ends the previous one.
  auto loopStartingAt = [&](double t) {
    // With duration 2 and enough passes, time 4 gives index 2 here and index 1 in loopEndingAt.
    return static_cast<int>(std::clamp(std::floor((t + kTimeEpsilon) / dur), 0.0, maxLoop));
  };
  auto loopEndingAt = [&](double t) {
    if (t <= kTimeEpsilon) return 0;
    return static_cast<int>(std::clamp(std::ceil((t - kTimeEpsilon) / dur) - 1, 0.0, maxLoop));
  };

  // With duration 2, a move from 1.5 to 4.5 renders 1.5 to 2, then 0 to 2, then 0 to 0.5.
  if (to >= from) {
    const int first = loopStartingAt(from);
    const int last = loopEndingAt(to);
    for (int k = first; k <= last; ++k) {
      const double s = k == first ? std::clamp(from - k * dur, 0.0, dur) : 0.0;
      const double e = k == last ? std::clamp(to - k * dur, 0.0, dur) : dur;
      if (k > lastRenderedLoop_ && k > 0 && loopType_ != LoopType::Yoyo) BeginLoop();
      RenderPass(k, s, e);
      if (killed_) return;
      // The counter keeps a pass from being reported twice.
      if (e >= dur - kTimeEpsilon && completedLoops_ < k + 1) {
        completedLoops_ = k + 1;
        Invoke(onStepComplete_);
        if (killed_) return;
      }
    }
  } else {
    const int first = loopEndingAt(from);
    const int last = loopStartingAt(to);
    for (int k = first; k >= last; --k) {
      const double s = k == first ? std::clamp(from - k * dur, 0.0, dur) : dur;
      const double e = k == last ? std::clamp(to - k * dur, 0.0, dur) : 0.0;
      RenderPass(k, s, e);
      if (killed_) return;
      // Lowered so that passes entered again going backwards are reported once more when replayed
      // forwards. No step callback fires in this direction.
      completedLoops_ = std::min(completedLoops_, k);
    }
  }
}

void Tween::RenderPass(int loop, double from, double to) {
  // Must be read before lastRenderedLoop_ is overwritten.
  const bool fresh = loop != lastRenderedLoop_;
  lastRenderedLoop_ = loop;
  // With duration 2, an odd pass moving 0.5 to 1 is shown as 1.5 to 1.
  if (loopType_ == LoopType::Yoyo && loop % 2 == 1) {
    from = duration_ - from;
    to = duration_ - to;
  }
  RenderSpan(loop, from, to, fresh);
}

// started_ stays set, so Startup() and onStart_ do not run again. The index of -1 makes the next
// render fresh.
void Tween::Rewind() {
  if (!started_) return;
  RewindContent();
  position_ = 0;
  complete_ = false;
  completedLoops_ = 0;
  lastRenderedLoop_ = -1;
}

}  // namespace engine
