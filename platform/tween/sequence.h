// A tween made of tweens and callbacks placed on one timeline: appended one after another,
// joined to start with the previous one, or inserted at a time. A sequence is itself a tween,
// so it can loop, ease, nest in another sequence and be killed by target. It owns the tweens
// added to it; they no longer play on their own. Everything is added before the sequence
// starts (before the next engine update); later additions are refused and logged.
//
// Callbacks fire once per pass, when the sequence's time passes them, in time order and, at
// the same time, in the order they were added, however far one advance jumps. At every new
// Restart pass the children are put back to their start, so each pass looks the same.
#pragma once

#include <memory>
#include <vector>

#include "platform/tween/tween.h"

namespace engine {

class Sequence final : public Tween {
 public:
  Sequence();

  // Each returns false (and logs why) when the tween cannot be added: null, already started,
  // already in a sequence, this sequence itself or one that contains it, or this sequence has
  // started. A refused tween keeps playing on its own.
  bool Append(const std::shared_ptr<Tween>& tween);
  bool Join(const std::shared_ptr<Tween>& tween);  // at the start of the last tween added
  bool Insert(float atTime, const std::shared_ptr<Tween>& tween);
  bool AppendInterval(float seconds);
  bool PrependInterval(float seconds);  // shifts everything added so far
  bool AppendCallback(Callback callback);
  bool InsertCallback(float atTime, Callback callback);

  size_t ChildCount() const override { return children_.size(); }
  Tween* Child(size_t index) const override { return children_[index]; }

 protected:
  void Startup() override;
  void RenderSpan(int loop, double from, double to, bool fresh) override;
  void BeginLoop() override;
  void RewindContent() override;

 private:
  struct Item {
    double start = 0;
    std::shared_ptr<Tween> tween;  // or
    Callback callback;
  };

  bool CanAdd(const char* operation) const;
  bool CanAdopt(const Tween* tween, const char* operation) const;
  bool Place(double at, const std::shared_ptr<Tween>& tween);
  void RenderForward(double from, double to, bool fresh);
  void RenderBackward(double from, double to, bool fresh);
  void RewindChildren();

  std::vector<Item> items_;
  std::vector<Tween*> children_;  // the tweens of items_, for walking the tree
  double lastPlacedAt_ = 0;
};

}  // namespace engine
