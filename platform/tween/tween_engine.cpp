#include "platform/tween/tween_engine.h"

#include <algorithm>
#include <iterator>

#include "platform/scene/lifetime.h"
#include "platform/tween/tween.h"

namespace engine {

namespace {

// Depth first through the children of `tween`.
template <class F>
void ForEachNested(Tween& tween, F&& f) {
  for (size_t i = 0; i < tween.ChildCount(); ++i) {
    Tween* child = tween.Child(i);
    f(*child);
    ForEachNested(*child, f);
  }
}

}  // namespace

TweenEngine::TweenEngine() {
  lifetimeToken_ = ObjectLifetime::AddObserver([this](const void* object) { Forget(object); });
}

TweenEngine::~TweenEngine() { ObjectLifetime::RemoveObserver(lifetimeToken_); }

void TweenEngine::Add(std::shared_ptr<Tween> tween) {
  if (!tween) return;
  (walking_ > 0 ? added_ : tweens_).push_back(std::move(tween));
}

void TweenEngine::Update(float scaledDt, float unscaledDt) {
  if (walking_ > 0) return;  // called from a callback: this frame is already being played
  ++walking_;
  const double scaled = scaledDt > 0 ? scaledDt : 0.0;
  const double unscaled = unscaledDt > 0 ? unscaledDt : 0.0;
  // By index: callbacks may kill tweens (flags only) but never reshape tweens_ meanwhile.
  for (size_t i = 0, n = tweens_.size(); i < n; ++i) {
    Tween& t = *tweens_[i];
    if (t.killed_ || t.complete_ || t.paused_ || t.parent_) continue;
    t.Goto(t.position_ + (t.ignoreTimeScale_ ? unscaled : scaled));
  }
  --walking_;
  Sweep();
}

void TweenEngine::Sweep() {
  if (walking_ > 0 || sweeping_) return;
  sweeping_ = true;
  // Finished tweens are released only once the list is whole again: releasing one may destroy
  // what its callbacks held, and so reach Forget.
  for (auto& t : tweens_)
    if (!t->IsActive() || t->parent_) finished_.push_back(std::move(t));
  if (!finished_.empty()) tweens_.erase(std::remove(tweens_.begin(), tweens_.end(), nullptr), tweens_.end());
  tweens_.insert(tweens_.end(), std::make_move_iterator(added_.begin()),
                 std::make_move_iterator(added_.end()));
  added_.clear();
  finished_.clear();
  sweeping_ = false;
}

int TweenEngine::Kill(const void* target, bool complete) {
  if (!target) return 0;
  int count = 0;
  ++walking_;
  auto killIfTarget = [&](Tween& t) {
    if (t.killed_ || t.target_ != target) return false;
    t.Kill(complete);
    ++count;
    return true;
  };
  // Completing may run callbacks that add tweens: walk by index over what existed before.
  const size_t sizes[] = {tweens_.size(), added_.size()};
  for (int l = 0; l < 2; ++l) {
    auto& list = l == 0 ? tweens_ : added_;
    for (size_t i = 0; i < sizes[l]; ++i) {
      std::shared_ptr<Tween> t = list[i];
      if (t->parent_ || !t->IsActive()) continue;
      if (killIfTarget(*t)) continue;
      ForEachNested(*t, [&](Tween& child) { killIfTarget(child); });
    }
  }
  --walking_;
  Sweep();
  return count;
}

void TweenEngine::KillAll(bool complete) {
  ++walking_;
  const size_t sizes[] = {tweens_.size(), added_.size()};
  for (int l = 0; l < 2; ++l) {
    auto& list = l == 0 ? tweens_ : added_;
    for (size_t i = 0; i < sizes[l]; ++i) {
      std::shared_ptr<Tween> t = list[i];
      if (!t->parent_) t->Kill(complete);
    }
  }
  --walking_;
  Sweep();
}

size_t TweenEngine::ActiveCount() const {
  size_t count = 0;
  for (const auto* list : {&tweens_, &added_})
    for (const auto& t : *list)
      if (t->IsActive() && !t->parent_) ++count;
  return count;
}

void TweenEngine::Forget(const void* object) {
  // Runs inside the destructor of a node or component: only flags change here.
  auto forgetIfWatching = [object](Tween& t) {
    if (!t.killed_ && (t.target_ == object || t.watchedComponent_ == object)) t.KillSilently();
  };
  for (auto* list : {&tweens_, &added_}) {
    for (const auto& t : *list) {
      if (!t || t->parent_ || t->killed_) continue;
      forgetIfWatching(*t);
      if (!t->killed_) ForEachNested(*t, forgetIfWatching);
    }
  }
}

}  // namespace engine
