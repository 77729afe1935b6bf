// Hands the touches of one area of the column-drop screen to the screen: the press, the drag
// and the release, each with the event as the input router gives it.
#pragma once

#include <functional>

#include "platform/input/pointer_event.h"
#include "platform/scene/component.h"

namespace trio {

class G002Touch : public engine::Component,
                  public engine::PointerDownHandler,
                  public engine::DragHandler,
                  public engine::PointerUpHandler {
 public:
  using Callback = std::function<void(const engine::PointerEvent&)>;

  std::string_view ClassName() const override { return "G002Touch"; }
  void OnPointerDown(const engine::PointerEvent& e) override {
    if (onDown) onDown(e);
  }
  void OnDrag(const engine::PointerEvent& e) override {
    if (onDrag) onDrag(e);
  }
  void OnPointerUp(const engine::PointerEvent& e) override {
    if (onUp) onUp(e);
  }

  Callback onDown;
  Callback onDrag;
  Callback onUp;
};

}  // namespace trio
