// The reward-ad manager: the free-diamond cool-down and its countdown, what each purpose does,
// what a completed, cancelled or missing video leads to, and the whole way through the video
// simulator on the desktop.
#include "services/ads_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/ad_simulator.h"
#include "services/java_invoke_cshape.h"
#include "services/platform_kind.h"
#include "app/game_components.h"
#include "core/configs.h"
#include "app/game_services.h"
#include "core/global_event_handle.h"
#include "core/gm.h"
#include "core/language.h"
#include "core/language_component.h"
#include "platform/audio/silent_audio.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/scene/runtime.h"
#include "platform/store/memory_store.h"
#include "platform/templates/template_loader.h"
#include "platform/time/set_clock.h"
#include "platform/widgets/text.h"
#include "services/task_data.h"
#include "ui/dialog_manager.h"
#include "ui/toast.h"
#include "ui/toast_manager.h"

namespace trio {
namespace {

// Tests the reward-ad manager against a clock set by hand, a store in memory and the real
// receiver, dialogs and toasts. Update moves the cool-down on and emits its text, while Play
// either runs a callback at once, toasts, or leaves a request with the receiver. Tests then answer
// that request through the receiver, or let the simulator do so by running frames. The time of the
// last free video must be in the store before the manager is initialised, which the two Start
// helpers see to.
constexpr float kFrame = 1.0f / 60.0f;
using Emits = std::vector<std::pair<std::string, bool>>;

// Run before and after each test, so that neither a service instance nor a platform chosen by one
// test reaches the next. The empty optional takes the platform override away.
void ResetServices() {
  ResetGameServices();
  SetPlatformKindForTesting(std::nullopt);
}

class AdsManagerTest : public ::testing::Test {
 protected:
  // Builds the world first, then the runtime on top of it, then tables, components and services,
  // and last the nodes whose prefabs and components depend on them.
  void SetUp() override {
    world_.store = std::make_unique<engine::MemoryStore>();
    world_.clock = std::make_unique<engine::SetClock>(engine::LocalDateTime{2026, 5, 4, 12, 0, 0});
    world_.resources = std::make_unique<engine::Resources>(TRIO_SOURCE_ASSETS);
    world_.audio = std::make_unique<engine::SilentAudio>(*world_.resources);
    runtime_ = std::make_unique<engine::Runtime>(world_);
    Configs::Clear();
    const ConfigLoadResult loaded = Configs::LoadConfig(*world_.resources);
    // A fatal failure in SetUp keeps the test body from running with tables that did not load.
    ASSERT_TRUE(loaded.ok) << loaded.error;
    RegisterGameComponents();
    RegisterADSimulatorComponent();
    RegisterLanguageComponent();
    RegisterDialogManagerComponent();
    RegisterToastManagerComponent();
    RegisterToastComponent();
    // Old instances are dropped before the task records are built and the two listeners are added.
    ResetServices();
    TaskData::GetInstance().Initialize();
    GlobalEventHandle::AddAdsHandle(
        [this](const std::string& text, bool isEnd) { emits_.emplace_back(text, isEnd); });
    GlobalEventHandle::AddGetDiamondHandle(
        [this](int number, bool isPlayAni) { grants_.emplace_back(number, isPlayAni); });

    engine::Node& root = runtime_->persistentRoot();
    receiver_ = root.CreateChild("services")->AddComponent<JavaInvokeCShape>();
    dialogs_ = root.CreateChild("dialogs")->AddComponent<DialogManager>("Prefabs/cover", "");
    toasts_ = root.CreateChild("toasts")->AddComponent<ToastManager>("Prefabs/toast", "");
  }
  void TearDown() override {
    // The runtime goes first, while the world and the services its nodes may use still exist.
    runtime_.reset();
    ResetServices();
    engine::Templates::ClearCache();
    Configs::Clear();
  }

  engine::KeyValueStore& store() { return *world_.store; }
  // The cast holds because SetUp puts a SetClock here and no test replaces it.
  engine::SetClock& clock() { return static_cast<engine::SetClock&>(*world_.clock); }
  int64_t Now() const { return world_.clock->UtcNowSeconds(); }
  // Reads the stored balance rather than asking GM, so a payment counts only once it has been
  // written.
  int Diamonds() { return store().GetInt("LocalData_Diamond", 0); }

  // The texts of the toasts on screen, oldest first.
  std::vector<std::string> Toasts() const {
    std::vector<std::string> texts;
    // The list holds the newest toast first, so it is walked backwards.
    for (auto it = toasts_->ToastList().rbegin(); it != toasts_->ToastList().rend(); ++it)
      texts.push_back((*it)->text ? (*it)->text->text() : "<no text>");
    return texts;
  }
  static std::string Localised(const char* id) { return Language::GetText(id); }

  // A manager whose last free video paid out `secondsAgo` seconds ago.
  AdsManager& StartWithVideoWatched(int64_t secondsAgo) {
    // Stored before Initialize, which reads it. A negative argument puts the time into the future.
    store().SetString("LocalData_PreVedioTime", std::to_string(Now() - secondsAgo));
    AdsManager::Initialize();
    return AdsManager::GetInstance();
  }
  // A manager whose cool-down is over, its one "available" emit already gone.
  AdsManager& StartAvailable() {
    // 3600 seconds is well past the 600 of the cool-down, so a single step makes the video
    // available.
    AdsManager& ads = StartWithVideoWatched(3600);
    ads.Update();
    emits_.clear();
    return ads;
  }
  // A request waits as long as either answer is set on the receiver.
  bool VideoRequested() const { return receiver_->OnAdsComplateHandle || receiver_->OnAdsCancelHandle; }
  void RunFrames(float seconds) {
    // Runs whole frames until the time is used up, so it may go over by up to one frame. Checks
    // that depend on it keep well away from the exact second.
    for (float t = 0; t < seconds; t += kFrame) runtime_->Frame(kFrame);
  }

  // Declared before runtime_, so it is destroyed after it; the runtime is built on this world.
  engine::World world_;
  std::unique_ptr<engine::Runtime> runtime_;
  // This and the two pointers below belong to their nodes, which live under the runtime's
  // persistent root. They are not to be used once runtime_ is reset.
  JavaInvokeCShape* receiver_ = nullptr;
  DialogManager* dialogs_ = nullptr;
  ToastManager* toasts_ = nullptr;
  Emits emits_;
  std::vector<std::pair<int, bool>> grants_;
};

// Counts the three callbacks a caller hands to Play.
struct Calls {
  int finish = 0, cancel = 0, unload = 0;
  // The callbacks made here keep a pointer to this object, so it must stay in place for as long as
  // a video may still answer.
  AdsManager::Callback Finish() {
    return [this] { ++finish; };
  }
  AdsManager::Callback Cancel() {
    return [this] { ++cancel; };
  }
  AdsManager::Callback Unload() {
    return [this] { ++unload; };
  }
};

TEST_F(AdsManagerTest, TheCountdownShowsMinutesAndSecondsLeft) {
  // The time left is 600 minus secondsAgo, for example 600 - 59 = 541 seconds, shown as 09:01. At
  // 600 and beyond it stays at 00:00 and never turns negative.
  const struct {
    int64_t secondsAgo;
    const char* text;
    bool isEnd;
  } cases[] = {
      {0, "10:00", false},  {1, "09:59", false},  {30, "09:30", false},
      {59, "09:01", false}, {60, "09:00", false}, {599, "00:01", false},
      {600, "00:00", true}, {601, "00:00", true}, {86400, "00:00", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.secondsAgo);
    emits_.clear();
    AdsManager& ads = StartWithVideoWatched(c.secondsAgo);
    EXPECT_FALSE(ads.IsWatch());  // nothing is known before the first step
    // One step gives exactly one emit, and it is this step that sets IsWatch.
    ads.Update();
    EXPECT_EQ(emits_, (Emits{{c.text, c.isEnd}}));
    EXPECT_EQ(ads.IsWatch(), c.isEnd);
  }
}

TEST_F(AdsManagerTest, TheCoolDownEmitsEveryStepThenTrueOnceAndThenStops) {
  AdsManager& ads = StartWithVideoWatched(0);
  // One step a second from 0 to 700: steps 0 to 599 emit with false, step 600 emits with true, and
  // the last 100 must stay silent. The index of an emit is therefore also the number of seconds
  // gone by.
  for (int second = 0; second <= 700; ++second) {
    ads.Update();
    clock().Advance(1.0);
  }
  ASSERT_EQ(emits_.size(), 601u);  // 600 steps of the cool-down and the one that ends it
  EXPECT_EQ(emits_[30], (std::pair<std::string, bool>{"09:30", false}));
  EXPECT_EQ(emits_[599], (std::pair<std::string, bool>{"00:01", false}));
  EXPECT_EQ(emits_.back(), (std::pair<std::string, bool>{"00:00", true}));
  EXPECT_TRUE(ads.IsWatch());
}

TEST_F(AdsManagerTest, AFreshInstallHasTheVideoOnTheFirstStep) {
  AdsManager::Initialize();
  // Without a stored time the last video counts as time 0, so the cool-down is long over. The
  // second step shows that the end is emitted once only.
  AdsManager::GetInstance().Update();
  AdsManager::GetInstance().Update();
  EXPECT_EQ(emits_, (Emits{{"00:00", true}}));
}

TEST_F(AdsManagerTest, AClockSetBackRestartsTheCoolDownInsteadOfStretchingIt) {
  // Plain subtraction would leave 600 + 259200 seconds to wait. The manager takes the present as
  // the start instead and stores it, so the full ten minutes run from now.
  AdsManager& ads = StartWithVideoWatched(-3 * 86400);  // completed "three days from now"
  ads.Update();
  EXPECT_EQ(emits_, (Emits{{"10:00", false}}));
  EXPECT_EQ(store().GetString("LocalData_PreVedioTime", ""), std::to_string(Now()));
  clock().Advance(600);
  ads.Update();
  EXPECT_TRUE(ads.IsWatch());
}

TEST_F(AdsManagerTest, StoredTimeStampsAreReadAndWritten) {
  // A missing value and "nil" both mean that no video was watched and are not worth a log line;
  // text that is no valid time also reads as 0 but is reported.
  const struct {
    std::optional<std::string> stored;
    int64_t read;
    bool logged;
  } cases[] = {
      {std::nullopt, 0, false},
      {"nil", 0, false},
      {"1777896000", 1777896000, false},
      {"12ab", 0, true},
      {"", 0, true},
      // Before 1970: no video was ever completed then, and the cool-down must not overflow.
      {"-5", 0, true},
      {"-9223372036854775808", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.value_or("<missing>"));
    store().DeleteAll();
    if (c.stored) store().SetString("LocalData_PreVedioTime", *c.stored);
    engine::DevLog::ClearRecent();
    // The manager has to be new for each case so that Initialize reads the value just stored.
    AdsManager::ResetInstance();
    AdsManager::Initialize();
    AdsManager& ads = AdsManager::GetInstance();
    EXPECT_EQ(ads.preVedioTime(), c.read);
    EXPECT_EQ(ads.GetPreVedioTime(), c.read);  // read again: still logged only once
    EXPECT_EQ(engine::DevLog::Recent().size(), c.logged ? 1u : 0u);
    const auto& lines = engine::DevLog::Recent();
    // Together with the total above, this proves that the single line is the one about this key.
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& line) { return line.starts_with("LocalData_PreVedioTime"); }),
        c.logged ? 1 : 0);
    if (c.read == 0) {
      ads.Update();  // as on a fresh install, the cool-down is over on the first step
      EXPECT_TRUE(ads.IsWatch());
    }
    // The start is recorded as the last interstitial time.
    EXPECT_EQ(store().GetString("LocalData_PreInsertTime", ""), std::to_string(Now()));
  }
  // Moves the clock off the start time, so that the checks below can pass only if SaveInsertTime
  // wrote a new value.
  clock().Advance(90);
  AdsManager::GetInstance().SaveInsertTime();
  EXPECT_EQ(store().GetString("LocalData_PreInsertTime", ""), std::to_string(Now()));
  EXPECT_EQ(AdsManager::GetInstance().preInsertTime(), Now());
}

TEST_F(AdsManagerTest, PurposesWithoutAVideoRunTheirSuccessStepAtOnce) {
  AdsManager& ads = StartAvailable();
  // These purposes never ask for a video, so finish runs inside Play itself and the count can be
  // checked straight after it.
  for (AdType type :
       {AdType::GotoMainPage, AdType::GetTask, AdType::GetAchiev, AdType::ResetLife, AdType::UseProp,
        AdType::Refresh, AdType::Continue, AdType::Finish, AdType::ForceGround, AdType::ResetLife2}) {
    SCOPED_TRACE(static_cast<int>(type));
    Calls calls;
    ads.Play(type, calls.Finish(), calls.Cancel(), 5, calls.Unload());
    EXPECT_EQ(calls.finish, 1);
    EXPECT_EQ(calls.cancel + calls.unload, 0);
    ads.Play(type, nullptr, nullptr, 5, nullptr);  // every callback may be left out
  }
  Calls calls;
  // Numbers outside the purposes tried above: Play must run none of the three callbacks for them.
  ads.Play(static_cast<AdType>(13), calls.Finish(), calls.Cancel(), 5, calls.Unload());
  ads.Play(static_cast<AdType>(-1), calls.Finish(), calls.Cancel(), 5, calls.Unload());
  EXPECT_EQ(calls.finish + calls.cancel + calls.unload, 0);
  EXPECT_EQ(Diamonds(), 0);
  EXPECT_TRUE(grants_.empty());
  EXPECT_FALSE(VideoRequested());
  EXPECT_FALSE(dialogs_->IsShow());
  EXPECT_TRUE(Toasts().empty());
  EXPECT_TRUE(ads.IsWatch());
}

TEST_F(AdsManagerTest, TheFreeVideoDuringItsCoolDownOnlyToasts) {
  // On the iPhone there is no video at all, yet the toast is still the one for the cool-down and
  // unload does not run. The cool-down is therefore checked before the question of whether a video
  // exists.
  for (PlatformKind kind : {PlatformKind::Other, PlatformKind::IPhone}) {
    SetPlatformKindForTesting(kind);
    AdsManager& ads = StartWithVideoWatched(30);
    ads.Update();
    Calls calls;
    ads.Play(AdType::Stimulate, calls.Finish(), calls.Cancel(), 5, calls.Unload());
    EXPECT_EQ(calls.finish + calls.cancel + calls.unload, 0);
    EXPECT_FALSE(VideoRequested());
    EXPECT_FALSE(dialogs_->IsShow());
  }
  // One toast for each platform; no frame runs in between, so both are still on the list.
  EXPECT_EQ(Toasts(), (std::vector<std::string>(2, Localised("TXT_NO_50013"))));
}

TEST_F(AdsManagerTest, WithoutAVideoEveryVideoPurposeToastsAndRunsTheUnloadStep) {
  SetPlatformKindForTesting(PlatformKind::IPhone);  // no network has a video there
  AdsManager& ads = StartAvailable();
  for (AdType type : {AdType::Stimulate, AdType::MultiAwards, AdType::Skin}) {
    SCOPED_TRACE(static_cast<int>(type));
    Calls calls;
    ads.Play(type, calls.Finish(), calls.Cancel(), 20, calls.Unload());
    EXPECT_EQ(calls.unload, 1);
    EXPECT_EQ(calls.finish + calls.cancel, 0);
    // The same request without callbacks must still toast, which makes 3 purposes times 2 calls =
    // 6 toasts.
    ads.Play(type, nullptr, nullptr, 20, nullptr);
  }
  EXPECT_EQ(Toasts(), (std::vector<std::string>(6, Localised("TXT_NO_50014"))));
  EXPECT_TRUE(ads.IsWatch());  // the free video stays available
  EXPECT_EQ(Diamonds(), 0);
}

TEST_F(AdsManagerTest, AWatchedFreeVideoPaysRestartsTheCoolDownAndCountsTheTask) {
  AdsManager& ads = StartAvailable();
  // The counter is compared with its value before the video, so the test doesn't depend on where
  // the task starts.
  const int taskBefore = TaskData::GetInstance().Get(AdsManager::kVideoTaskId).value;
  Calls calls;
  ads.Play(AdType::Stimulate, calls.Finish(), calls.Cancel(), 5, calls.Unload());
  ASSERT_TRUE(VideoRequested());
  EXPECT_TRUE(ads.IsWatch());  // nothing changes until the video answers

  // Time passes between request and answer, so the stored time can only match if it is taken when
  // the video completes.
  clock().Advance(42);
  receiver_->OnAdsComplateCallback("win");
  EXPECT_FALSE(ads.IsWatch());
  EXPECT_EQ(store().GetString("LocalData_PreVedioTime", ""), std::to_string(Now()));
  EXPECT_EQ(Diamonds(), 5);
  // A single grant of the 5 passed to Play, with the animation flag set.
  EXPECT_EQ(grants_, (std::vector<std::pair<int, bool>>{{5, true}}));
  EXPECT_EQ(TaskData::GetInstance().Get(AdsManager::kVideoTaskId).value, taskBefore + 1);
  EXPECT_EQ(calls.finish + calls.cancel + calls.unload, 0);  // the caller's steps are not used

  ads.Update();
  // The clock has not moved since the answer, so the new cool-down shows its full ten minutes.
  EXPECT_EQ(emits_, (Emits{{"10:00", false}}));
  calls = {};
  ads.Play(AdType::Stimulate, calls.Finish(), calls.Cancel(), 5, calls.Unload());
  EXPECT_EQ(Toasts(), std::vector<std::string>{Localised("TXT_NO_50013")});
}

TEST_F(AdsManagerTest, ACancelledFreeVideoChangesNothing) {
  AdsManager& ads = StartAvailable();
  ads.Play(AdType::Stimulate, nullptr, nullptr, 5, nullptr);
  receiver_->OnAdsCancelCallback("win");
  EXPECT_TRUE(ads.IsWatch());
  EXPECT_EQ(Diamonds(), 0);
  // The old time is still stored: cancelling neither starts a cool-down nor uses up the video.
  EXPECT_EQ(store().GetString("LocalData_PreVedioTime", ""), std::to_string(Now() - 3600));
}

TEST_F(AdsManagerTest, RewardedVideosPayBeforeTheSuccessStepOrRunTheCancelStep) {
  // Every case passes 20 diamonds to Play, but only MultiAwards pays them; Skin runs the success
  // step and leaves the balance at 0.
  const struct {
    AdType type;
    bool complete;
    int diamonds;
    int finish, cancel;
  } cases[] = {
      {AdType::MultiAwards, true, 20, 1, 0},
      {AdType::MultiAwards, false, 0, 0, 1},
      {AdType::Skin, true, 0, 1, 0},
      {AdType::Skin, false, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + (c.complete ? " completed" : " cancelled"));
    store().SetInt("LocalData_Diamond", 0);
    // Dropped after the stored balance is set to 0, so that no amount from the case before is
    // carried along.
    GM::ResetInstance();
    AdsManager::ResetInstance();  // no cool-down for these: a bare manager will do
    Calls calls;
    // A balance can't be -1, so a success step that never ran is not mistaken for one that saw 0
    // diamonds.
    int balanceAtFinish = -1;
    AdsManager::GetInstance().Play(
        c.type,
        [&] {
          ++calls.finish;
          // Read inside the callback, because a check after the answer could not tell which came
          // first, payment or success step.
          balanceAtFinish = Diamonds();
        },
        calls.Cancel(), 20, calls.Unload());
    ASSERT_TRUE(VideoRequested());
    if (c.complete)
      receiver_->OnAdsComplateCallback("win");
    else
      receiver_->OnAdsCancelCallback("win");
    EXPECT_EQ(calls.finish, c.finish);
    EXPECT_EQ(calls.cancel, c.cancel);
    EXPECT_EQ(calls.unload, 0);
    EXPECT_EQ(Diamonds(), c.diamonds);
    if (c.finish) {
      EXPECT_EQ(balanceAtFinish, c.diamonds);  // paid before the success step
    }
    // This manager never made a step, so IsWatch is false from the start and the reward must not
    // switch it on.
    EXPECT_FALSE(AdsManager::GetInstance().IsWatch());  // the free video's state is untouched
  }
  EXPECT_TRUE(Toasts().empty());
}

TEST_F(AdsManagerTest, OnTheDesktopAVideoIsTheFiveSecondSimulator) {
  AdsManager& ads = StartAvailable();
  Calls calls;
  ads.Play(AdType::MultiAwards, calls.Finish(), calls.Cancel(), 20, calls.Unload());
  ASSERT_TRUE(dialogs_->IsShow());
  ASSERT_NE(dialogs_->Top()->GetComponent<ADSimulator>(), nullptr);
  // Half a second short of the five, so nothing may have been paid yet. The next second takes it
  // to 5.5, past the end.
  RunFrames(4.5f);
  EXPECT_EQ(calls.finish, 0);
  RunFrames(1.0f);
  EXPECT_EQ(calls.finish, 1);
  EXPECT_EQ(Diamonds(), 20);
  // The reward comes before the dialog is gone, so it gets another second to leave.
  RunFrames(1.0f);
  EXPECT_FALSE(dialogs_->IsShow());

  // Closing it early cancels, once, and pays nothing.
  Calls early;
  ads.Play(AdType::MultiAwards, early.Finish(), early.Cancel(), 20, early.Unload());
  ASSERT_TRUE(dialogs_->IsShow());
  RunFrames(1.0f);
  dialogs_->Top()->GetComponent<ADSimulator>()->OnClickClose();
  // Runs far past the moment the countdown would have ended, so a timeline still going after the
  // close would show up as a finish or a second cancel.
  RunFrames(6.0f);
  EXPECT_FALSE(dialogs_->IsShow());
  EXPECT_EQ(early.cancel, 1);
  EXPECT_EQ(early.finish + early.unload, 0);
  EXPECT_EQ(Diamonds(), 20);
  // The first request's callbacks must not be called again by the second video.
  EXPECT_EQ(calls.finish, 1);
}

}  // namespace
}  // namespace trio
