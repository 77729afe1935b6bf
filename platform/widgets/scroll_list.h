// A vertical scroll view. Its node is the viewport: it clips what lies inside and catches
// touches between the items. Its child "content" holds the items and is moved up and down by
// drags, carries on with inertia when let go, and springs back when pulled past either end.
// Taps on buttons inside still work: the input router turns a touch into a drag only once it
// moves past its threshold. The content's height is set by the caller, or follows its grid
// layout (or its top-anchored children) with fitContent.
#pragma once

#include <string>

#include "platform/input/pointer_event.h"
#include "platform/scene/component.h"

namespace engine {

class Node;

enum class ScrollMovement { Elastic, Clamped };

class ScrollList : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
 public:
  std::string_view ClassName() const override { return "ScrollList"; }

  // The content node, found by path below the viewport ("content" unless set).
  Node* content() const;
  const std::string& contentPath() const { return contentPath_; }
  void SetContentPath(std::string path) { contentPath_ = std::move(path); }

  // 1 with the content's top at the viewport's top, 0 with its bottom at the viewport's bottom;
  // 1 when the content fits. Setting stops any movement.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position);
  // Moves to a normalized position over `duration` seconds, easing out; 0 jumps there.
  void ScrollTo(float position, float duration = 0.25f);
  void StopMovement();

  ScrollMovement movement() const { return movement_; }
  void SetMovement(ScrollMovement m) { movement_ = m; }
  float elasticity() const { return elasticity_; }  // seconds to spring back
  void SetElasticity(float seconds) { elasticity_ = seconds > 0 ? seconds : elasticity_; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool on) { inertia_ = on; }
  // Fraction of the speed left after one second of coasting.
  float decelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float rate);
  bool fitContent() const { return fitContent_; }
  void SetFitContent(bool on) { fitContent_ = on; }

  float velocity() const { return velocity_; }  // units per second, positive moves the content up
  bool dragging() const { return dragging_; }

  void Awake() override;
  void Update(float dt) override;
  void OnDisable() override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;

 private:
  // Where the content can be: its anchored y with its top at the viewport's top, and how much
  // further up it can go.
  struct Bounds {
    float top = 0;
    float range = 0;
    float viewHeight = 0;
  };
  bool Measure(const Node& content, Bounds& b) const;
  // How far the content at `y` must move to be back within bounds (0 when it is).
  static float Offset(const Bounds& b, float y);
  void SetY(Node& content, float y);
  void FitContentHeight(Node& content);

  std::string contentPath_ = "content";
  ScrollMovement movement_ = ScrollMovement::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  bool fitContent_ = false;

  bool dragging_ = false;
  float pointerStart_ = 0;
  float contentStart_ = 0;
  float velocity_ = 0;
  float previousY_ = 0;
  bool animating_ = false;
  float animFrom_ = 0, animTo_ = 0, animTime_ = 0, animDuration_ = 0;
};

}  // namespace engine
