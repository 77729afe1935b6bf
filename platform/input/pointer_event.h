// The one tracked touch (the mouse on desktop), in canvas units (y upwards, origin at the
// canvas's bottom-left corner), as handed to widgets.
#pragma once

#include "platform/geometry.h"

namespace engine {

class Node;

struct PointerEvent {
  Vec2 position;       // current position
  Vec2 pressPosition;  // where the touch went down
  Vec2 delta;          // movement since the previous event
  bool dragging = false;
  Node* pressTarget = nullptr;  // node that received the press
};

// Implemented by components that want pointer events; the router sends each event to the
// nearest handler on or above the topmost hit widget, as in mobile UI toolkits.
class PointerDownHandler { public: virtual ~PointerDownHandler() = default; virtual void OnPointerDown(const PointerEvent&) = 0; };
class PointerUpHandler { public: virtual ~PointerUpHandler() = default; virtual void OnPointerUp(const PointerEvent&) = 0; };
class PointerClickHandler { public: virtual ~PointerClickHandler() = default; virtual void OnPointerClick(const PointerEvent&) = 0; };
class BeginDragHandler { public: virtual ~BeginDragHandler() = default; virtual void OnBeginDrag(const PointerEvent&) = 0; };
class DragHandler { public: virtual ~DragHandler() = default; virtual void OnDrag(const PointerEvent&) = 0; };
class EndDragHandler { public: virtual ~EndDragHandler() = default; virtual void OnEndDrag(const PointerEvent&) = 0; };

}  // namespace engine
