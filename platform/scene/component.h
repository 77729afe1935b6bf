// A behaviour attached to a screen object. The scene calls Awake once when the component is
// attached to a built tree, Start before its first Update while active, Update every frame
// while its node is active in the hierarchy, OnEnable/OnDisable when that activity changes and
// OnDestroy when the node (or the component) is destroyed.
#pragma once

#include <string_view>

namespace engine {

class Node;

class Component {
 public:
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // The class name shown by the scene dump ("G001", "PageView", "Image", ...).
  virtual std::string_view ClassName() const = 0;

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update(float /*dt*/) {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  Node* node() const { return node_; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool started() const { return started_; }
  bool destroyed() const { return destroyed_; }
  // Active and enabled: the scene updates and draws it.
  bool IsActiveAndEnabled() const;

 protected:
  Component() = default;

 private:
  friend class Node;
  friend class Runtime;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyed_ = false;
};

}  // namespace engine
