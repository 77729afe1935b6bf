/*
 * Does calendar arithmetic and strict parsing of dates, clock settings and time stamps. Day
 * arithmetic goes through a serial day number: DaysFromCivil turns a date into days since
 * 1970-01-01 and CivilFromDays turns it back, so adding days needs no handling of month lengths.
 * The parsers split the text, read plain digits and let IsValidDateTime check the ranges, giving
 * nullopt at the first failure.
 */
#include "platform/time/calendar.h"

#include <charconv>
#include <cstdio>

namespace engine {

namespace {

// Unsigned decimal digits only (no sign, no spaces), small enough for an int.
std::optional<int> ParseDigits(std::string_view s) {
  // Nine digits reach at most 999,999,999, so the sum below cannot overflow a 32-bit int.
  if (s.empty() || s.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

constexpr int64_t kSecondsPerDay = 86400;

// Counts every day as 86400 seconds, so daylight-saving shifts do not change the difference of two
// times.
int64_t WallSeconds(const LocalDateTime& t) {
  return DaysFromCivil(t.year, t.month, t.day) * kSecondsPerDay + int64_t{t.hour} * 3600 +
         int64_t{t.minute} * 60 + t.second;
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDateTime(const LocalDateTime& t) {
  // A month outside 1..12 has 0 days, so the day test rejects it as well.
  return t.year >= 1 && t.year <= 9999 && t.day >= 1 && t.day <= DaysInMonth(t.year, t.month) &&
         t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

// The well-known era-based conversion: exact for every proleptic Gregorian date.
int64_t DaysFromCivil(int year, int month, int day) {
  // The year is counted from March, which puts the leap day last; January and February belong to
  // the year before.
  const int64_t y = int64_t{year} - (month <= 2 ? 1 : 0);
  // Taking off 399 first makes the division round down for negative years, which keeps yoe in
  // 0..399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t mp = (month + 9) % 12;
  // Gives the days before the month without a table: 0 for March (mp 0), 31 for April, 61 for May.
  const int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days, and 719468 moves the origin to 1970. For 1970-01-01, era
  // is 4, yoe 369 and doy 306, so doe is 135080 and 584388 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

LocalDateTime CivilFromDays(int64_t days) {
  const int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // The leap days are taken out before dividing. On the last day of an era, doe 146096, this gives
  // 145999 / 365 = 399, where a plain division would give 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  LocalDateTime t;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
  return t;
}

std::string FormatDate(const LocalDateTime& t) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", t.year, t.month, t.day);
  return buffer;
}

std::optional<LocalDateTime> ParseDate(std::string_view text) {
  const size_t first = text.find('-');
  if (first == std::string_view::npos) return std::nullopt;
  const size_t second = text.find('-', first + 1);
  // Exactly two dashes are allowed, so a year with a minus sign fails here.
  if (second == std::string_view::npos || text.find('-', second + 1) != std::string_view::npos)
    return std::nullopt;
  const auto year = ParseDigits(text.substr(0, first));
  const auto month = ParseDigits(text.substr(first + 1, second - first - 1));
  const auto day = ParseDigits(text.substr(second + 1));
  if (!year || !month || !day) return std::nullopt;
  LocalDateTime t{*year, *month, *day, 0, 0, 0};
  if (!IsValidDateTime(t)) return std::nullopt;
  return t;
}

std::optional<LocalDateTime> ParseClockOption(std::string_view text) {
  const size_t space = text.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  std::optional<LocalDateTime> t = ParseDate(text.substr(0, space));
  if (!t) return std::nullopt;
  const std::string_view time = text.substr(space + 1);
  const size_t c1 = time.find(':');
  // Passing npos on lets the one check below cover both a missing first and a missing second
  // colon.
  const size_t c2 = c1 == std::string_view::npos ? c1 : time.find(':', c1 + 1);
  if (c2 == std::string_view::npos) return std::nullopt;
  const std::string_view parts[] = {time.substr(0, c1), time.substr(c1 + 1, c2 - c1 - 1),
                                    time.substr(c2 + 1)};
  int* fields[] = {&t->hour, &t->minute, &t->second};
  for (int i = 0; i < 3; ++i) {
    // One or two digits are accepted. A third colon ends up in the seconds part and fails as too
    // long or as a non-digit.
    if (parts[i].size() > 2) return std::nullopt;
    const auto v = ParseDigits(parts[i]);
    if (!v) return std::nullopt;
    *fields[i] = *v;
  }
  if (!IsValidDateTime(*t)) return std::nullopt;
  return t;
}

int WholeDaysBetween(const LocalDateTime& from, const LocalDateTime& to) {
  // Integer division truncates toward zero, which is what "whole days" means in both directions.
  return static_cast<int>((WallSeconds(to) - WallSeconds(from)) / kSecondsPerDay);
}

LocalDateTime AddDays(const LocalDateTime& t, int days) {
  // 2024-02-28 plus 2 days gives 2024-03-01. CivilFromDays leaves the time at 00:00, so it is
  // copied back below.
  LocalDateTime out = CivilFromDays(DaysFromCivil(t.year, t.month, t.day) + days);
  out.hour = t.hour;
  out.minute = t.minute;
  out.second = t.second;
  return out;
}

LocalDateTime StartOfDay(const LocalDateTime& t) { return LocalDateTime{t.year, t.month, t.day, 0, 0, 0}; }

std::string FormatTimeStamp(int64_t seconds) { return std::to_string(seconds); }

std::optional<int64_t> ParseTimeStamp(std::string_view text) {
  // from_chars accepts a leading "-" but no "+" nor spaces: exactly the written form.
  if (text.empty() || (text.front() == '-' && text.size() == 1)) return std::nullopt;
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Overflow shows up in ec, and text left over, as in "12x", in end.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace engine
