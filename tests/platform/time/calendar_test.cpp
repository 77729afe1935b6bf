/*
 * Calendar arithmetic is checked on plain local date-times that carry no time zone. Day numbers
 * counted from 1970-01-01 are tested first, in both directions, followed by formatting and strict
 * parsing of dates, clock settings and time stamps. The day-difference and day-adding tests then
 * cover month ends, leap days and daylight saving dates. Parsers report bad input as an empty
 * optional, so most cases sit in tables that pair a text with a value or nullopt.
 */
#include "platform/time/calendar.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace engine {
namespace {

// The time defaults to midnight, so a bare date built here equals what ParseDate returns for it.
LocalDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return LocalDateTime{y, mo, d, h, mi, s};
}

TEST(CalendarTest, DayNumbersRoundTripOverFourCenturies) {
  // Every day from 1800 to 2200 maps to the next day number and back to itself.
  int64_t expected = DaysFromCivil(1800, 1, 1);
  for (int y = 1800; y <= 2200; ++y) {
    for (int m = 1; m <= 12; ++m) {
      for (int d = 1; d <= DaysInMonth(y, m); ++d) {
        // An assertion stops at the first wrong day; otherwise one slip would be reported again
        // for each day that follows. The loop also checks DaysInMonth, because a month of the
        // wrong length would put the day number and the date out of step.
        ASSERT_EQ(DaysFromCivil(y, m, d), expected) << y << "-" << m << "-" << d;
        ASSERT_EQ(CivilFromDays(expected), At(y, m, d));
        ++expected;
      }
    }
  }
  // The loop only proves that days follow one another, so this pins the count to its zero point.
  EXPECT_EQ(DaysFromCivil(1970, 1, 1), 0);
  EXPECT_EQ(DaysFromCivil(2000, 3, 1) - DaysFromCivil(2000, 2, 28), 2);  // 2000 is a leap year
  EXPECT_EQ(DaysFromCivil(1900, 3, 1) - DaysFromCivil(1900, 2, 28), 1);  // 1900 is not
}

TEST(CalendarTest, FormatDateWritesFourTwoTwoDigits) {
  // The time of day is dropped without rounding: one second before midnight still gives the same
  // date.
  EXPECT_EQ(FormatDate(At(2026, 1, 5, 23, 59, 59)), "2026-01-05");
  EXPECT_EQ(FormatDate(At(999, 12, 31)), "0999-12-31");
}

TEST(CalendarTest, ParseDateReadsThreeNumbers) {
  // Leading zeros are optional, but the text must be exactly three numbers joined by single
  // hyphens, with no signs, spaces or other separators. The day is checked against its own month
  // and year, so 2024-02-29 passes and 1900-02-29 does not. A year too large to store is refused
  // as well.
  const struct {
    const char* text;
    std::optional<LocalDateTime> date;
  } cases[] = {
      {"2026-01-05", At(2026, 1, 5)},
      {"2026-1-5", At(2026, 1, 5)},
      {"2024-02-29", At(2024, 2, 29)},
      {"2000-02-29", At(2000, 2, 29)},
      {"0001-01-01", At(1, 1, 1)},
      {"9999-12-31", At(9999, 12, 31)},
      {"2023-02-29", std::nullopt},  // not a leap year
      {"1900-02-29", std::nullopt},
      {"2026-13-01", std::nullopt},
      {"2026-00-10", std::nullopt},
      {"2026-04-31", std::nullopt},
      {"2026-04-00", std::nullopt},
      {"-1", std::nullopt},
      {"", std::nullopt},
      {"2026-01", std::nullopt},
      {"2026-01-05-01", std::nullopt},
      {"2026--5", std::nullopt},
      {"2026-+1-05", std::nullopt},
      {"2026-01-05 ", std::nullopt},
      {" 2026-01-05", std::nullopt},
      {"2026/01/05", std::nullopt},
      {"20x6-01-05", std::nullopt},
      {"99999999999-01-01", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseDate(c.text), c.date) << '"' << c.text << '"';
}

TEST(CalendarTest, FormattedDatesReadBack) {
  for (const LocalDateTime& d : {At(2026, 12, 31), At(2024, 2, 29), At(1970, 1, 1)})
    EXPECT_EQ(ParseDate(FormatDate(d)), d);
}

TEST(CalendarTest, ParseClockOption) {
  // Unlike ParseDate, the time is required here, seconds included, and exactly one space separates
  // it from the date. Hours end at 23, and minutes and seconds at 59, so 24:00:00 is not taken as
  // the next midnight.
  const struct {
    const char* text;
    std::optional<LocalDateTime> time;
  } cases[] = {
      {"2026-03-14 09:30:05", At(2026, 3, 14, 9, 30, 5)},
      {"2026-12-31 23:59:59", At(2026, 12, 31, 23, 59, 59)},
      {"2026-01-01 00:00:00", At(2026, 1, 1)},
      {"2026-01-01 24:00:00", std::nullopt},
      {"2026-01-01 10:60:00", std::nullopt},
      {"2026-01-01 10:00:60", std::nullopt},
      {"2026-02-30 10:00:00", std::nullopt},
      {"2026-01-01", std::nullopt},
      {"2026-01-01 10:00", std::nullopt},
      {"2026-01-01T10:00:00", std::nullopt},
      {"2026-01-01  10:00:00", std::nullopt},
      {"2026-01-01 10:00:00:00", std::nullopt},
      {"2026-01-01 100:00:00", std::nullopt},
      {"2026-01-01 -1:00:00", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseClockOption(c.text), c.time) << '"' << c.text << '"';
}

TEST(CalendarTest, WholeDaysBetweenCountsFull24HourDaysOfWallClockTime) {
  // The result is the wall-clock difference in seconds divided by 86400, with the fraction dropped
  // toward zero. From noon on 1 May to 11:59:59 on 3 May is 172799 seconds, which gives 1; one
  // second more gives 2. Going back from noon on 3 May to midnight on 1 May is -2.5 days and gives
  // -2, where rounding down would give -3. Daylight saving days count as 24 hours because only the
  // clock readings matter.
  const struct {
    LocalDateTime from, to;
    int days;
  } cases[] = {
      {At(2026, 5, 1), At(2026, 5, 1, 23, 59, 59), 0},
      {At(2026, 5, 1), At(2026, 5, 2), 1},
      {At(2026, 5, 1), At(2026, 5, 2, 23, 59, 59), 1},
      {At(2026, 5, 1, 23, 59), At(2026, 5, 2, 0, 1), 0},
      {At(2026, 5, 1, 12), At(2026, 5, 3, 11, 59, 59), 1},
      {At(2026, 5, 1, 12), At(2026, 5, 3, 12), 2},
      {At(2026, 12, 31), At(2027, 1, 1, 8), 1},  // year end
      {At(2026, 12, 31, 23, 59), At(2027, 1, 1, 0, 0), 0},
      {At(2024, 2, 28), At(2024, 3, 1), 2},  // leap day
      {At(2023, 2, 28), At(2023, 3, 1), 1},
      {At(2024, 1, 1), At(2025, 1, 1), 366},
      {At(2026, 3, 29), At(2026, 3, 30), 1},       // spring-forward day in Europe
      {At(2026, 3, 8), At(2026, 3, 9, 0, 30), 1},  // and in North America
      {At(2026, 10, 25), At(2026, 10, 26), 1},     // fall-back day
      {At(2026, 10, 25, 1, 30), At(2026, 10, 26, 1, 29, 59), 0},
      {At(2026, 5, 2), At(2026, 5, 1), -1},          // earlier: negative
      {At(2026, 5, 2), At(2026, 5, 1, 0, 0, 1), 0},  // truncated toward zero
      {At(2026, 5, 3, 12), At(2026, 5, 1), -2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WholeDaysBetween(c.from, c.to), c.days)
        << FormatDate(c.from) << " " << c.from.hour << ":" << c.from.minute << " -> " << FormatDate(c.to)
        << " " << c.to.hour << ":" << c.to.minute;
}

TEST(CalendarTest, AddDaysKeepsTheTimeAndCrossesMonthsAndYears) {
  EXPECT_EQ(AddDays(At(2026, 12, 30, 7, 8, 9), 3), At(2027, 1, 2, 7, 8, 9));
  EXPECT_EQ(AddDays(At(2024, 2, 27), 2), At(2024, 2, 29));
  // Negative counts go back, here into a February of 28 days.
  EXPECT_EQ(AddDays(At(2026, 3, 1), -1), At(2026, 2, 28));
  EXPECT_EQ(StartOfDay(At(2026, 3, 1, 13, 14, 15)), At(2026, 3, 1));
}

TEST(CalendarTest, TimeStampsAreDecimalSeconds) {
  EXPECT_EQ(FormatTimeStamp(1767225600), "1767225600");
  EXPECT_EQ(FormatTimeStamp(INT64_MAX), "9223372036854775807");
  // The whole text must be a number: a minus sign is accepted but a plus sign is not, and spaces
  // or a decimal point spoil it. One more than INT64_MAX is refused rather than wrapped or cut to
  // the limit.
  const struct {
    const char* text;
    std::optional<int64_t> value;
  } cases[] = {
      {"0", 0},
      {"1767225600", 1767225600},
      {"-5", -5},
      {"9223372036854775807", INT64_MAX},
      {"9223372036854775808", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"nil", std::nullopt},
      {"+5", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"1.5", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseTimeStamp(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace engine
