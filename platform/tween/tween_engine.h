// Plays every tween of a world. The frame loop calls Update once a frame, after the
// components' updates, with the scaled and the unscaled frame time; each playing tween then
// advances by exactly that time (a tween created during a frame's component updates plays
// that frame; one created inside a tween callback plays from the next Update). A tween whose
// watched node or component is destroyed is dropped silently. Steady frames allocate nothing.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Tween;
class Node;
class Component;

class TweenEngine {
 public:
  TweenEngine();
  ~TweenEngine();
  TweenEngine(const TweenEngine&) = delete;
  TweenEngine& operator=(const TweenEngine&) = delete;

  // Takes a new tween; the factories call this.
  void Add(std::shared_ptr<Tween> tween);

  void Update(float scaledDt, float unscaledDt);

  // Stops every tween of `target`, nested ones included (their sequence plays on without
  // them). With `complete` each first jumps to its end. Returns how many were stopped.
  int Kill(const void* target, bool complete = false);
  int Kill(const Node* target, bool complete = false) {
    return Kill(static_cast<const void*>(target), complete);
  }
  int Kill(const Component* target, bool complete = false) {
    return Kill(static_cast<const void*>(target), complete);
  }
  int Kill(std::nullptr_t, bool = false) { return 0; }
  void KillAll(bool complete = false);

  // Tweens playing on their own (not inside a sequence), paused or waiting ones included.
  size_t ActiveCount() const;

 private:
  void Forget(const void* object);
  void Sweep();

  std::vector<std::shared_ptr<Tween>> tweens_;
  std::vector<std::shared_ptr<Tween>> added_;  // made while the lists are walked
  std::vector<std::shared_ptr<Tween>> finished_;
  int walking_ = 0;
  bool sweeping_ = false;  // Update, Kill or KillAll in progress (they may nest through callbacks)
  int lifetimeToken_ = 0;
};

}  // namespace engine
