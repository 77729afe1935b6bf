// An on/off switch: a tap flips it, its checkmark node is shown while it is on, and value
// handlers added at run time hear every change.
#pragma once

#include <functional>
#include <string>

#include "platform/input/pointer_event.h"
#include "platform/scene/component.h"
#include "platform/widgets/handler_list.h"

namespace engine {

class Toggle : public Component, public PointerClickHandler {
 public:
  std::string_view ClassName() const override { return "Toggle"; }

  bool isOn() const { return isOn_; }
  // Changes the state; the handlers hear it when `notify` is set and the state really changed.
  void SetIsOn(bool on, bool notify = true);

  int AddValueChangedHandler(std::function<void(bool)> handler) { return changed_.Add(std::move(handler)); }
  void RemoveValueChangedHandler(int id) { changed_.Remove(id); }
  void RemoveAllValueChangedHandlers() { changed_.Clear(); }

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool IsInteractable() const;

  // Path of the checkmark below the toggle's node ("Background/Checkmark"); empty for none.
  const std::string& checkmarkPath() const { return checkmarkPath_; }
  void SetCheckmarkPath(std::string path);
  Node* checkmark() const;

  void Awake() override { ShowState(); }
  void OnPointerClick(const PointerEvent&) override;

 private:
  void ShowState();

  HandlerList<bool> changed_;
  bool isOn_ = false;
  bool interactable_ = true;
  std::string checkmarkPath_;
};

}  // namespace engine
