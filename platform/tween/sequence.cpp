/*
 * Plays a timeline of child tweens and callbacks by giving each child a time local to its own
 * start. The adding methods check the sequence and the candidate first, then record an item and
 * stretch the duration where needed. When the base class starts the sequence, the items are sorted
 * once, and both render directions rely on that order. Each advance then arrives in RenderSpan,
 * which eases the span and walks the items forwards or backwards, while looping and rewinding go
 * through RewindChildren.
 */
#include "platform/tween/sequence.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/dev_log.h"

namespace engine {

namespace {

bool ValidTime(float seconds) { return std::isfinite(seconds) && seconds >= 0; }

bool Refuse(const char* operation, const char* reason) {
  DevLog::Write(std::string("tween: Sequence::") + operation + " refused: " + reason);
  return false;
}

}  // namespace

Sequence::Sequence() : Tween(0) {
  // A sequence's own time runs straight unless asked otherwise; its children bring their eases.
  SetEase(Ease::Linear);
}

bool Sequence::CanAdd(const char* operation) const {
  if (killed() || IsComplete()) return Refuse(operation, "the sequence is no longer active");
  if (IsStarted()) return Refuse(operation, "the sequence has already started");
  return true;
}

bool Sequence::CanAdopt(const Tween* tween, const char* operation) const {
  if (!tween) return Refuse(operation, "no tween");
  if (tween == this) return Refuse(operation, "a sequence cannot contain itself");
  // Climbs through the enclosing sequences; adopting one of them would make a cycle of owners and
  // endless recursion when the tree is walked.
  for (const Tween* t = parent_; t; t = t->parent_)
    if (t == tween) return Refuse(operation, "the tween contains this sequence");
  if (tween->parent_) return Refuse(operation, "the tween is already in a sequence");
  if (!tween->IsActive()) return Refuse(operation, "the tween is no longer active");
  // The position is tested too because a tween still waiting out its delay has advanced without
  // being started.
  if (tween->IsStarted() || tween->position_ > 0) return Refuse(operation, "the tween has already started");
  return true;
}

// Callers have already validated the tween. FullDuration() includes delay and loops: a tween with
// delay 0.5, duration 1 and 2 loops placed at 2 ends at 4.5.
bool Sequence::Place(double at, const std::shared_ptr<Tween>& tween) {
  if (tween->Endless()) {
    // An endless pass would never let the sequence end.
    DevLog::Write("tween: an endless tween inside a sequence plays once");
    // Has to happen before FullDuration() is read below, which would otherwise be infinite.
    tween->loops_ = 1;
  }
  tween->parent_ = this;
  items_.push_back({at, tween, nullptr});
  children_.push_back(tween.get());
  // Join() starts here. Intervals appended and callbacks leave it alone, so a Join() after them
  // still lines up with the last tween.
  lastPlacedAt_ = at;
  SetDuration(std::max(duration(), at + tween->FullDuration()));
  return true;
}

bool Sequence::Append(const std::shared_ptr<Tween>& tween) {
  if (!CanAdd("Append") || !CanAdopt(tween.get(), "Append")) return false;
  return Place(duration(), tween);
}

bool Sequence::Join(const std::shared_ptr<Tween>& tween) {
  if (!CanAdd("Join") || !CanAdopt(tween.get(), "Join")) return false;
  return Place(lastPlacedAt_, tween);
}

bool Sequence::Insert(float atTime, const std::shared_ptr<Tween>& tween) {
  if (!CanAdd("Insert") || !CanAdopt(tween.get(), "Insert")) return false;
  if (!ValidTime(atTime)) return Refuse("Insert", "the time must be a number of seconds >= 0");
  return Place(atTime, tween);
}

bool Sequence::AppendInterval(float seconds) {
  if (!CanAdd("AppendInterval")) return false;
  if (!ValidTime(seconds)) return Refuse("AppendInterval", "the interval must be a number of seconds >= 0");
  SetDuration(duration() + seconds);
  return true;
}

bool Sequence::PrependInterval(float seconds) {
  if (!CanAdd("PrependInterval")) return false;
  if (!ValidTime(seconds)) return Refuse("PrependInterval", "the interval must be a number of seconds >= 0");
  for (auto& item : items_) item.start += seconds;
  lastPlacedAt_ += seconds;
  SetDuration(duration() + seconds);
  return true;
}

bool Sequence::AppendCallback(Callback callback) {
  if (!CanAdd("AppendCallback")) return false;
  items_.push_back({duration(), nullptr, std::move(callback)});
  return true;
}

bool Sequence::InsertCallback(float atTime, Callback callback) {
  if (!CanAdd("InsertCallback")) return false;
  if (!ValidTime(atTime)) return Refuse("InsertCallback", "the time must be a number of seconds >= 0");
  items_.push_back({atTime, nullptr, std::move(callback)});
  SetDuration(std::max(duration(), static_cast<double>(atTime)));
  return true;
}

void Sequence::Startup() {
  // Time order; what shares a time keeps the order it was added in.
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Item& a, const Item& b) { return a.start < b.start; });
}

void Sequence::RenderSpan(int /*loop*/, double from, double to, bool fresh) {
  const double dur = duration();
  // A zero duration is left uneased, since the progress is a division by it. Direction is chosen
  // after easing, because a curve that turns back makes time run backwards within a forward pass.
  if (ease() != Ease::Linear && dur > 0) {
    from = dur * Evaluate(ease(), static_cast<float>(from / dur));
    to = dur * Evaluate(ease(), static_cast<float>(to / dur));
  }
  if (to >= from)
    RenderForward(from, to, fresh);
  else
    RenderBackward(from, to, fresh);
}

void Sequence::RenderForward(double from, double to, bool fresh) {
  for (size_t i = 0; i < items_.size(); ++i) {
    Item& item = items_[i];
    // Items are sorted by start, so nothing after this one is due either.
    if (item.start > to + kTimeEpsilon) break;
    if (item.tween) {
      Tween& child = *item.tween;
      // A finished child stays as it ended, leaving later ones in charge of what it animated.
      if (child.killed() || child.IsComplete()) continue;
      // Goto() clamps to the child's end: with start 2, `to` 5 and a full duration of 1, the child
      // gets 3 and finishes at 1.
      child.Goto(to - item.start);
    } else {
      // The start of the span counts only on a fresh pass. A callback at 1.0 fires in the advance
      // 0.5 to 1.0 and is not repeated in 1.0 to 1.5.
      const bool due = fresh ? item.start >= from - kTimeEpsilon : item.start > from + kTimeEpsilon;
      if (due) Invoke(item.callback);
    }
    // The child or callback just run may have killed this sequence.
    if (killed()) return;
  }
}

void Sequence::RenderBackward(double from, double to, bool fresh) {
  for (size_t i = items_.size(); i-- > 0;) {
    Item& item = items_[i];
    if (item.start > from + kTimeEpsilon) continue;  // not reached on this pass
    if (item.tween) {
      Tween& child = *item.tween;
      if (child.killed() || !child.IsStarted()) continue;
      if (item.start + child.FullDuration() < to - kTimeEpsilon) continue;  // stays at its end
      // May be negative, which Goto() takes as 0: a child starting at 2 is put back to its start
      // when `to` is 1.5.
      child.Goto(to - item.start);
    } else {
      // Mirror of the forward test: `to` is included, and `from` only on a fresh pass.
      const bool due = item.start >= to - kTimeEpsilon &&
                       (fresh ? item.start <= from + kTimeEpsilon : item.start < from - kTimeEpsilon);
      if (due) Invoke(item.callback);
    }
    if (killed()) return;
  }
}

void Sequence::RewindChildren() {
  // Latest first, so where children share a property the earliest one's start shows.
  for (size_t i = items_.size(); i-- > 0;)
    if (items_[i].tween && !items_[i].tween->killed()) items_[i].tween->Rewind();
}

// Rewinding also clears the children's complete flags; without that RenderForward() would skip
// them on later passes.
void Sequence::BeginLoop() { RewindChildren(); }

// Reached through Rewind(), so a nested sequence rewinds its own children in turn.
void Sequence::RewindContent() { RewindChildren(); }

}  // namespace engine
