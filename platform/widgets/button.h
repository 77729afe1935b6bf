// A tappable widget: click handlers added and removed at run time, fired when the input router
// reports a click (a press and release on it that did not become a drag). While pressed it
// shrinks a little (or darkens its graphic) so a tap is felt.
#pragma once

#include <functional>

#include "platform/geometry.h"
#include "platform/input/pointer_event.h"
#include "platform/scene/component.h"
#include "platform/widgets/handler_list.h"

namespace engine {

enum class ButtonTransition { None, Scale, Tint };

class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
 public:
  std::string_view ClassName() const override { return "Button"; }

  // Returns the id for RemoveClickHandler (0 for an empty function, which is ignored).
  int AddClickHandler(std::function<void()> handler) { return clicks_.Add(std::move(handler)); }
  void RemoveClickHandler(int id) { clicks_.Remove(id); }
  void RemoveAllClickHandlers() { clicks_.Clear(); }
  size_t clickHandlerCount() const { return clicks_.size(); }

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Interactable itself and inside no canvas group that forbids interaction.
  bool IsInteractable() const;

  ButtonTransition transition() const { return transition_; }
  void SetTransition(ButtonTransition t);
  float pressedScale() const { return pressedScale_; }
  void SetPressedScale(float s) { pressedScale_ = s > 0 ? s : pressedScale_; }
  // Multiplies the colour of the node's graphic while pressed (Tint transition).
  Color pressedTint() const { return pressedTint_; }
  void SetPressedTint(Color c) { pressedTint_ = c; }
  bool pressed() const { return pressed_; }

  // Runs the click handlers as a tap does, if the button is interactable.
  void Click();

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override { Click(); }
  void OnDisable() override { Release(); }
  void OnDestroy() override { Release(); }

 private:
  // Undoes the press look, unless something else changed the scale or colour meanwhile.
  void Release();

  HandlerList<> clicks_;
  bool interactable_ = true;
  ButtonTransition transition_ = ButtonTransition::Scale;
  float pressedScale_ = 0.95f;
  Color pressedTint_{0.8f, 0.8f, 0.8f, 1};
  bool pressed_ = false;
  Vec2 restScale_, appliedScale_;
  Color restColor_, appliedColor_;
};

}  // namespace engine
