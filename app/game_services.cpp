/*
 * Drops the game's shared service instances and resets the event hub, then registers the service
 * hooks anew.
 */
#include "app/game_services.h"

#include "app/service_hooks.h"
#include "services/ads_manager.h"
#include "core/global_event_handle.h"
#include "core/global_timer.h"
#include "core/gm.h"
#include "core/language.h"
#include "services/achive_data.h"
#include "services/login_data.h"
#include "services/task_data.h"

namespace trio {

void ResetGameServices() {
  AdsManager::ResetInstance();
  GlobalTimer::ResetInstance();
  LoginData::ResetInstance();
  TaskData::ResetInstance();
  AchiveData::ResetInstance();
  GM::ResetInstance();
  Language::ResetInstance();
  GlobalEventHandle::Reset();
  // Stays last, so that none of the resets above can undo a hook registered here.
  RegisterServiceHooks();
}

}  // namespace trio
