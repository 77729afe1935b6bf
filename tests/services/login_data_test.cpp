// The seven-day sign-in cycle as the store keeps it: which day becomes claimable on each new
// calendar day, what a missed day or a reward left waiting costs, and the claims.
#include "services/login_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/gm.h"
#include "platform/log/dev_log.h"
#include "platform/store/memory_store.h"
#include "platform/time/calendar.h"
#include "platform/time/set_clock.h"
#include "platform/world.h"

namespace trio {
namespace {

using engine::LocalDateTime;

// Drives the sign-in cycle with a memory store and a settable clock, so a day passes only when a
// test moves the clock or backdates the stored date. The state is three stored values: the day
// count, seven day states (1 waiting, 2 claimed, 0 neither) and the last date. RunSerialDay
// compares that date with the clock and moves the cycle on, and SetSignInData then records a
// claim. Tests also write to the store under a live LoginData and expect its next call to see the
// new values.
constexpr LocalDateTime kToday{2026, 3, 10, 9, 30, 0};

class LoginDataTest : public ::testing::Test {
 protected:
  // Both singletons outlive a single test, so they are dropped before and after each one to keep
  // state from leaking between tests.
  void SetUp() override {
    world_.store = std::make_unique<engine::MemoryStore>();
    world_.clock = std::make_unique<engine::SetClock>(kToday);
    LoginData::ResetInstance();
    GM::ResetInstance();
  }
  void TearDown() override {
    LoginData::ResetInstance();
    GM::ResetInstance();
  }

  engine::KeyValueStore& store() { return *world_.store; }
  // The cast holds only because SetUp installs a SetClock; another kind of clock there would make
  // it undefined behaviour.
  engine::SetClock& clock() { return static_cast<engine::SetClock&>(*world_.clock); }
  // Counts from kToday, not from the clock a test may have moved. A negative number gives a later
  // day: DaysAgo(-2) is 12 March.
  static std::string DaysAgo(int days) { return engine::FormatDate(engine::AddDays(kToday, -days)); }

  // The fallbacks here and below are values the cycle does not write, so an absent key shows up as
  // such in a failed comparison.
  std::string Signs() { return store().GetString("LocalData_SignData", "<missing>"); }
  int Serial() { return store().GetInt("LocalData_SerialLogin", -99); }
  std::string Last() { return store().GetString("LocalData_LastLogin", "<missing>"); }

  engine::World world_;
};

// Each case stores its values, runs the daily step once and compares all three. When a reward is
// still waiting the next day, the last date stays at yesterday on purpose: one day later the gap
// is two days, and the cycle restarts at day 1. An unreadable or short list counts as seven zeros,
// so nothing is waiting and a count of 3 moves on to 4.
TEST_F(LoginDataTest, TheDailyStepFollowsTheCycle) {
  const std::string today = DaysAgo(0);
  const std::string yesterday = DaysAgo(1);
  const struct {
    const char* name;
    std::optional<int> serial;  // nullopt: nothing stored
    std::optional<std::string> signs;
    std::optional<std::string> last;
    int wantSerial;
    std::string wantSigns;
    std::string wantLast;
  } cases[] = {
      {"first sign-in ever", std::nullopt, std::nullopt, std::nullopt, 1, "1,0,0,0,0,0,0", today},
      {"next day after a claim", 3, "2,2,2,0,0,0,0", yesterday, 4, "2,2,2,1,0,0,0", today},
      {"reward still waiting the next day", 3, "2,2,1,0,0,0,0", yesterday, 3, "2,2,1,0,0,0,0", yesterday},
      {"reward left waiting for two days", 3, "2,2,1,0,0,0,0", DaysAgo(2), 1, "1,0,0,0,0,0,0", today},
      {"a missed day", 3, "2,2,2,0,0,0,0", DaysAgo(2), 1, "1,0,0,0,0,0,0", today},
      {"a long absence", 5, "2,2,2,2,2,0,0", DaysAgo(40), 1, "1,0,0,0,0,0,0", today},
      {"day 7 claimed wraps to day 1", 7, "2,2,2,2,2,2,2", yesterday, 1, "1,0,0,0,0,0,0", today},
      {"same day", 4, "2,2,2,1,0,0,0", today, 4, "2,2,2,1,0,0,0", today},
      {"same day, already claimed", 4, "2,2,2,2,0,0,0", today, 4, "2,2,2,2,0,0,0", today},
      {"clock set back two days", 4, "2,2,2,2,0,0,0", DaysAgo(-2), 1, "1,0,0,0,0,0,0", today},
      {"date written without leading zeros", 2, "2,2,0,0,0,0,0", "2026-3-9", 3, "2,2,1,0,0,0,0", today},
      // Damaged values restart or repair the cycle instead of freezing it.
      {"unreadable last date", 3, "2,2,2,0,0,0,0", "yesterday", 1, "1,0,0,0,0,0,0", today},
      {"count without a date", 3, "2,2,2,0,0,0,0", std::nullopt, 1, "1,0,0,0,0,0,0", today},
      {"count beyond the cycle", 9, "2,2,2,2,2,2,2", yesterday, 1, "1,0,0,0,0,0,0", today},
      {"short sign-in list", 3, "2,2", yesterday, 4, "0,0,0,1,0,0,0", today},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, a case that stores nothing for a key would see the value left by the case
    // before it.
    store().DeleteAll();
    if (c.serial) store().SetInt("LocalData_SerialLogin", *c.serial);
    if (c.signs) store().SetString("LocalData_SignData", *c.signs);
    if (c.last) store().SetString("LocalData_LastLogin", *c.last);
    LoginData::GetInstance().RunSerialDay();
    EXPECT_EQ(Serial(), c.wantSerial);
    EXPECT_EQ(Signs(), c.wantSigns);
    EXPECT_EQ(Last(), c.wantLast);
  }
}

TEST_F(LoginDataTest, AWeekOfDailyClaimsRunsTheCycleAndStartsAgain) {
  LoginData& login = LoginData::GetInstance();
  // Eight days are one more than the cycle holds, so the last pass checks the wrap.
  for (int day = 1; day <= 8; ++day) {
    SCOPED_TRACE(day);
    login.RunSerialDay();
    login.RunSerialDay();  // a second start on the same day changes nothing
    // Maps the running day onto 1 to 7: day 7 gives 6 % 7 + 1 = 7, and day 8 gives 7 % 7 + 1 = 1.
    const int cycleDay = (day - 1) % 7 + 1;
    EXPECT_EQ(login.GetSerialLoginCount(), cycleDay);
    EXPECT_EQ(login.GetWaitingDay(), cycleDay);
    login.SetSignInData(cycleDay, LoginData::kClaimed);
    EXPECT_FALSE(login.HasWaitingReward());
    // Steps from the clock's own time, so the days add up over the loop.
    clock().Set(engine::AddDays(clock().LocalNow(), 1));
  }
  // The eighth day cleared the seven claimed states before its own claim, so only day 1 is marked.
  EXPECT_EQ(Signs(), "2,0,0,0,0,0,0");
}

TEST_F(LoginDataTest, AnUnclaimedRewardStaysThroughTheNextDayAndIsLostTheDayAfter) {
  LoginData& login = LoginData::GetInstance();
  login.RunSerialDay();
  login.SetSignInData(1, LoginData::kClaimed);
  clock().Set(engine::AddDays(kToday, 1));
  login.RunSerialDay();
  ASSERT_EQ(Signs(), "2,1,0,0,0,0,0");

  // The stored date is still the day reward 2 appeared, since the step leaves it alone while a
  // reward waits. The gap is one day now and two days at the next step, which is what loses the
  // reward.
  clock().Set(engine::AddDays(kToday, 2));
  login.RunSerialDay();
  EXPECT_EQ(Signs(), "2,1,0,0,0,0,0");  // still claimable today
  EXPECT_EQ(login.GetWaitingDay(), 2);

  clock().Set(engine::AddDays(kToday, 3));
  login.RunSerialDay();
  EXPECT_EQ(Signs(), "1,0,0,0,0,0,0");
  EXPECT_EQ(login.GetSerialLoginCount(), 1);
}

TEST_F(LoginDataTest, ClaimsWriteAllSevenStatesAndIgnoreDaysOutsideTheCycle) {
  LoginData& login = LoginData::GetInstance();
  EXPECT_EQ(login.GetSignInData(), std::vector<int32_t>(7, 0));  // "-1" stands for seven zeros
  EXPECT_EQ(login.GetWaitingDay(), 0);

  store().SetString("LocalData_SignData", "2,2,1,0,0,0,0");
  login.SetSignInData(3, LoginData::kClaimed);
  EXPECT_EQ(Signs(), "2,2,2,0,0,0,0");
  login.SetSignInData(3, LoginData::kClaimed);  // claiming twice leaves it claimed
  EXPECT_EQ(Signs(), "2,2,2,0,0,0,0");
  // Valid days are 1 to 7; 0 and 8 test both edges, and a refused id leaves the stored list as it
  // was.
  for (int id : {0, -1, 8, 100}) login.SetSignInData(id, 1);
  EXPECT_EQ(Signs(), "2,2,2,0,0,0,0");

  store().SetString("LocalData_SignData", "0,0,x,0,0,0,0");  // damaged: a fresh cycle, repaired on write
  EXPECT_EQ(login.GetSignInData(), std::vector<int32_t>(7, 0));
  login.SetSignInData(1, LoginData::kWaiting);
  EXPECT_EQ(Signs(), "1,0,0,0,0,0,0");
}

TEST_F(LoginDataTest, StartUpSkipsTheDayOfInstallation) {
  GM::GetInstance().Init();  // installed today
  // On the day of installation the step is skipped and writes nothing, so the first reward appears
  // when the clock reaches the next day.
  LoginData::Initialize();
  EXPECT_FALSE(store().HasKey("LocalData_SerialLogin"));
  EXPECT_FALSE(store().HasKey("LocalData_SignData"));
  EXPECT_FALSE(store().HasKey("LocalData_LastLogin"));

  clock().Set(engine::AddDays(kToday, 1));
  LoginData::Initialize();
  EXPECT_EQ(Serial(), 1);
  EXPECT_EQ(Signs(), "1,0,0,0,0,0,0");
  EXPECT_EQ(Last(), DaysAgo(-1));
}

TEST_F(LoginDataTest, ImpossibleSignInValuesAreReportedOnceNamingTheKey) {
  const std::string yesterday = DaysAgo(1);
  // A bad list alone keeps the count going, from 3 to day 4, while a bad date or count restarts
  // the cycle at day 1.
  const struct {
    const char* name;
    const char* key;  // the key the one log line names
    std::optional<int> serial;
    std::optional<std::string> signs;
    std::optional<std::string> last;
    std::string wantSigns;  // after the daily step
  } cases[] = {
      {"unreadable list", "LocalData_SignData", 3, "2,x,1", yesterday, "0,0,0,1,0,0,0"},
      {"short list", "LocalData_SignData", 3, "2,2", yesterday, "0,0,0,1,0,0,0"},
      {"a day state that does not exist", "LocalData_SignData", 3, "2,2,5,0,0,0,0", yesterday,
       "0,0,0,1,0,0,0"},
      {"unreadable last date", "LocalData_LastLogin", 3, "2,2,2,0,0,0,0", "yesterday", "1,0,0,0,0,0,0"},
      {"count beyond the cycle", "LocalData_SerialLogin", 9, "2,2,2,2,2,2,2", yesterday, "1,0,0,0,0,0,0"},
      {"negative count", "LocalData_SerialLogin", -1, "2,2,0,0,0,0,0", yesterday, "1,0,0,0,0,0,0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    store().DeleteAll();
    // A new instance and an empty log for each case, so the one line counted below can only come
    // from this case.
    LoginData::ResetInstance();
    engine::DevLog::ClearRecent();
    if (c.serial) store().SetInt("LocalData_SerialLogin", *c.serial);
    if (c.signs) store().SetString("LocalData_SignData", *c.signs);
    if (c.last) store().SetString("LocalData_LastLogin", *c.last);
    LoginData& login = LoginData::GetInstance();
    // The getters read the stored values before the step reads them again, so a single line proves
    // that repeated reads are not reported twice. The step has to come last because it overwrites
    // the damaged values.
    login.GetSignInData();
    login.GetSerialLoginCount();
    login.RunSerialDay();
    EXPECT_EQ(Signs(), c.wantSigns);
    const auto& lines = engine::DevLog::Recent();
    // The message is built only on failure, when the list may be empty, hence the check before
    // taking its first line.
    ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines[0]);
    EXPECT_NE(lines[0].find(c.key), std::string::npos) << lines[0];
  }
}

}  // namespace
}  // namespace trio
