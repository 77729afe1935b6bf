/*
 * A clock that moves only when told to is started at a local time, advanced by seconds, and read
 * back both as UTC seconds and as local time. Conversions use the process's time zone, so the
 * fixture fixes TZ before each test and puts it back afterwards. The last test also compares the
 * real system clock with the same conversions.
 */
#include "platform/time/set_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/time/calendar.h"
#include "platform/time/system_clock.h"

namespace engine {
namespace {

// Runs each test in a time zone with daylight saving, restoring the process's zone afterwards.
class SetClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The value is copied into a string because the pointer from getenv may no longer be valid
    // once setenv has run.
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
  }
  void TearDown() override {
    if (saved_)
      ::setenv("TZ", saved_->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }

 private:
  // Empty when TZ was not set at all, so that TearDown unsets it instead of leaving an empty
  // value.
  std::optional<std::string> saved_;
};

TEST_F(SetClockTest, StartsAtTheGivenLocalTimeWithTheMatchingUtc) {
  const LocalDateTime start{2026, 7, 1, 12, 0, 0};
  SetClock clock(start);
  EXPECT_EQ(clock.LocalNow(), start);
  EXPECT_EQ(clock.UtcNowSeconds(), 1782900000);  // 10:00 UTC in summer time
}

TEST_F(SetClockTest, FractionsOfSecondsAddUpWithoutDrift) {
  SetClock clock({2026, 1, 1, 0, 0, 0});
  const int64_t start = clock.UtcNowSeconds();
  // Fifty-nine frames make less than a second, so the whole-second count must not move yet. The
  // sixtieth must complete it, although 1/60 has no exact binary form and a running sum can land
  // just short.
  for (int i = 0; i < 59; ++i) clock.Advance(1.0 / 60.0);
  EXPECT_EQ(clock.UtcNowSeconds(), start);
  clock.Advance(1.0 / 60.0);
  EXPECT_EQ(clock.UtcNowSeconds(), start + 1);
  for (int i = 0; i < 60 * 60 * 60; ++i) clock.Advance(1.0 / 60.0);  // one hour of frames
  EXPECT_EQ(clock.UtcNowSeconds(), start + 3601);
  EXPECT_EQ(clock.LocalNow(), (LocalDateTime{2026, 1, 1, 1, 0, 1}));
  // The two steps leave 0.8 of a second pending, and the next 0.2 completes it.
  clock.Advance(0.4);
  clock.Advance(0.4);
  EXPECT_EQ(clock.UtcNowSeconds(), start + 3601);
  clock.Advance(0.2);
  EXPECT_EQ(clock.UtcNowSeconds(), start + 3602);
}

TEST_F(SetClockTest, LocalTimeFollowsDaylightSavingChanges) {
  SetClock clock({2026, 3, 29, 1, 59, 30});
  const int64_t start = clock.UtcNowSeconds();
  clock.Advance(30);
  EXPECT_EQ(clock.LocalNow(), (LocalDateTime{2026, 3, 29, 3, 0, 0}));  // 02:00 does not exist
  EXPECT_EQ(clock.UtcNowSeconds(), start + 30);
  // A wall-clock day across the change is still one whole day.
  clock.Set({2026, 3, 29, 0, 0, 0});
  const LocalDateTime before = clock.LocalNow();
  // The night loses an hour, so 23 real hours lead from one midnight to the next.
  clock.Advance(23 * 3600);
  EXPECT_EQ(clock.LocalNow(), (LocalDateTime{2026, 3, 30, 0, 0, 0}));
  EXPECT_EQ(WholeDaysBetween(before, clock.LocalNow()), 1);
}

TEST_F(SetClockTest, GoesBackOnNegativeStepsAndIgnoresNonsense) {
  SetClock clock({2026, 1, 1, 0, 0, 10});
  // Ten and a half seconds back from 00:00:10 is half a second before midnight. The reading rounds
  // down to 23:59:59, not toward zero.
  clock.Advance(-10.5);
  EXPECT_EQ(clock.LocalNow(), (LocalDateTime{2025, 12, 31, 23, 59, 59}));
  clock.Advance(NAN);
  clock.Advance(INFINITY);
  // Finite, but far beyond what a 64-bit count of seconds can hold, so the step is ignored like
  // NaN and infinity.
  clock.Advance(1e30);
  EXPECT_EQ(clock.LocalNow(), (LocalDateTime{2025, 12, 31, 23, 59, 59}));
}

TEST_F(SetClockTest, LocalAndUtcConversionsAgree) {
  // The October date is the day clocks go back in Berlin; noon is clear of the repeated hour,
  // where one local time would match two UTC times.
  for (const LocalDateTime& t : {LocalDateTime{2026, 1, 15, 8, 30, 0}, LocalDateTime{2026, 7, 15, 23, 59, 59},
                                 LocalDateTime{2026, 10, 25, 12, 0, 0}, LocalDateTime{2024, 2, 29, 0, 0, 0}})
    EXPECT_EQ(LocalFromUtc(UtcFromLocal(t)), t);
  SystemClock real;
  // UTC is read first, so the local reading can only be the later one, which is why utc + 1 is
  // allowed below and utc - 1 is not.
  const int64_t utc = real.UtcNowSeconds();
  const LocalDateTime local = real.LocalNow();
  // The two reads may straddle a second, never more.
  EXPECT_TRUE(local == LocalFromUtc(utc) || local == LocalFromUtc(utc + 1));
}

}  // namespace
}  // namespace engine
