/*
 * Turns the down, move and up of one touch into calls on handler components. PointerDown does one
 * hit test and stores the press, click and drag nodes; moves and the release then go to those
 * stored nodes, whatever lies under the finger by that time. Handlers may destroy nodes or start
 * another touch, so Forget nulls pointers to dead objects, Deliver re-checks its target before
 * each call, and touchSerial_ tells a method in progress that the state now belongs to a newer
 * touch.
 */
#include "platform/input/input_router.h"

#include "platform/scene/lifetime.h"
#include "platform/scene/node.h"
#include "platform/widgets/graphic.h"

namespace engine {

namespace {

template <class H>
bool HasHandler(const Node& node) {
  for (auto& c : node.components())
    if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) return true;
  return false;
}

// The hit node or its nearest ancestor with an enabled handler of kind H.
template <class H>
Node* NearestWith(Node* from) {
  for (Node* n = from; n; n = n->parent())
    if (HasHandler<H>(*n)) return n;
  return nullptr;
}

Node* NearestDragTarget(Node* from) {
  for (Node* n = from; n; n = n->parent())
    if (HasHandler<BeginDragHandler>(*n) || HasHandler<DragHandler>(*n) || HasHandler<EndDragHandler>(*n))
      return n;
  return nullptr;
}

// Compares addresses and never dereferences `c`, so it can be asked about a component that a
// handler has already removed and freed.
bool StillAttached(const Node& node, const Component* c) {
  for (auto& own : node.components())
    if (own.get() == c) return true;
  return false;
}

}  // namespace

InputRouter::InputRouter() {
  lifetimeToken_ = ObjectLifetime::AddObserver([this](const void* object) { Forget(object); });
}

InputRouter::~InputRouter() { ObjectLifetime::RemoveObserver(lifetimeToken_); }

// One node may fill several roles at once, so each field is tested separately. Losing root_ makes
// Reachable false for every node, which stops all delivery.
void InputRouter::Forget(const void* object) {
  if (object == root_) root_ = nullptr;
  if (object == pressNode_) pressNode_ = nullptr;
  if (object == clickNode_) clickNode_ = nullptr;
  if (object == dragNode_) dragNode_ = nullptr;
}

void InputRouter::SetRoot(Node* root) { root_ = root; }

// An inactive or dying ancestor, the root included, makes the whole branch below it unreachable.
bool InputRouter::Reachable(const Node* node) const {
  if (!node || !root_) return false;
  for (const Node* n = node; n; n = n->parent()) {
    if (!n->activeSelf() || n->pendingDestroy()) return false;
    if (n == root_) return true;
  }
  return false;  // detached, or moved into another tree
}

// `target` is a reference to the router's own pointer field, so when a handler destroys the node
// and Forget nulls the field, the next check here sees it. A copied pointer would dangle.
template <class H>
void InputRouter::Deliver(Node* const& target, void (H::*method)(const PointerEvent&),
                          const PointerEvent& e) {
  if (!Reachable(target)) return;
  // Gathered first: a handler may add or remove components while we go.
  std::vector<Component*> handlers;
  for (auto& c : target->components())
    if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) handlers.push_back(c.get());
  const unsigned serial = touchSerial_;
  for (Component* c : handlers) {
    if (serial != touchSerial_ || !Reachable(target)) return;
    // The attachment test must come first: `c` may be freed, and IsActiveAndEnabled would
    // dereference it.
    if (!StillAttached(*target, c) || !c->IsActiveAndEnabled()) continue;
    (dynamic_cast<H*>(c)->*method)(e);
  }
}

Node* InputRouter::Raycast(Vec2 canvasPoint) {
  if (!root_) return nullptr;
  CollectDrawOrder(*root_, order_);
  // The last drawn item is on top, so the first hit from the back wins, whether or not that node
  // has a handler.
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
    if (!it->raycastable) continue;
    if (it->clip && !it->clip->Contains(canvasPoint)) continue;
    for (auto& c : it->node->components()) {
      const auto* g = dynamic_cast<const Graphic*>(c.get());
      if (g && g->IsActiveAndEnabled() && g->raycastTarget() && g->HitTest(canvasPoint)) return it->node;
    }
  }
  return nullptr;
}

PointerEvent InputRouter::MakeEvent(Vec2 position) const {
  PointerEvent e;
  e.position = position;
  e.pressPosition = pressPosition_;
  e.delta = position - lastPosition_;
  e.dragging = dragging_;
  e.pressTarget = pressNode_;
  return e;
}

void InputRouter::PointerDown(Vec2 canvasPoint) {
  if (pressed_) CancelTouch();  // a release we never saw
  ++touchSerial_;
  pressed_ = true;
  dragging_ = false;
  dragStarted_ = false;
  // All three positions start equal, so the down event carries a delta of zero.
  position_ = pressPosition_ = lastPosition_ = canvasPoint;
  Node* hit = Raycast(canvasPoint);
  clickNode_ = NearestWith<PointerClickHandler>(hit);
  dragNode_ = NearestDragTarget(hit);
  // A click-only widget still owns the press, so it is the one told when the touch ends.
  pressNode_ = NearestWith<PointerDownHandler>(hit);
  if (!pressNode_) pressNode_ = clickNode_;
  Deliver(pressNode_, &PointerDownHandler::OnPointerDown, MakeEvent(canvasPoint));
}

void InputRouter::PointerMove(Vec2 canvasPoint) {
  position_ = canvasPoint;
  if (!pressed_) {
    lastPosition_ = canvasPoint;
    return;
  }
  const unsigned serial = touchSerial_;
  bool begins = false;
  // The test is strict: with a threshold of 10, straying exactly 10 units is still a tap. Once
  // set, dragging_ stays set even if the finger returns, and it is set without a drag node too,
  // which rules out the click.
  if (!dragging_ && Distance(canvasPoint, pressPosition_) > dragThreshold_) {
    dragging_ = true;
    begins = true;
  }
  if (dragging_) {
    const PointerEvent e = MakeEvent(canvasPoint);
    if (begins && Reachable(dragNode_)) {
      // Set before the call, so a handler that cancels the touch from OnBeginDrag still gets
      // OnEndDrag. Finish then clears the flag, which also holds back the OnDrag below.
      dragStarted_ = true;
      Deliver(dragNode_, &BeginDragHandler::OnBeginDrag, e);
    }
    if (dragStarted_ && serial == touchSerial_) Deliver(dragNode_, &DragHandler::OnDrag, e);
  }
  if (serial == touchSerial_) lastPosition_ = canvasPoint;
}

void InputRouter::PointerUp(Vec2 canvasPoint) {
  if (!pressed_) {
    position_ = lastPosition_ = canvasPoint;
    return;
  }
  const unsigned serial = touchSerial_;
  if (canvasPoint != lastPosition_) PointerMove(canvasPoint);  // the last stretch counts as movement
  // The move just delivered may have made a handler cancel this touch or begin another; either way
  // there is nothing left to end here.
  if (serial != touchSerial_ || !pressed_) return;
  Node* over = Raycast(canvasPoint);
  const bool clicked = !dragging_ && clickNode_ && over && over->IsDescendantOf(clickNode_);
  Finish(MakeEvent(canvasPoint), clicked);
}

void InputRouter::CancelTouch() {
  if (!pressed_) return;
  Finish(MakeEvent(position_), false);
}

void InputRouter::Finish(const PointerEvent& e, bool clicked) {
  // Cleared before any delivery, so a handler that calls CancelTouch returns at once instead of
  // ending the touch twice.
  pressed_ = false;
  const unsigned serial = touchSerial_;
  Deliver(pressNode_, &PointerUpHandler::OnPointerUp, e);
  if (clicked && serial == touchSerial_) Deliver(clickNode_, &PointerClickHandler::OnPointerClick, e);
  if (dragStarted_ && serial == touchSerial_) Deliver(dragNode_, &EndDragHandler::OnEndDrag, e);
  if (serial != touchSerial_) return;  // a handler began a new touch: it is that one's state now
  pressNode_ = clickNode_ = dragNode_ = nullptr;
  dragging_ = dragStarted_ = false;
  lastPosition_ = e.position;
}

Vec2 InputRouter::CanvasToLocal(const Node& node, Vec2 canvasPoint) { return node.WorldToLocal(canvasPoint); }

bool InputRouter::ContainsCanvasPoint(const Node& node, Vec2 canvasPoint) {
  return node.ContainsWorldPoint(canvasPoint);
}

}  // namespace engine
