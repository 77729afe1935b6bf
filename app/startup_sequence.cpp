#include "app/startup_sequence.h"

#include "app/service_hooks.h"
#include "services/ads_manager.h"
#include "core/configs.h"
#include "core/global_timer.h"
#include "core/gm.h"
#include "services/achive_data.h"
#include "services/login_data.h"
#include "services/task_data.h"
#include "platform/scene/runtime.h"

namespace trio {

void ApplyGameConfig() {
  engine::Runtime::Get().SetTargetFrameRate(60);
  engine::Runtime::Get().SetMultiTouchEnabled(false);
}

StartupResult RunStartupSequence() {
  // 1, 2: frame rate and touch mode.
  ApplyGameConfig();
  // The steps the lower layers run on behalf of the services and screens above them.
  RegisterServiceHooks();
  // 3: every configuration table; everything after reads them.
  const ConfigLoadResult configs = Configs::LoadConfig();
  if (!configs.ok) return {false, configs.error};
  // 4: the profile: installation date first, then the stored values.
  GM::GetInstance().Init();
  // 5, 6: the achievement and daily-task records from the tables and the store.
  AchiveData::GetInstance().Initialize();
  TaskData::GetInstance().Initialize();
  // 7: the day's sign-in step (nothing on the day of installation, which step 4 stored).
  LoginData::Initialize();
  // 8: the play-time tracker, with the last stored day as its reference.
  GlobalTimer::Initialize();
  // 9: the reward-ad manager; the current time becomes the last interstitial's.
  AdsManager::Initialize();
  return {};
}

}  // namespace trio
