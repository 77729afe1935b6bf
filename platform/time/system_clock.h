// The device's real clock: local time in the process's time zone, UTC from the system.
#pragma once

#include <ctime>

#include "platform/time/clock.h"

namespace engine {

class SystemClock : public Clock {
 public:
  LocalDateTime LocalNow() const override;
  int64_t UtcNowSeconds() const override;
};

// Conversions between a UTC time stamp and local wall-clock time in the process's time zone.
LocalDateTime LocalFromUtc(std::time_t utc);
// A wall-clock time that falls in a daylight-saving gap or overlap is resolved by mktime.
std::time_t UtcFromLocal(const LocalDateTime& local);

}  // namespace engine
