// Routes the one tracked touch to the scene, as mobile UI toolkits do: a press goes to the topmost
// widget that takes touches (the draw order walked backwards), then bubbles up to the nearest
// node with a handler. Moving farther than the drag threshold from the press point turns the
// touch into a drag and cancels its click. Also holds the back key's state for the frame.
#pragma once

#include <vector>

#include "platform/geometry.h"
#include "platform/input/pointer_event.h"
#include "platform/scene/draw_order.h"

namespace engine {

class Node;

class InputRouter {
 public:
  InputRouter();
  ~InputRouter();
  InputRouter(const InputRouter&) = delete;
  InputRouter& operator=(const InputRouter&) = delete;

  // The tree touches are routed into (the current scene); nullptr routes nothing.
  void SetRoot(Node* root);
  Node* root() const { return root_; }

  // ---- the touch, in canvas units (y up, origin at the canvas's bottom-left corner)
  void PointerDown(Vec2 canvasPoint);
  void PointerMove(Vec2 canvasPoint);
  void PointerUp(Vec2 canvasPoint);
  // Ends the touch without a click (the window lost focus, the app was paused).
  void CancelTouch();
  bool IsPressed() const { return pressed_; }
  Vec2 PointerPosition() const { return position_; }

  // Distance the touch may stray from its press point and still be a tap.
  void SetDragThreshold(float units) { dragThreshold_ = units; }
  float dragThreshold() const { return dragThreshold_; }

  // The node of the topmost widget that takes a touch at the point, or nullptr.
  Node* Raycast(Vec2 canvasPoint);

  // ---- the back key: true during the frame it was pressed; screens poll it
  void BackKey() { backDown_ = true; }
  bool BackKeyDown() const { return backDown_; }
  // Clears the per-frame flags; the frame loop calls it after the updates.
  void EndFrame() { backDown_ = false; }

  // ---- coordinates
  // The window's pixels to canvas units: the inverse of the drawing's canvas-to-pixel transform.
  void SetPixelToCanvas(const Affine2& pixelToCanvas) { pixelToCanvas_ = pixelToCanvas; }
  Vec2 PixelToCanvas(Vec2 pixel) const { return pixelToCanvas_.Apply(pixel); }
  // A canvas point in a widget's local space (origin at its pivot, y up).
  static Vec2 CanvasToLocal(const Node& node, Vec2 canvasPoint);
  // Whether a canvas point lies inside a widget's rectangle.
  static bool ContainsCanvasPoint(const Node& node, Vec2 canvasPoint);

 private:
  void Forget(const void* object);
  // Still in the routed tree, active and not about to be destroyed.
  bool Reachable(const Node* node) const;
  // Calls `method` on the target's enabled handlers, re-checking the target before each call.
  template <class H>
  void Deliver(Node* const& target, void (H::*method)(const PointerEvent&), const PointerEvent& e);
  PointerEvent MakeEvent(Vec2 position) const;
  // Delivers the end of the touch; the click only when `clicked`.
  void Finish(const PointerEvent& e, bool clicked);

  Node* root_ = nullptr;
  int lifetimeToken_ = 0;
  std::vector<DrawOrderItem> order_;

  bool pressed_ = false;
  bool dragging_ = false;  // strayed past the threshold: a drag, never a click
  Vec2 position_{};
  Vec2 pressPosition_{};
  Vec2 lastPosition_{};
  Node* pressNode_ = nullptr;  // receives down and up
  Node* clickNode_ = nullptr;
  Node* dragNode_ = nullptr;
  bool dragStarted_ = false;  // OnBeginDrag was delivered
  unsigned touchSerial_ = 0;  // changes with every new touch, so a handler that starts one stops delivery

  float dragThreshold_ = 10;
  bool backDown_ = false;
  Affine2 pixelToCanvas_{};
};

}  // namespace engine
