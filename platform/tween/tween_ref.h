// Handles to tweens. A handle shares the tween with the engine, so it stays safe to use after
// the tween completed or was killed: setters then change nothing and IsActive() is false. An
// empty handle (a factory given a null target) behaves the same. Setters chain:
//   DOScale(node, 1.2f, 0.5f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete(done);
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"

namespace engine {

// Self is the derived handle class itself, so every setter returns that type and a sequence's
// chain can go from SetEase straight on to Append. A class deriving from this must pass its own
// name as Self, or the cast in Apply is invalid.
template <class Self>
class TweenHandle {
 public:
  Self& SetEase(Ease ease) {
    return Apply([&](Tween& t) { t.SetEase(ease); });
  }
  Self& SetDelay(float seconds) {
    return Apply([&](Tween& t) { t.SetDelay(seconds); });
  }
  Self& SetLoops(int count, LoopType type = LoopType::Restart) {
    return Apply([&](Tween& t) { t.SetLoops(count, type); });
  }
  // true: advance with the unscaled frame time.
  Self& SetUpdate(bool ignoreTimeScale) {
    return Apply([&](Tween& t) { t.SetIgnoreTimeScale(ignoreTimeScale); });
  }
  Self& SetRelative(bool relative = true) {
    return Apply([&](Tween& t) { t.SetRelative(relative); });
  }
  Self& SetTarget(const void* target) {
    return Apply([&](Tween& t) { t.SetTarget(target); });
  }
  // The pointer goes on with its static type, so overload resolution in Tween sees a Node rather
  // than a plain address.
  Self& SetTarget(const Node* target) {
    return Apply([&](Tween& t) { t.SetTarget(target); });
  }
  Self& SetTarget(const Component* target) {
    return Apply([&](Tween& t) { t.SetTarget(target); });
  }
  // A literal nullptr converts equally well to all three pointer types above, so without this
  // overload the call would be ambiguous.
  Self& SetTarget(std::nullptr_t) {
    return Apply([](Tween& t) { t.SetTarget(nullptr); });
  }
  // The callback is moved into the tween inside the lambda. On an empty handle the lambda never
  // runs and the callback is simply dropped.
  Self& OnStart(Tween::Callback cb) {
    return Apply([&](Tween& t) { t.OnStart(std::move(cb)); });
  }
  Self& OnUpdate(Tween::Callback cb) {
    return Apply([&](Tween& t) { t.OnUpdate(std::move(cb)); });
  }
  Self& OnStepComplete(Tween::Callback cb) {
    return Apply([&](Tween& t) { t.OnStepComplete(std::move(cb)); });
  }
  Self& OnComplete(Tween::Callback cb) {
    return Apply([&](Tween& t) { t.OnComplete(std::move(cb)); });
  }

  // Const because only the shared tween changes: the handle keeps its pointer, so the queries
  // below still answer after a kill.
  void Kill(bool complete = false) const {
    if (ptr_) ptr_->Kill(complete);
  }
  void Complete() const {
    if (ptr_) ptr_->Complete();
  }
  void Pause() const {
    if (ptr_) ptr_->Pause();
  }
  void Play() const {
    if (ptr_) ptr_->Play();
  }

  bool IsActive() const { return ptr_ && ptr_->IsActive(); }
  bool IsPlaying() const { return ptr_ && ptr_->IsPlaying(); }
  bool IsComplete() const { return ptr_ && ptr_->IsComplete(); }
  // An empty handle reads as zero, just like a tween that has not advanced; operator bool tells
  // the two apart.
  float Elapsed() const { return ptr_ ? ptr_->Elapsed() : 0.0f; }
  float Duration(bool includeLoops = false) const { return ptr_ ? ptr_->Duration(includeLoops) : 0.0f; }
  int CompletedLoops() const { return ptr_ ? ptr_->CompletedLoops() : 0; }

  Tween* get() const { return ptr_.get(); }
  // A reference to the handle's own pointer: copy it to keep the tween longer than the handle.
  const std::shared_ptr<Tween>& shared() const { return ptr_; }
  // Says only that there is a tween, not that it plays: a handle to a finished one is still true.
  explicit operator bool() const { return ptr_ != nullptr; }

 protected:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<Tween> tween) : ptr_(std::move(tween)) {}

  // Runs `f` at once and keeps nothing of it, which is why the setters may capture their
  // parameters by reference.
  template <class F>
  Self& Apply(F&& f) {
    if (ptr_) f(*ptr_);
    return static_cast<Self&>(*this);
  }

  std::shared_ptr<Tween> ptr_;
};

class TweenRef : public TweenHandle<TweenRef> {
 public:
  TweenRef() = default;
  explicit TweenRef(std::shared_ptr<Tween> tween) : TweenHandle(std::move(tween)) {}
  // Any handle, a sequence's included, is a tween handle.
  template <class S>
  TweenRef(const TweenHandle<S>& other) : TweenHandle(other.shared()) {}  // NOLINT: implicit on purpose
};

// ptr_ holds a Sequence or nothing, since the constructors here accept nothing else. sequence()
// relies on this for its unchecked downcast, so a new constructor must keep to it.
class SequenceRef : public TweenHandle<SequenceRef> {
 public:
  SequenceRef() = default;
  explicit SequenceRef(std::shared_ptr<Sequence> sequence) : TweenHandle(std::move(sequence)) {}

  // Refusals are logged (see Sequence); the chain goes on.
  SequenceRef& Append(const TweenRef& tween) {
    // A SequenceRef converts to TweenRef on its way in, so sequences nest. An empty handle arrives
    // at the Sequence as a null pointer.
    return With([&](Sequence& s) { s.Append(tween.shared()); });
  }
  SequenceRef& Join(const TweenRef& tween) {
    return With([&](Sequence& s) { s.Join(tween.shared()); });
  }
  SequenceRef& Insert(float atTime, const TweenRef& tween) {
    return With([&](Sequence& s) { s.Insert(atTime, tween.shared()); });
  }
  SequenceRef& AppendInterval(float seconds) {
    return With([&](Sequence& s) { s.AppendInterval(seconds); });
  }
  SequenceRef& PrependInterval(float seconds) {
    return With([&](Sequence& s) { s.PrependInterval(seconds); });
  }
  SequenceRef& AppendCallback(Tween::Callback cb) {
    return With([&](Sequence& s) { s.AppendCallback(std::move(cb)); });
  }
  SequenceRef& InsertCallback(float atTime, Tween::Callback cb) {
    return With([&](Sequence& s) { s.InsertCallback(atTime, std::move(cb)); });
  }

  Sequence* sequence() const { return static_cast<Sequence*>(ptr_.get()); }

 private:
  // Apply for calls that only a Sequence has; on an empty handle it does nothing and the chain
  // continues.
  template <class F>
  SequenceRef& With(F&& f) {
    if (ptr_) f(*sequence());
    return *this;
  }
};

}  // namespace engine
