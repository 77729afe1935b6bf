// The play-time tracker, ticked once per frame by the start-up component. It adds the frame time
// to two play-time counters, drives the reward-ad countdown and watches the calendar: the first
// tick that finds a whole day (or more) between its reference point and now runs the day change,
// which resets the daily tasks, advances the sign-in, ends expired skin trials and lets the share
// reward be earned again. It is the only place where a new day is noticed while the game runs.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/event_list.h"
#include "platform/time/clock.h"

namespace trio {

class GlobalTimer {
 public:
  // Creates the tracker (replacing any earlier one): the reference point is the last day the
  // tracker saw, at 00:00 (now on the first run). Today becomes the stored day at once when no
  // day change is due, else when the change runs.
  static void Initialize();
  // The tracker; a bare one (reference point now, nothing stored) when Initialize has not run.
  static GlobalTimer& GetInstance();
  // Destroys the tracker and empties RefreshHandle and the registered steps (a fresh world in
  // tests).
  static void ResetInstance();

  // The per-frame tick with the frame time in seconds.
  void Update(float deltaTime);

  void ResetTotalTime() { m_gameTotalTime = 0; }
  void ResetMiniTime() { m_gameMiniTime = 0; }
  // Write the counter to the developer log ("Total Time:" / "Mini Time:" and the seconds) and
  // set it to 0; nothing when it is 0. Called when the application is paused or quits.
  void TrackTotalTime();
  void TrackMiniTime();

  float gameTotalTime() const { return m_gameTotalTime; }
  float gameMiniTime() const { return m_gameMiniTime; }
  const engine::LocalDateTime& saveTimer() const { return m_saveTimer; }

  using Step = std::function<void()>;
  // What a tick drives besides the counters (the reward-ad countdown), and the steps of the day
  // change after today is stored, in the order they run. The start-up registers both: the steps
  // reach into services this layer does not know. They outlive a re-created tracker.
  static void SetFrameSteps(std::vector<Step> steps) { s_frameSteps = std::move(steps); }
  static void SetDayChangeSteps(std::vector<Step> steps) { s_dayChangeSteps = std::move(steps); }

  // Raised on a day change. It outlives a re-created tracker, so a page that joined it keeps
  // its subscription: GlobalTimer::RefreshHandle.Add(this, &TaskPage::DoRefresh).
  static EventList<> RefreshHandle;

 private:
  void RunDayChange(const engine::LocalDateTime& now);
  // Stores today's date as the last day the tracker saw.
  static void SaveTime();
  // The stored day at 00:00, or now when none is stored.
  static engine::LocalDateTime GetLocalTime();

  static std::unique_ptr<GlobalTimer> m_instance;
  static std::vector<Step> s_frameSteps;
  static std::vector<Step> s_dayChangeSteps;

  float m_gameTotalTime = 0;
  float m_gameMiniTime = 0;
  engine::LocalDateTime m_saveTimer;
};

}  // namespace trio
