#include "services/login_data.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "core/gm.h"
#include "core/stored_keys.h"
#include "core/stored_lists.h"
#include "platform/time/calendar.h"
#include "platform/world.h"

namespace trio {

EventList<> LoginData::CheckDotHandle;

namespace {

std::unique_ptr<LoginData>& Instance() {
  static std::unique_ptr<LoginData> instance;
  return instance;
}

engine::KeyValueStore& Store() { return *engine::World::Get().store; }
engine::LocalDateTime Now() { return engine::World::Get().clock->LocalNow(); }

}  // namespace

LoginData& LoginData::GetInstance() {
  if (!Instance()) Instance() = std::make_unique<LoginData>();
  return *Instance();
}

void LoginData::ResetInstance() { Instance().reset(); }

void LoginData::Initialize() {
  // The installation day has no sign-in of its own; the cycle starts on the next day.
  if (GM::GetInstance().IsNewUser()) return;
  GetInstance().RunSerialDay();
}

LoginData::Status LoginData::FindStatus() const {
  // A day outside the cycle, or a count without the date it was reached on, can only come from a
  // damaged store; starting the cycle again rewrites both, where keeping them would leave the
  // cycle stuck on a day that never advances.
  const std::optional<int> count = ReadSerialLoginCount();
  if (!count) return Status::Missed;
  if (*count == 0) return Status::NextDay;
  const std::optional<engine::LocalDateTime> last =
      ReadOptionalDate(Store(), StoredKeys::LastLogin, m_report);
  if (!last) return Status::Missed;
  switch (engine::WholeDaysBetween(*last, Now())) {
    case 0:
      return Status::SameDay;
    case 1:
      return Status::NextDay;
    default:  // two days or more, or a clock set back
      return Status::Missed;
  }
}

void LoginData::RunSerialDay() {
  int count = 0;
  switch (FindStatus()) {
    case Status::SameDay:
      return;
    case Status::NextDay:
      // A waiting reward holds the cycle (and its date) where it is: it stays claimable through
      // this day and is lost on the next, when the day counts as missed.
      if (HasWaitingReward()) return;
      count = GetSerialLoginCount() + 1;
      if (count > kDays) {
        StoreSignInData(std::vector<int32_t>(kDays, kNotReached));
        count = 1;
      }
      break;
    case Status::Missed:
      StoreSignInData(std::vector<int32_t>(kDays, kNotReached));
      count = 1;
      break;
  }
  WriteInt(Store(), StoredKeys::SerialLogin, count);
  SaveLastLoginTime();
  SetSignInData(count, kWaiting);
}

std::vector<int32_t> LoginData::GetSignInData() const {
  // A list of any other length, or with a state no day can be in, cannot be told apart from
  // damage: it reads as a fresh cycle.
  return ReadIntList(Store(), StoredKeys::SignData, m_report, ListRules{{kNotReached, kClaimed}, kDays});
}

void LoginData::SetSignInData(int id, int value) {
  if (id < 1 || id > kDays) return;
  std::vector<int32_t> states = GetSignInData();
  states[static_cast<size_t>(id) - 1] = value;
  StoreSignInData(states);
}

int LoginData::GetSerialLoginCount() const { return ReadSerialLoginCount().value_or(0); }

std::optional<int> LoginData::ReadSerialLoginCount() const {
  return ReadCheckedInt(Store(), StoredKeys::SerialLogin, {0, kDays}, m_report);
}

void LoginData::SaveLastLoginTime() { WriteStoredDate(Store(), StoredKeys::LastLogin, Now()); }

int LoginData::GetWaitingDay() const {
  const std::vector<int32_t> states = GetSignInData();
  const auto it = std::find(states.begin(), states.end(), kWaiting);
  return it == states.end() ? 0 : static_cast<int>(it - states.begin()) + 1;
}

void LoginData::StoreSignInData(const std::vector<int32_t>& states) {
  WriteString(Store(), StoredKeys::SignData, JoinIntList(states));
}

}  // namespace trio
