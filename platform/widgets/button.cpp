/*
 * Gives a press its look and guards the clicks. A press stores the resting scale or colour and
 * applies a changed one; Release puts the stored value back, and does nothing when no press is
 * active. Click checks interactability again by itself.
 */
#include "platform/widgets/button.h"

#include "platform/scene/node.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/interaction.h"

namespace engine {

void Button::SetInteractable(bool on) {
  interactable_ = on;
  if (!on) Release();
}

void Button::SetTransition(ButtonTransition t) {
  if (t == transition_) return;
  // Must run before the assignment: Release undoes the press according to the current transition,
  // and a shrunk button switched to Tint would stay shrunk.
  Release();
  transition_ = t;
}

bool Button::IsInteractable() const { return interactable_ && node() && GroupsAllowInteraction(*node()); }

void Button::Click() {
  if (IsInteractable()) clicks_.Invoke();
}

void Button::OnPointerDown(const PointerEvent&) {
  if (pressed_ || !IsInteractable()) return;
  pressed_ = true;
  if (transition_ == ButtonTransition::Scale) {
    restScale_ = node()->localScale();
    appliedScale_ = restScale_ * pressedScale_;
    node()->SetLocalScale(appliedScale_);
  } else if (transition_ == ButtonTransition::Tint) {
    if (auto* g = node()->GetComponent<Graphic>()) {
      restColor_ = g->color();
      appliedColor_ = {restColor_.r * pressedTint_.r, restColor_.g * pressedTint_.g,
                       restColor_.b * pressedTint_.b, restColor_.a * pressedTint_.a};
      g->SetColor(appliedColor_);
    }
  }
}

void Button::OnPointerUp(const PointerEvent&) { Release(); }

void Button::Release() {
  if (!pressed_) return;
  pressed_ = false;
  if (!node()) return;
  // A tween or a handler that set the scale or colour during the press wins over our restore.
  if (transition_ == ButtonTransition::Scale) {
    // From a resting scale of 2 the default factor applies 1.9; any other scale found here is left
    // alone.
    if (node()->localScale() == appliedScale_) node()->SetLocalScale(restScale_);
  } else if (transition_ == ButtonTransition::Tint) {
    if (auto* g = node()->GetComponent<Graphic>(); g && g->color() == appliedColor_) g->SetColor(restColor_);
  }
}

}  // namespace engine
