/*
 * Resets the game-wide services one after another in a single call, finishing with the event hub.
 */
#include "core/game_services.h"

#include "ads/ads_manager.h"
#include "core/global_event_handle.h"
#include "core/global_timer.h"
#include "core/gm.h"
#include "core/language.h"
#include "progression/achive_data.h"
#include "progression/login_data.h"
#include "progression/task_data.h"

namespace trio {

void ResetGameServices() {
  AdsManager::ResetInstance();
  GlobalTimer::ResetInstance();
  LoginData::ResetInstance();
  TaskData::ResetInstance();
  AchiveData::ResetInstance();
  GM::ResetInstance();
  Language::ResetInstance();
  // Kept last so that subscriptions added while the services above reset are dropped too.
  GlobalEventHandle::Reset();
}

}  // namespace trio
