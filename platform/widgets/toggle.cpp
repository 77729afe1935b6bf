#include "platform/widgets/toggle.h"

#include "platform/scene/node.h"
#include "platform/widgets/interaction.h"

namespace engine {

void Toggle::SetIsOn(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  ShowState();
  if (notify) changed_.Invoke(on);
}

bool Toggle::IsInteractable() const { return interactable_ && node() && GroupsAllowInteraction(*node()); }

void Toggle::SetCheckmarkPath(std::string path) {
  checkmarkPath_ = std::move(path);
  ShowState();
}

Node* Toggle::checkmark() const {
  // Looked up by path each time, so a checkmark replaced or destroyed is never dangling.
  if (!node() || checkmarkPath_.empty()) return nullptr;
  return node()->Find(checkmarkPath_);
}

void Toggle::ShowState() {
  if (Node* mark = checkmark()) mark->SetActive(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) SetIsOn(!isOn_, true);
}

}  // namespace engine
