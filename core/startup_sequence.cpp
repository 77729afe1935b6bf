#include "core/startup_sequence.h"

#include "core/configs.h"
#include "platform/scene/runtime.h"

namespace trio {

void ApplyGameConfig() {
  engine::Runtime::Get().SetTargetFrameRate(60);
  engine::Runtime::Get().SetMultiTouchEnabled(false);
}

StartupResult RunStartupSequence() {
  // 1, 2: frame rate and touch mode.
  ApplyGameConfig();
  // 3: every configuration table; everything after reads them.
  const ConfigLoadResult configs = Configs::LoadConfig();
  if (!configs.ok) return {false, configs.error};
  // 4 to 9 bring up the profile, the achievement and task records, the sign-in, the play-time
  // tracker and the reward-ad manager, in that order, here, as each of them is built.
  return {};
}

}  // namespace trio
