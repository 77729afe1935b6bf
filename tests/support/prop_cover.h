// The main scene's prop cover as the play-screen tests need it: it takes the widgets a screen
// lifts in prop mode, keeping their places, and shows while something is lifted.
#pragma once

#include <string_view>

#include "core/global_event_handle.h"
#include "platform/scene/component.h"
#include "platform/scene/node.h"

namespace trio::testing {

// Takes the widgets a play screen lifts in prop mode, keeping their places, as the main
// scene's prop cover does; shown while something is lifted.
class PropCover : public engine::Component {
 public:
  std::string_view ClassName() const override { return "PropCover"; }
  void Awake() override {
    token_ = GlobalEventHandle::AddDoUseProps([this](bool isDel, const auto& objs) { On(isDel, objs); });
  }
  void OnDestroy() override { GlobalEventHandle::RemoveDoUseProps(token_); }
  void On(bool isDel, const GlobalEventHandle::NodeList& objs) {
    ++(isDel ? restores : lifts);
    node()->SetActive(!isDel);
    if (isDel) return;
    lifted = objs.size();
    for (engine::Node* obj : objs) obj->SetParent(node(), true);
  }
  int lifts = 0;
  int restores = 0;
  size_t lifted = 0;

 private:
  EventToken token_ = 0;
};

}  // namespace trio::testing
