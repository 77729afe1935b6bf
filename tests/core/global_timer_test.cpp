// The play-time tracker's tick: the play-time counters, the reward-ad countdown it drives and
// the day change, which must come exactly once per new day (or clock set back by a day), in
// its fixed order, and while the game keeps running only 24 hours after the last one.
#include "core/global_timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/ads_manager.h"
#include "app/game_components.h"
#include "core/configs.h"
#include "app/game_services.h"
#include "core/global_event_handle.h"
#include "core/gm.h"
#include "core/language_component.h"
#include "platform/audio/silent_audio.h"
#include "platform/log/dev_log.h"
#include "platform/resources/resources.h"
#include "platform/scene/node.h"
#include "platform/scene/runtime.h"
#include "platform/store/memory_store.h"
#include "platform/templates/template_loader.h"
#include "platform/time/calendar.h"
#include "platform/time/set_clock.h"
#include "platform/world.h"
#include "progression/activity.h"
#include "services/login_data.h"
#include "services/task_data.h"
#include "ui/dialog_manager.h"

namespace trio {
namespace {

using engine::LocalDateTime;

constexpr float kFrame = 1.0f / 60.0f;
constexpr LocalDateTime kDay{2026, 3, 10, 10, 0, 0};

LocalDateTime At(int dayOffset, int hour, int minute = 0, int second = 0) {
  LocalDateTime t = engine::AddDays(kDay, dayOffset);
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  return t;
}
std::string Date(int dayOffset) { return engine::FormatDate(engine::AddDays(kDay, dayOffset)); }

void ResetServices() { ResetGameServices(); }

class GlobalTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_.store = std::make_unique<engine::MemoryStore>();
    world_.clock = std::make_unique<engine::SetClock>(kDay);
    world_.resources = std::make_unique<engine::Resources>(TRIO_SOURCE_ASSETS);
    Configs::Clear();
    const ConfigLoadResult loaded = Configs::LoadConfig(*world_.resources);
    ASSERT_TRUE(loaded.ok) << loaded.error;
    ResetServices();
  }
  void TearDown() override {
    ResetServices();
    Configs::Clear();
  }

  engine::KeyValueStore& store() { return *world_.store; }
  engine::SetClock& clock() { return static_cast<engine::SetClock&>(*world_.clock); }
  std::string Stored(const char* key) { return store().GetString(key, "<missing>"); }

  // Starts the tracker the way the start-up sequence does, counting day changes from here.
  void Start(const LocalDateTime& now) {
    clock().Set(now);
    GlobalTimer::Initialize();
    GlobalTimer::RefreshHandle.Add([this] { ++dayChanges_; });
  }
  void TickAt(const LocalDateTime& now) {
    clock().Set(now);
    GlobalTimer::GetInstance().Update(kFrame);
  }

  engine::World world_;
  int dayChanges_ = 0;
};

TEST_F(GlobalTimerTest, AStartRunsTheDayChangeOnlyWhenAWholeDayLiesBetween) {
  const struct {
    const char* name;
    std::optional<std::string> storedDay;  // nullopt: first run
    LocalDateTime start;
    bool changes;
  } cases[] = {
      {"first run", std::nullopt, At(0, 10), false},
      {"same day as the last run", Date(0), At(0, 23, 59, 59), false},
      {"the next day, just after midnight", Date(-1), At(0, 0, 0, 1), true},
      {"two days later", Date(-2), At(0, 10), true},
      {"clock set back by more than a day", Date(2), At(0, 10), true},
      {"clock set back by less than a day", Date(1), At(0, 10), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    store().DeleteAll();
    ResetServices();
    dayChanges_ = 0;
    if (c.storedDay) store().SetString("LocalData_Timer", *c.storedDay);
    Start(c.start);
    // The start stores today at once unless a day change is still to run: that stores it.
    EXPECT_EQ(Stored("LocalData_Timer"), c.changes ? *c.storedDay : Date(0));
    TickAt(c.start);
    EXPECT_EQ(dayChanges_, c.changes ? 1 : 0);
    TickAt(c.start);
    EXPECT_EQ(dayChanges_, c.changes ? 1 : 0);  // once, however many days passed
    EXPECT_EQ(Stored("LocalData_Timer"), Date(0));
  }
}

TEST_F(GlobalTimerTest, AStartEndedBeforeItsFirstTickStillChangesTheDayNextTime) {
  store().SetString("LocalData_Timer", Date(-1));
  Start(At(0, 10));  // the process ends inside the splash: no tick ran
  ResetServices();
  Start(At(0, 10, 0, 5));
  TickAt(At(0, 10, 0, 5));
  EXPECT_EQ(dayChanges_, 1);
  EXPECT_EQ(Stored("LocalData_Timer"), Date(0));
}

TEST_F(GlobalTimerTest, AnUnreadableStoredDayCountsAsTodayAndIsReportedNamingTheKey) {
  for (const char* stored : {"yesterday", "2026-13-01", "2026-03-10-1"}) {
    SCOPED_TRACE(stored);
    store().DeleteAll();
    ResetServices();
    engine::DevLog::ClearRecent();
    dayChanges_ = 0;
    store().SetString("LocalData_Timer", stored);
    Start(At(0, 10));
    TickAt(At(0, 10));
    EXPECT_EQ(dayChanges_, 0);
    EXPECT_EQ(Stored("LocalData_Timer"), Date(0));
    const auto& lines = engine::DevLog::Recent();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("LocalData_Timer"), std::string::npos) << lines[0];
  }
}

TEST_F(GlobalTimerTest, WhileRunningTheNextChangeComes24HoursAfterTheLastOne) {
  store().SetString("LocalData_Timer", Date(-1));
  Start(At(0, 10));
  TickAt(At(0, 10));
  ASSERT_EQ(dayChanges_, 1);
  for (const LocalDateTime& t : {At(0, 23, 59, 59), At(1, 0, 0, 1), At(1, 9, 59, 59)}) {
    TickAt(t);
    EXPECT_EQ(dayChanges_, 1) << engine::FormatDate(t) << ' ' << t.hour << ':' << t.minute;
  }
  EXPECT_EQ(Stored("LocalData_Timer"), Date(0));
  TickAt(At(1, 10));
  EXPECT_EQ(dayChanges_, 2);
  EXPECT_EQ(Stored("LocalData_Timer"), Date(1));
}

TEST_F(GlobalTimerTest, AfterASameDayStartTheFirstMidnightChangesTheDay) {
  // The start-up reference is 00:00 of the stored day, so its 24 hours end at midnight.
  store().SetString("LocalData_Timer", Date(0));
  Start(At(0, 22));
  TickAt(At(0, 23, 59, 59));
  EXPECT_EQ(dayChanges_, 0);
  TickAt(At(1, 0, 0, 0));
  EXPECT_EQ(dayChanges_, 1);
  EXPECT_EQ(Stored("LocalData_Timer"), Date(1));
}

TEST_F(GlobalTimerTest, ABareTrackerStartsFromNow) {
  store().SetString("LocalData_Timer", Date(-3));
  GlobalTimer::RefreshHandle.Add([this] { ++dayChanges_; });
  TickAt(At(0, 10));
  EXPECT_EQ(dayChanges_, 0);
  EXPECT_EQ(Stored("LocalData_Timer"), Date(-3));  // a bare tracker stores nothing by itself
  TickAt(At(1, 10));
  EXPECT_EQ(dayChanges_, 1);
}

TEST_F(GlobalTimerTest, TheDayChangeRunsItsStepsInOrder) {
  // A player installed days ago: yesterday was day 2 of the sign-in (claimed), a task reached
  // its target without being collected, the day's share was paid and skin 2 is on a trial that
  // began four days ago.
  store().SetString("LocalData_InitTime", Date(-10));
  store().SetString("LocalData_Timer", Date(-1));
  store().SetString("LocalData_Task_100101", "1,3,100101,-2");
  store().SetInt("LocalData_SerialLogin", 2);
  store().SetString("LocalData_SignData", "2,2,0,0,0,0,0");
  store().SetString("LocalData_LastLogin", Date(-1));
  store().SetInt("LocalData_FirstShare", 1);
  store().SetString("LocalData_SkinData", "0,2");
  store().SetString("LocalData_SkinFreeTime", Date(-4) + "," + Date(-4));
  store().SetInt("LocalData_SkinID", 2);
  GM::GetInstance().Init();
  TaskData::GetInstance().Initialize();

  struct Seen {
    std::string day, task;
    int serial = -1;
  };
  std::vector<Seen> seen;
  Start(At(0, 10));
  GlobalTimer::RefreshHandle.Add([&] {
    seen.push_back({Stored("LocalData_Timer"), Stored("LocalData_Task_100101"),
                    store().GetInt("LocalData_SerialLogin", -1)});
  });
  TickAt(At(0, 10));

  // When the page refresh goes out the day is stored and the tasks reset, the sign-in not yet.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].day, Date(0));
  EXPECT_EQ(seen[0].task, "-1,0,100101,-1");
  EXPECT_EQ(seen[0].serial, 2);
  EXPECT_EQ(TaskData::GetInstance().Get(100101).value, 0);
  // Then the sign-in reaches day 3, the trial ends and the share can be earned again.
  EXPECT_EQ(store().GetInt("LocalData_SerialLogin", -1), 3);
  EXPECT_EQ(Stored("LocalData_SignData"), "2,2,1,0,0,0,0");
  EXPECT_EQ(Stored("LocalData_SkinData"), "0,1");
  EXPECT_EQ(store().GetInt("LocalData_SkinID", -1), 1);
  EXPECT_EQ(GM::GetInstance().SkinID(), 1);
  EXPECT_EQ(store().GetInt("LocalData_FirstShare", -1), 0);
}

TEST_F(GlobalTimerTest, ASkinTrialEndsAtTheFirstDayChangeOnItsFourthDay) {
  store().SetString("LocalData_InitTime", Date(-10));
  GM& gm = GM::GetInstance();
  gm.Init();
  gm.SetSkinData(2, 2);
  gm.SetSkinFreeTime(2, At(0, 9));
  gm.SetLocalSkinID(2);
  Start(At(0, 10));
  for (int day = 1; day <= 3; ++day) {
    TickAt(At(day, 10));
    EXPECT_EQ(gm.GetSkinData().at(1), 2) << "day D+" << day;
  }
  EXPECT_EQ(dayChanges_, 3);
  TickAt(At(4, 10));
  EXPECT_EQ(dayChanges_, 4);
  EXPECT_EQ(gm.GetSkinData().at(1), 1);
  EXPECT_EQ(gm.GetLocalSkinID(), 1);
}

TEST_F(GlobalTimerTest, CountersAddTheFrameTimeAndAreReportedOnce) {
  engine::DevLog::ClearRecent();
  GlobalTimer& timer = GlobalTimer::GetInstance();
  timer.TrackTotalTime();
  timer.TrackMiniTime();
  EXPECT_TRUE(engine::DevLog::Recent().empty());  // nothing to report at 0

  for (int i = 0; i < 6; ++i) timer.Update(0.25f);  // no game going: only the total grows
  EXPECT_FLOAT_EQ(timer.gameTotalTime(), 1.5f);
  EXPECT_FLOAT_EQ(timer.gameMiniTime(), 0);
  GM::GetInstance().SetGameId(1);
  timer.Update(0.5f);
  EXPECT_FLOAT_EQ(timer.gameMiniTime(), 0.5f);

  timer.TrackTotalTime();
  timer.TrackMiniTime();
  timer.TrackTotalTime();  // already reported
  EXPECT_EQ(engine::DevLog::Recent(), (std::vector<std::string>{"Total Time:2", "Mini Time:0.5"}));
  EXPECT_FLOAT_EQ(timer.gameTotalTime(), 0);
  EXPECT_FLOAT_EQ(timer.gameMiniTime(), 0);

  timer.Update(0.5f);
  timer.ResetTotalTime();
  timer.ResetMiniTime();
  EXPECT_FLOAT_EQ(timer.gameTotalTime(), 0);
  EXPECT_FLOAT_EQ(timer.gameMiniTime(), 0);
}

TEST_F(GlobalTimerTest, TheTickDrivesTheRewardAdCountdown) {
  std::vector<std::pair<std::string, bool>> emits;
  GlobalEventHandle::AddAdsHandle(
      [&](const std::string& text, bool isEnd) { emits.emplace_back(text, isEnd); });
  GlobalTimer::GetInstance().Update(kFrame);  // a fresh install: the free video is there at once
  GlobalTimer::GetInstance().Update(kFrame);
  EXPECT_EQ(emits, (std::vector<std::pair<std::string, bool>>{{"00:00", true}}));
  EXPECT_TRUE(AdsManager::GetInstance().IsWatch());
}

// The start of a player's next day, as the game runs it: the start-up sequence reaches the
// next sign-in day, and the first frame's day change opens the sign-in dialog over the scene.
TEST_F(GlobalTimerTest, TheFirstFrameOfANewDayOpensTheSignInDialogOnce) {
  world_.audio = std::make_unique<engine::SilentAudio>(*world_.resources);
  engine::Runtime runtime(world_);
  RegisterGameComponents();
  RegisterLanguageComponent();
  RegisterActivityComponent();
  DialogManager* dialogs =
      runtime.persistentRoot().CreateChild("dialogs")->AddComponent<DialogManager>("Prefabs/cover", "");
  store().SetString("LocalData_InitTime", Date(-10));
  store().SetString("LocalData_Timer", Date(-1));
  store().SetInt("LocalData_SerialLogin", 3);
  store().SetString("LocalData_SignData", "2,2,2,0,0,0,0");
  store().SetString("LocalData_LastLogin", Date(-1));

  clock().Set(At(0, 8));
  GM::GetInstance().Init();
  TaskData::GetInstance().Initialize();
  LoginData::Initialize();
  EXPECT_EQ(store().GetString("LocalData_SignData", ""), "2,2,2,1,0,0,0");
  GlobalTimer::Initialize();
  EXPECT_FALSE(dialogs->IsShow());

  GlobalTimer::GetInstance().Update(kFrame);
  ASSERT_EQ(dialogs->Count(), 1u);
  EXPECT_NE(dialogs->Top()->GetComponent<Activity>(), nullptr);
  EXPECT_TRUE(dialogs->isIgnoreBack());
  EXPECT_EQ(store().GetString("LocalData_SignData", ""), "2,2,2,1,0,0,0");  // the same day now
  for (int i = 0; i < 60; ++i) {
    GlobalTimer::GetInstance().Update(kFrame);
    runtime.Frame(kFrame);
  }
  EXPECT_EQ(dialogs->Count(), 1u);
  engine::Templates::ClearCache();
}

}  // namespace
}  // namespace trio
