#include "core/global_timer.h"

#include <string>

#include "core/gm.h"
#include "core/stored_keys.h"
#include "core/stored_lists.h"
#include "platform/float_text.h"
#include "platform/log/dev_log.h"
#include "platform/time/calendar.h"
#include "platform/world.h"

namespace trio {

std::unique_ptr<GlobalTimer> GlobalTimer::m_instance;
EventList<> GlobalTimer::RefreshHandle;
std::vector<GlobalTimer::Step> GlobalTimer::s_frameSteps;
std::vector<GlobalTimer::Step> GlobalTimer::s_dayChangeSteps;

namespace {

engine::LocalDateTime Now() { return engine::World::Get().clock->LocalNow(); }

// Not copied: this runs every frame, and copying would allocate. A step must not register
// steps anew.
void RunSteps(const std::vector<GlobalTimer::Step>& steps) {
  for (const GlobalTimer::Step& step : steps)
    if (step) step();
}

void Track(float& counter, const char* label) {
  if (counter <= 0) return;
  engine::DevLog::Write(label + engine::ShortestFloatText(counter));
  counter = 0;
}

}  // namespace

void GlobalTimer::Initialize() {
  m_instance = std::make_unique<GlobalTimer>();
  m_instance->m_saveTimer = GetLocalTime();
  // A change still to run keeps the last day stored until it has run: a process that ends
  // before its first tick (inside the splash) must not lose that day's change.
  if (engine::WholeDaysBetween(m_instance->m_saveTimer, Now()) == 0) SaveTime();
}

GlobalTimer& GlobalTimer::GetInstance() {
  if (!m_instance) {
    m_instance = std::make_unique<GlobalTimer>();
    // Without a reference day of its own a bare tracker starts from now: a reference at some
    // arbitrary date would run a day change on its first tick and wipe today's task progress.
    m_instance->m_saveTimer = Now();
  }
  return *m_instance;
}

void GlobalTimer::ResetInstance() {
  m_instance.reset();
  RefreshHandle.Clear();
  s_frameSteps.clear();
  s_dayChangeSteps.clear();
}

void GlobalTimer::Update(float deltaTime) {
  if (GM::GetInstance().GameId() != 0) m_gameMiniTime += deltaTime;
  m_gameTotalTime += deltaTime;
  RunSteps(s_frameSteps);

  // A day or more either way: a new day, or a clock set back by a day or more.
  const engine::LocalDateTime now = Now();
  if (engine::WholeDaysBetween(m_saveTimer, now) == 0) return;
  RunDayChange(now);
}

void GlobalTimer::RunDayChange(const engine::LocalDateTime& now) {
  // From here on the next change comes 24 hours after this tick, not at midnight.
  m_saveTimer = now;
  SaveTime();
  RunSteps(s_dayChangeSteps);
}

void GlobalTimer::TrackTotalTime() { Track(m_gameTotalTime, "Total Time:"); }

void GlobalTimer::TrackMiniTime() { Track(m_gameMiniTime, "Mini Time:"); }

void GlobalTimer::SaveTime() { WriteStoredDate(*engine::World::Get().store, StoredKeys::Timer, Now()); }

engine::LocalDateTime GlobalTimer::GetLocalTime() {
  return ReadStoredDate(*engine::World::Get().store, StoredKeys::Timer, Now());
}

}  // namespace trio
