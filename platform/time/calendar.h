// Dates as the store writes them ("yyyy-MM-dd"), the --clock option, time stamps, and day
// arithmetic on local wall-clock times (Gregorian calendar, no time zone involved).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/time/clock.h"

namespace engine {

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);  // 0 for a month outside 1..12
bool IsValidDateTime(const LocalDateTime& t);

// Days since 1970-01-01 of a Gregorian date, and back.
int64_t DaysFromCivil(int year, int month, int day);
LocalDateTime CivilFromDays(int64_t days);

// "yyyy-MM-dd".
std::string FormatDate(const LocalDateTime& t);
// Three decimal integers split at "-", without signs; the date at 00:00. Leading zeros are
// optional ("2026-1-5" reads too). Anything else, or a date that does not exist, gives nullopt.
std::optional<LocalDateTime> ParseDate(std::string_view text);
// "YYYY-MM-DD HH:MM:SS" (the date as ParseDate reads it, a single space, then 0-23, 0-59, 0-59).
std::optional<LocalDateTime> ParseClockOption(std::string_view text);

// Whole 24-hour days from `from` to `to` by the wall clock, truncated toward zero: negative when
// `to` is earlier. 00:00 of one day to any time of the next day is 1; 23:59 to 00:01 is 0.
int WholeDaysBetween(const LocalDateTime& from, const LocalDateTime& to);

// The same wall-clock time `days` days later (or earlier); the time of day is kept.
LocalDateTime AddDays(const LocalDateTime& t, int days);
// The date of `t` at 00:00.
LocalDateTime StartOfDay(const LocalDateTime& t);

// Time stamps: whole seconds since 1970 as decimal text.
std::string FormatTimeStamp(int64_t seconds);
// An optional "-" and decimal digits that fit 64 bits; anything else gives nullopt.
std::optional<int64_t> ParseTimeStamp(std::string_view text);

}  // namespace engine
