// The seven-day sign-in cycle, kept in the store only. Each calendar day on which the game runs
// makes the next day of the cycle claimable (state 1); claiming it marks it 2. A missed day, or a
// reward left waiting past the next day, starts the cycle again at day 1, and so does the day
// after day 7. The activity screen shows the days and pays the claims.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/event_list.h"
#include "core/stored_keys.h"

namespace trio {

class LoginData {
 public:
  static constexpr int kDays = 7;
  // Day states in the sign-in list.
  static constexpr int kNotReached = 0;
  static constexpr int kWaiting = 1;
  static constexpr int kClaimed = 2;

  static LoginData& GetInstance();
  static void ResetInstance();

  // Raised after a day is claimed, for the sign-in dot on the main scene.
  static EventList<> CheckDotHandle;

  // Start-up: nothing on the day of installation, the daily step otherwise.
  static void Initialize();

  // The daily step: reaches the next day of the cycle when a new calendar day has come and no
  // reward is waiting, or restarts the cycle after a missed day.
  void RunSerialDay();

  // The seven day states, day 1 first; seven zeros when none are stored (or the stored text is
  // not a list of seven).
  std::vector<int32_t> GetSignInData() const;
  // Sets day `id` (1 to 7) and stores all seven states; other ids are ignored.
  void SetSignInData(int id, int value);
  // The current day of the cycle: 0 before the first sign-in, then 1 to 7.
  int GetSerialLoginCount() const;
  // Stores today as the date of the last sign-in step.
  void SaveLastLoginTime();

  // The first day (1 to 7) whose reward waits to be claimed, 0 when none does.
  int GetWaitingDay() const;
  bool HasWaitingReward() const { return GetWaitingDay() != 0; }

 private:
  enum class Status { SameDay, NextDay, Missed };
  Status FindStatus() const;
  void StoreSignInData(const std::vector<int32_t>& states);
  // The stored current day; nullopt when it lies outside 0 to 7 (reported).
  std::optional<int> ReadSerialLoginCount() const;

  // Damaged stored values, reported once per key. The reads are const operations.
  mutable StoredValueReport m_report;
};

}  // namespace trio
