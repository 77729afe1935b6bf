/*
 * Reads the system time and converts between UTC and local time through the C library.
 */
#include "platform/time/system_clock.h"

namespace engine {

LocalDateTime LocalFromUtc(std::time_t utc) {
  std::tm tm{};
  // A failed conversion gives the default, 1970-01-01 00:00:00.
  if (!localtime_r(&utc, &tm)) return LocalDateTime{};
  return LocalDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::time_t UtcFromLocal(const LocalDateTime& local) {
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0, so 2024-03 becomes 124 and 2.
  tm.tm_year = local.year - 1900;
  tm.tm_mon = local.month - 1;
  tm.tm_mday = local.day;
  tm.tm_hour = local.hour;
  tm.tm_min = local.minute;
  tm.tm_sec = local.second;
  tm.tm_isdst = -1;  // let the time zone rules decide
  return std::mktime(&tm);
}

LocalDateTime SystemClock::LocalNow() const { return LocalFromUtc(std::time(nullptr)); }

int64_t SystemClock::UtcNowSeconds() const { return static_cast<int64_t>(std::time(nullptr)); }

}  // namespace engine
