#include "app/service_hooks.h"

#include <utility>

#include "core/global_timer.h"
#include "core/gm.h"
#include "games/common/game_module.h"
#include "games/drop/drop_module.h"
#include "games/link/link_module.h"
#include "games/merge/merge_module.h"
#include "progression/activity.h"
#include "services/achive_data.h"
#include "services/ads_manager.h"
#include "services/login_data.h"
#include "services/task_data.h"
#include "shell/dot_manager.h"
#include "ui/utils.h"
#include "ui/video_offer.h"

namespace trio {

namespace {

void RegisterDayChange() {
  GlobalTimer::SetFrameSteps({[] { AdsManager::GetInstance().Update(); }});
  // In this order: the tasks start again before anyone redraws them, the sign-in moves on
  // before the dots and its dialog look at it, the skin trials and the share flag last.
  GlobalTimer::SetDayChangeSteps({
      [] { TaskData::GetInstance().Reset(); },
      [] { GlobalTimer::RefreshHandle(); },
      [] { LoginData::GetInstance().RunSerialDay(); },
      [] {
        if (DotManager* dots = DotManager::GetInstance()) dots->Check();
      },
      [] { Utils::ShowLoginRewards(); },
      [] { GM::GetInstance().ResetSkinFreeTime(); },
      [] { GM::GetInstance().ResetFirstShare(0); },
  });
}

void RegisterGames() {
  GameModules::Clear();
  RegisterMergeModule();
  RegisterDropModule();
  RegisterLinkModule();
}

}  // namespace

void RegisterServiceHooks() {
  RegisterDayChange();
  GM::LevelGainHandle.Clear();
  GM::LevelGainHandle.Add([] { AchiveData::GetInstance().Add(1, 1, true); });
  VideoOffer::Install([](AdType type, VideoOffer::Callback finish, VideoOffer::Callback cancel, int value) {
    AdsManager::GetInstance().Play(type, std::move(finish), std::move(cancel), value, nullptr);
  });
  Utils::SetLoginRewardsOpener(&Activity::ShowLoginRewards);
  RegisterGames();
}

}  // namespace trio
