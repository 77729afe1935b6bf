// The start-up component: runs the start-up sequence when it is created, writes the first-run
// marker on its first frame and drives the per-frame tick. It lives on the persistent root for
// the whole run, so the sequence runs exactly once per process.
#pragma once

#include "platform/scene/component.h"

namespace trio {

class Main : public engine::Component {
 public:
  static constexpr const char* kMainSceneName = "MainScene";

  std::string_view ClassName() const override { return "Main"; }
  void Awake() override;
  void Start() override;
  void Update(float dt) override;

  // Frame rate and touch mode only; the start-up sequence does not call it.
  static void InitializeGameConfig();
};

}  // namespace trio
