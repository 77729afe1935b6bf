// The main scene's notification dots: which records light which dot, that the stores and the
// day change keep them true at once, and that a dot rides on the button it marks.
#include "shell/dot_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "services/ads_manager.h"
#include "core/configs.h"
#include "app/game_services.h"
#include "core/global_event_handle.h"
#include "core/global_timer.h"
#include "core/gm.h"
#include "core/language.h"
#include "platform/audio/silent_audio.h"
#include "platform/scene/runtime.h"
#include "platform/store/memory_store.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_loader.h"
#include "platform/time/calendar.h"
#include "platform/time/set_clock.h"
#include "services/achive_data.h"
#include "services/login_data.h"
#include "services/task_data.h"

namespace trio {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr engine::LocalDateTime kToday{2026, 5, 14, 10, 0, 0};

class DotManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_.store = std::make_unique<engine::MemoryStore>();
    world_.clock = std::make_unique<engine::SetClock>(kToday);
    world_.resources = std::make_unique<engine::Resources>(TRIO_SOURCE_ASSETS);
    world_.audio = std::make_unique<engine::SilentAudio>(*world_.resources);
    runtime_ = std::make_unique<engine::Runtime>(world_);
    Configs::Clear();
    ASSERT_TRUE(Configs::LoadConfig(*world_.resources).ok);
    ResetGameServices();
    engine::ComponentRegistry::RegisterEngineComponents();
    RegisterDotManagerComponent();
    runtime_->RegisterScene("Test", [](std::string&) {
      auto root = std::make_unique<engine::Node>("MainScene");
      // A stand-in for the bottom bar: the task button only.
      engine::Node* bar = root->CreateChild("bar");
      bar->SetAnchors({0.5f, 0}, {0.5f, 0});
      bar->SetSize({640, 160});
      bar->SetAnchoredPosition({0, 80});
      engine::Node* button = bar->CreateChild("m_btn_task");
      button->SetSize({100, 100});
      button->SetAnchoredPosition({-100, 0});
      return root;
    });
    std::string error;
    ASSERT_TRUE(runtime_->LoadScene("Test", error)) << error;
  }
  void TearDown() override {
    runtime_.reset();
    engine::Templates::ClearCache();
    ResetGameServices();
    Configs::Clear();
  }

  // The start-up's part: the record stores are built before the scene.
  void StartStores() {
    GM::GetInstance().Init();
    AchiveData::GetInstance().Initialize();
    TaskData::GetInstance().Initialize();
  }
  DotManager* MakeDots() {
    std::string error;
    dots_ = engine::Templates::Instantiate("Prefabs/main_dots", runtime_->scene(), error);
    EXPECT_NE(dots_, nullptr) << error;
    runtime_->Frame(kFrame);
    return DotManager::GetInstance();
  }
  void DropDots() {
    if (dots_) dots_->Destroy();
    dots_ = nullptr;
    runtime_->Frame(kFrame);
  }
  static int FirstStageTarget(int type) {
    for (const TAchive& a : Configs::TAchives)
      if (a.Type == type) return a.Value;
    return -1;
  }
  static int TaskTarget(int id) { return Configs::TTasks.At(std::to_string(id)).Value; }
  engine::Node* Button() { return runtime_->scene()->Find("bar/m_btn_task"); }

  engine::World world_;
  std::unique_ptr<engine::Runtime> runtime_;
  engine::Node* dots_ = nullptr;
};

struct Shown {
  bool achiev, task, login;
};

TEST_F(DotManagerTest, EachDotShowsWhatWaitsAtItsButtonWhenTheSceneStarts) {
  const struct {
    const char* name;
    std::function<void()> setUp;
    Shown want;
  } cases[] = {
      {"nothing waiting", [] {}, {false, false, false}},
      {"an achievement reward",
       [] { AchiveData::GetInstance().Add(4, FirstStageTarget(4), false); },
       {true, false, false}},
      {"the last achievement type",
       [] { AchiveData::GetInstance().Add(6, FirstStageTarget(6), false); },
       {true, false, false}},
      {"an achievement still running",
       [] { AchiveData::GetInstance().Add(2, FirstStageTarget(2) - 1, false); },
       {false, false, false}},
      {"a task reward",
       [] { TaskData::GetInstance().Add(100103, TaskTarget(100103), false); },
       {false, true, false}},
      {"a task already claimed today",
       [] {
         TaskData::GetInstance().Add(100105, TaskTarget(100105), false);
         ASSERT_TRUE(TaskData::GetInstance().Finish(100105));
       },
       {false, false, false}},
      {"a sign-in day waiting",
       [] { LoginData::GetInstance().SetSignInData(3, LoginData::kWaiting); },
       {false, false, true}},
      {"sign-in days claimed only",
       [] { LoginData::GetInstance().SetSignInData(1, LoginData::kClaimed); },
       {false, false, false}},
      {"all three",
       [] {
         AchiveData::GetInstance().Add(1, FirstStageTarget(1), false);
         TaskData::GetInstance().Add(100101, TaskTarget(100101) + 5, false);
         LoginData::GetInstance().SetSignInData(7, LoginData::kWaiting);
       },
       {true, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    world_.store->DeleteAll();
    ResetGameServices();
    StartStores();
    c.setUp();
    DotManager* dots = MakeDots();
    ASSERT_NE(dots, nullptr);
    ASSERT_TRUE(dots->m_achievDot && dots->m_taskDot && dots->m_loginDot);
    EXPECT_EQ(dots->m_achievDot->activeSelf(), c.want.achiev);
    EXPECT_EQ(dots->m_taskDot->activeSelf(), c.want.task);
    EXPECT_EQ(dots->m_loginDot->activeSelf(), c.want.login);
    DropDots();
    EXPECT_EQ(DotManager::GetInstance(), nullptr);
  }
}

TEST_F(DotManagerTest, TheAchievementDotFollowsReachingAndCollectingAtOnce) {
  StartStores();
  DotManager* dots = MakeDots();
  ASSERT_NE(dots, nullptr);
  engine::Node* dot = dots->m_achievDot;
  EXPECT_FALSE(dot->activeSelf());

  // No frame in between: the store asks for the recheck itself.
  AchiveData::GetInstance().Add(1, FirstStageTarget(1), false);
  EXPECT_TRUE(dot->activeSelf());
  AchiveData::GetInstance().Add(3, FirstStageTarget(3), false);

  ASSERT_TRUE(AchiveData::GetInstance().Finish(1));
  EXPECT_TRUE(dot->activeSelf()) << "type 3 still waits";
  ASSERT_TRUE(AchiveData::GetInstance().Finish(3));
  EXPECT_FALSE(dot->activeSelf()) << "the last waiting reward was collected";

  // A dot that turns on pops in and settles at full size.
  AchiveData::GetInstance().Add(4, FirstStageTarget(4), false);
  EXPECT_LT(dot->localScale().x, 1.0f);
  for (int i = 0; i < 30; ++i) runtime_->Frame(kFrame);
  EXPECT_FLOAT_EQ(dot->localScale().x, 1.0f);

  // Records keep changing after the scene has gone; nothing is left to recheck.
  DropDots();
  AchiveData::GetInstance().Add(5, FirstStageTarget(5), false);
  EXPECT_EQ(DotManager::GetInstance(), nullptr);
}

TEST_F(DotManagerTest, TheTaskDotFollowsClaimsAndTheDayChange) {
  // Yesterday's sign-in was claimed; the game has been running since then.
  world_.store->SetString("LocalData_LastLogin", engine::FormatDate(kToday));
  world_.store->SetInt("LocalData_SerialLogin", 1);
  world_.store->SetString("LocalData_SignData", "2,0,0,0,0,0,0");
  StartStores();
  GlobalTimer::Initialize();
  DotManager* dots = MakeDots();
  ASSERT_NE(dots, nullptr);

  TaskData::GetInstance().Add(100102, TaskTarget(100102), false);
  TaskData::GetInstance().Add(100104, TaskTarget(100104), false);
  EXPECT_TRUE(dots->m_taskDot->activeSelf());
  ASSERT_TRUE(TaskData::GetInstance().Finish(100102));
  EXPECT_TRUE(dots->m_taskDot->activeSelf());
  EXPECT_FALSE(dots->m_loginDot->activeSelf());

  // A day later the unclaimed task is lost and the next sign-in day waits.
  static_cast<engine::SetClock&>(*world_.clock).Set(engine::AddDays(kToday, 1));
  GlobalTimer::GetInstance().Update(kFrame);
  EXPECT_EQ(world_.store->GetString("LocalData_SignData", ""), "2,1,0,0,0,0,0");
  EXPECT_FALSE(dots->m_taskDot->activeSelf());
  EXPECT_TRUE(dots->m_loginDot->activeSelf());
  EXPECT_FALSE(dots->m_achievDot->activeSelf());
}

TEST_F(DotManagerTest, ADotRidesOnTheButtonItMarks) {
  StartStores();
  TaskData::GetInstance().Add(100101, TaskTarget(100101), false);
  LoginData::GetInstance().SetSignInData(1, LoginData::kWaiting);
  DotManager* dots = MakeDots();
  ASSERT_NE(dots, nullptr);
  engine::Node* taskSlot = dots->m_taskDot->parent();
  engine::Node* loginSlot = dots->m_loginDot->parent();
  const engine::Vec2 loginPlace = loginSlot->worldPosition();

  // On the button's upper-right rim: right of and above its centre, inside its rectangle.
  auto onRim = [&] {
    const engine::Vec2 centre = Button()->worldPosition();
    const engine::Vec2 dot = taskSlot->worldPosition();
    EXPECT_GT(dot.x, centre.x + 25);
    EXPECT_GT(dot.y, centre.y + 25);
    EXPECT_TRUE(Button()->ContainsWorldPoint(dot));
  };
  onRim();
  EXPECT_TRUE(dots->m_taskDot->activeInHierarchy());

  // The bar slides away and comes back: the dot goes with it.
  engine::Node* bar = runtime_->scene()->Find("bar");
  bar->SetAnchoredPosition({-500, 80});
  runtime_->Frame(kFrame);
  onRim();
  bar->SetAnchoredPosition({0, 80});
  runtime_->Frame(kFrame);
  onRim();

  // A hidden button hides its dot, which still knows that something waits.
  bar->SetActive(false);
  runtime_->Frame(kFrame);
  EXPECT_FALSE(dots->m_taskDot->activeInHierarchy());
  EXPECT_TRUE(dots->m_taskDot->activeSelf());
  bar->SetActive(true);
  runtime_->Frame(kFrame);
  EXPECT_TRUE(dots->m_taskDot->activeInHierarchy());

  // A button that goes away leaves its dot where it was last; the sign-in dot, with no button
  // in this scene, never moved from its place in the layer.
  const engine::Vec2 lastPlace = taskSlot->worldPosition();
  Button()->Destroy();
  runtime_->Frame(kFrame);
  runtime_->Frame(kFrame);
  EXPECT_EQ(taskSlot->worldPosition().x, lastPlace.x);
  EXPECT_EQ(loginSlot->worldPosition().x, loginPlace.x);
  EXPECT_TRUE(dots->m_loginDot->activeInHierarchy());
}

}  // namespace
}  // namespace trio
