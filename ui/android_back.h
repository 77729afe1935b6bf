// The back key's router in the main scene. Pages poll the key every frame (Utils::BackListener)
// and one press must act once, however many of them are active: the router remembers the frame
// whose press was taken. A press that no page took still closes the top dialog (unless it
// refuses the back key), so a dialog opened over a screen without a listener of its own can be
// dismissed too; with no dialog open such a press does nothing.
#pragma once

#include "platform/scene/component.h"

namespace trio {

class AndroidBack : public engine::Component {
 public:
  ~AndroidBack() override;
  std::string_view ClassName() const override { return "AndroidBack"; }

  // The router of the running scene; null when there is none.
  static AndroidBack* GetInstance();

  void Awake() override;
  void OnDestroy() override;
  // Looks at the key once the frame's pages have had their turn.
  void Update(float dt) override;

  // Whether the back key was pressed this frame and no one has taken the press yet; takes it.
  // Without a router every caller gets the press, as the input reports it.
  static bool TakePress();

 private:
  bool Take();
  void RouteUntaken();

  static AndroidBack* s_instance;
  long m_takenFrame = -1;
};

// {"type": "AndroidBack"}
void RegisterAndroidBackComponent();

}  // namespace trio
