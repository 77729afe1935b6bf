// The advertising component: the spacing of interstitials and the order of the two slots, the
// banner at start, the rate-us prompt, the desktop service's refusals, the simulated
// advertisement's placeholder, and a deployment whose settings are broken.
#include "services/ads_scripts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/ad_placeholder.h"
#include "services/ads_manager2.h"
#include "services/ads_settings.h"
#include "services/custom_manu.h"
#include "services/rate_us_panel.h"
#include "app/game_components.h"
#include "core/audio_manager.h"
#include "core/configs.h"
#include "app/game_services.h"
#include "core/stored_keys.h"
#include "platform/audio/silent_audio.h"
#include "platform/input/input_router.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/scene/runtime.h"
#include "platform/store/memory_store.h"
#include "platform/temp_dir.h"
#include "platform/templates/template_loader.h"
#include "platform/time/set_clock.h"
#include "platform/widgets/text.h"
#include "ui/android_back.h"
#include "ui/dialog_manager.h"
#include "ui/utils.h"

namespace trio {
namespace {

// The tests move time by running frames of this length, so a span of seconds becomes a number of
// frames, for example 10 seconds become 600.
constexpr float kFrame = 1.0f / 60.0f;
// These two texts are compared with whole log lines, so a changed word or full stop in the
// component's message has to be changed here as well.
constexpr const char* kNotReady = "Interstitial ad is not ready yet.";
constexpr const char* kShowing = "Showing interstitial ad.";

// ---- a service whose answers the test hands out itself

class FakeAd : public engine::FullScreenAd {
 public:
  // Inside the parentheses adUnitId means the parameter, which hides the member of the same name;
  // the member is then filled from it.
  FakeAd(engine::AdFormat format, std::string adUnitId) : format_(format), adUnitId(std::move(adUnitId)) {}
  engine::AdFormat format() const override { return format_; }
  // The component puts this text into its "loaded with response" line, which lets a test tell from
  // the log which unit was loaded.
  std::string ResponseInfo() const override { return "fake " + adUnitId; }
  // An advertisement is good for one showing. Tests also set the flags directly to make a filled
  // slot unusable without a showing being counted.
  bool CanShowAd() const override { return !shown && !destroyed; }
  // The callback is dropped and no full-screen event is raised, so a test that wants an opened or
  // closed event calls the handler itself. shows counts calls, while shown makes CanShowAd turn
  // false.
  void Show(Callback) override {
    ++shows;
    shown = true;
  }
  // The object is only marked. The tests hold shared pointers to it, so they can still read the
  // flag after the component has let go.
  void Destroy() override { destroyed = true; }

  engine::AdFormat format_;
  std::string adUnitId;
  int shows = 0;
  bool shown = false;
  bool destroyed = false;
};

// Nothing is answered by itself: Initialize and Load just keep the callbacks, and the test decides
// when the service becomes ready and when an advertisement arrives. That makes the states in
// between, such as a request still open, visible to assertions.
class FakeAdService : public engine::AdService {
 public:
  struct Request {
    engine::AdFormat format;
    std::string adUnitId;
    LoadAnswer answer;
  };

  std::string_view name() const override { return "fake"; }
  // The callback is kept without being run, so a test can look at the component before the service
  // is ready and then call initialized() itself.
  void Initialize(std::function<void()> onComplete) override { initialized = std::move(onComplete); }
  // The banner counts its loads through a pointer into this service, because the component owns
  // the banner and the test cannot reach its insides. The service therefore has to outlive the
  // banners it hands out.
  std::unique_ptr<engine::BannerView> CreateBanner(const std::string& adUnitId, engine::AdSize,
                                                   engine::AdPosition position) override {
    struct Banner : engine::BannerView {
      explicit Banner(int* loads) : loads(loads) {}
      void LoadAd() override { ++*loads; }
      void Destroy() override {}
      int* loads;
    };
    bannerIds.push_back(adUnitId);
    bannerAtBottom = position == engine::AdPosition::Bottom;
    return std::make_unique<Banner>(&bannerLoads);
  }
  // Requests queue up in call order. AnswerAll relies on that order, and so do the tests that read
  // index 0 as the preferred slot.
  void Load(engine::AdFormat format, const std::string& adUnitId, LoadAnswer answer) override {
    requests.push_back({format, adUnitId, std::move(answer)});
  }

  // Answers every open request with a fresh advertisement; returns them in request order.
  std::vector<std::shared_ptr<FakeAd>> AnswerAll() {
    // The list is taken out before the first answer runs. An answer may lead to a new Load, which
    // would otherwise grow the vector being walked; this way it lands in the emptied requests and
    // waits for the next call.
    std::vector<Request> open = std::move(requests);
    requests.clear();
    std::vector<std::shared_ptr<FakeAd>> made;
    for (Request& r : open) {
      // The same object goes to the requester and into the returned list, so a test sees the shows
      // and destroys that the component causes.
      made.push_back(std::make_shared<FakeAd>(r.format, r.adUnitId));
      r.answer(made.back(), {});
    }
    return made;
  }
  // Lists only the requests still open; those answered by AnswerAll have left the queue.
  std::vector<std::string> RequestedIds() const {
    std::vector<std::string> ids;
    for (const Request& r : requests) ids.push_back(r.adUnitId);
    return ids;
  }

  // Stays empty until Initialize is called, so testing it for a value tells whether the component
  // started the service at all.
  std::function<void()> initialized;
  std::vector<Request> requests;
  std::vector<std::string> bannerIds;
  bool bannerAtBottom = false;
  int bannerLoads = 0;
};

// A page below the dialogs that counts the back-key presses that reach it.
class BackPage : public engine::Component {
 public:
  std::string_view ClassName() const override { return "BackPage"; }
  // The listener is offered again on each update with this page's own node, so a press that
  // something above has taken leaves the count unchanged.
  void Update(float) override {
    Utils::BackListener(node(), [this] { ++backs; });
  }
  int backs = 0;
};

// ---- the world: the main scene's layers that the component meets, on the game's own assets

class AdsScriptsWorld : public ::testing::Test {
 protected:
  // The order matters: the audio is built on the resources, and the runtime on the world whose
  // parts were just filled in. The advertising service is still missing here, because Start puts
  // it in.
  void SetUp() override {
    world_.store = std::make_unique<engine::MemoryStore>();
    world_.clock = std::make_unique<engine::SetClock>(engine::LocalDateTime{2026, 12, 23, 10, 0, 0});
    world_.resources = std::make_unique<engine::Resources>(TRIO_SOURCE_ASSETS);
    world_.audio = std::make_unique<engine::SilentAudio>(*world_.resources);
    runtime_ = std::make_unique<engine::Runtime>(world_);
    // Links are recorded instead of opened, and true reports success to the caller. Tests compare
    // opened_ to see which addresses were asked for and in what order.
    runtime_->openUrl = [this](const std::string& url) {
      opened_.push_back(url);
      return true;
    };
    // The configs are static, so whatever an earlier test left there is dropped before this
    // world's own are read.
    Configs::Clear();
    const ConfigLoadResult loaded = Configs::LoadConfig(*world_.resources);
    ASSERT_TRUE(loaded.ok) << loaded.error;
    ResetGameServices();
    RegisterGameComponents();
    // Drops the lines written so far, so assertions on the log see what happens from Start
    // onwards.
    engine::DevLog::ClearRecent();
  }
  void TearDown() override {
    // The runtime goes first, so the scene's components are destroyed while the services,
    // templates and configs they may use still exist. A test that has already reset it does no
    // harm, since resetting an empty pointer does nothing.
    runtime_.reset();
    ResetGameServices();
    engine::Templates::ClearCache();
    Configs::Clear();
  }

  // Builds the scene with `service` installed (null: a world without advertisements).
  void Start(std::unique_ptr<engine::AdService> service) {
    // The service has to be in the world before the scene is loaded, because the component looks
    // for it when it starts.
    world_.ads = std::move(service);
    runtime_->RegisterScene("MainScene", [](std::string& error) -> std::unique_ptr<engine::Node> {
      auto scene = std::make_unique<engine::Node>("MainScene");
      scene->CreateChild("audio")->AddComponent<AudioManager>("sounds/music_bg", true);
      engine::Node* page = scene->CreateChild("page");
      page->StretchToParent();
      page->AddComponent<BackPage>();
      engine::Node* dialogs = scene->CreateChild("panel_dialog");
      dialogs->StretchToParent();
      dialogs->AddComponent<DialogManager>("Prefabs/cover", "");
      scene->CreateChild("back")->AddComponent<AndroidBack>();
      // The component under test comes from the game's own template rather than being built by
      // hand. If the template cannot be read, the null scene makes LoadScene fail, and the test
      // stops with the error text.
      if (!engine::Templates::Instantiate("Prefabs/main_services", scene.get(), error)) return nullptr;
      // The placeholder of a simulated advertisement is looked up under this node by
      // Placeholder().
      scene->CreateChild("panel_maxTop")->StretchToParent();
      return scene;
    });
    std::string error;
    ASSERT_TRUE(runtime_->LoadScene("MainScene", error)) << error;
    // One frame is run so that the tests begin with a scene that has been updated once.
    Frame();
  }
  // A running component with the fake service, both interstitial slots loaded.
  void StartWithBothSlotsLoaded() {
    Start(std::make_unique<FakeAdService>());
    // With both slots empty this request shows nothing and just asks for two advertisements. It
    // leaves lastAdTime at -30, so the first request the test makes itself may show at once.
    Ads().ShowInterstitialAd();
    loaded_ = Service().AnswerAll();
    // The assertion ends this helper, not the calling test. It guards the indexes 0 and 1 that the
    // tests read from loaded_.
    ASSERT_EQ(loaded_.size(), 2u);
    // Removes the loading and not-ready lines of the preparation, so tests can count lines or
    // compare the complete log.
    engine::DevLog::ClearRecent();
  }

  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) runtime_->Frame(kFrame);
  }
  // Half a frame is added before the cut to a whole number, so that a quotient such as 29.9999
  // becomes 30 frames and not 29. Wait(0.5f) runs 30 frames and Wait(30.5f) runs 1830.
  void Wait(float seconds) { Frame(static_cast<int>(seconds / kFrame + 0.5f)); }
  // Presses and releases at the centre of the node through the real input path, so whatever covers
  // the node would take the tap. The frame afterwards lets the press be handled before the test
  // looks.
  void Tap(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Vec2 at = node->LocalToWorldPoint(node->LocalRect().Center());
    world_.input->PointerDown(at);
    world_.input->PointerUp(at);
    Frame();
  }

  // Usable only while the scene with the component is loaded; once it is gone, instance is null
  // and must not be followed.
  AdsScripts& Ads() { return *AdsScripts::instance; }
  // The cast is unchecked. It holds only after Start was given a FakeAdService, so tests that run
  // the desktop or the simulated service must not call this.
  FakeAdService& Service() { return static_cast<FakeAdService&>(*world_.ads); }
  engine::SilentAudio& Audio() { return static_cast<engine::SilentAudio&>(*world_.audio); }
  static DialogManager& Dialogs() { return *DialogManager::GetInstance(); }
  // Counts lines equal to the whole text. For a line whose end varies, LoggedStarting compares
  // just the beginning.
  static size_t Count(const std::string& line) {
    const auto& lines = engine::DevLog::Recent();
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
  }
  static bool Logged(const std::string& line) { return Count(line) > 0; }
  // Searching backwards from position 0 can match only at the very start of the line, which makes
  // rfind a test for a prefix.
  static bool LoggedStarting(const std::string& head) {
    for (const std::string& line : engine::DevLog::Recent())
      if (line.rfind(head, 0) == 0) return true;
    return false;
  }
  // The lines among `wanted` in the order they were written.
  static std::vector<std::string> InOrder(const std::vector<std::string>& wanted) {
    std::vector<std::string> seen;
    for (const std::string& line : engine::DevLog::Recent())
      if (std::find(wanted.begin(), wanted.end(), line) != wanted.end()) seen.push_back(line);
    return seen;
  }
  // Null when no placeholder is open, which tests use to see that it has closed.
  engine::Node* Placeholder() const { return runtime_->scene()->Find("panel_maxTop/ad_placeholder"); }
  int StoredRate() { return ReadInt(*world_.store, StoredKeys::Rate); }

  // Declared before the runtime, so it is destroyed after it; the runtime is built on this world.
  engine::World world_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::vector<std::string> opened_;
  std::vector<std::shared_ptr<FakeAd>> loaded_;  // high, then normal
};

using AdsScriptsStartTest = AdsScriptsWorld;

TEST_F(AdsScriptsStartTest, StartStoresRateOnceInitialisesAndLoadsTheBottomBannerWhenTheServiceIsReady) {
  Start(std::make_unique<FakeAdService>());
  ASSERT_NE(AdsScripts::instance, nullptr);
  // The key itself is checked beside the number, so that a stored 0 is told apart from a key that
  // was not written.
  EXPECT_TRUE(world_.store->HasKey("rate"));
  EXPECT_EQ(StoredRate(), 0);
  EXPECT_EQ(Ads().bannerId, "trio-banner-placeholder");
  EXPECT_EQ(Ads().inthighId, "trio-interstitial-high-placeholder");
  // Nothing is requested before the service reports that it is ready.
  ASSERT_TRUE(Service().initialized);
  EXPECT_EQ(Service().bannerLoads, 0);
  // The test plays the service reporting ready. The banner is created and loaded inside this call,
  // so the checks below need no frame in between.
  Service().initialized();
  EXPECT_EQ(Service().bannerIds, std::vector<std::string>{"trio-banner-placeholder"});
  EXPECT_TRUE(Service().bannerAtBottom);
  EXPECT_EQ(Service().bannerLoads, 1);
  EXPECT_EQ(InOrder({"Creating banner view", "Loading banner ad."}),
            (std::vector<std::string>{"Creating banner view", "Loading banner ad."}));
  // Interstitials are not loaded in advance.
  EXPECT_TRUE(Service().requests.empty());

  // A banner made again replaces the old one.
  engine::DevLog::ClearRecent();
  // The log shows that creating begins first and the old banner is destroyed as part of it, so a
  // caller need not destroy the banner beforehand. Two ids recorded means a second banner was
  // really made.
  Ads().CreateBannerView();
  EXPECT_EQ(InOrder({"Creating banner view", "Destroying banner view."}),
            (std::vector<std::string>{"Creating banner view", "Destroying banner view."}));
  EXPECT_EQ(Service().bannerIds.size(), 2u);
  Ads().DestroyBannerView();
  EXPECT_EQ(Ads().bannerView, nullptr);
}

TEST_F(AdsScriptsStartTest, AStoredRateOfOneIsKept) {
  // Written before Start, as a player's earlier choice would be. If the start wrote its 0 without
  // looking for the key, the rating prompt would come back for players who had already followed
  // the link.
  WriteInt(*world_.store, StoredKeys::Rate, 1);
  Start(std::make_unique<FakeAdService>());
  EXPECT_EQ(StoredRate(), 1);
}

TEST_F(AdsScriptsStartTest, TheMainServicesHoldTheThreeComponentsAndRegisterThem) {
  Start(std::make_unique<FakeAdService>());
  engine::Node* services = runtime_->scene()->Find("services");
  ASSERT_NE(services, nullptr);
  // The registered pointers are compared with the components on the node itself, so a second copy
  // elsewhere in the scene would be noticed.
  EXPECT_EQ(services->GetComponent<AdsScripts>(), AdsScripts::instance);
  EXPECT_EQ(services->GetComponent<CustomManu>(), CustomManu::cm);
  ASSERT_NE(AdsManager2::Instance, nullptr);
  EXPECT_EQ(AdsManager2::Instance->rateUsPanel, "Prefabs/rate_us");

  // Both links go through the runtime's openUrl, and their addresses come from the settings file
  // in the assets.
  CustomManu::cm->privacy();
  CustomManu::cm->RateUs();
  EXPECT_EQ(opened_,
            (std::vector<std::string>{"https://example.com/trio/privacy", "https://example.com/trio/store"}));

  // Gone with the scene, the registrations go too.
  runtime_.reset();
  // Each component has to take back its static pointer when it is destroyed, or the next scene
  // could follow a pointer to a dead component.
  EXPECT_EQ(AdsScripts::instance, nullptr);
  EXPECT_EQ(CustomManu::cm, nullptr);
  EXPECT_EQ(AdsManager2::Instance, nullptr);
}

// ---- interstitials

using InterstitialTest = AdsScriptsWorld;

TEST_F(InterstitialTest, TwoRequestsTenSecondsApartShowAtMostOneAdvertisement) {
  StartWithBothSlotsLoaded();
  // Shows the preferred advertisement and starts the spacing. The request ten seconds later falls
  // inside it and shows nothing, although the normal slot is still loaded.
  Ads().ShowInterstitialAd();
  Wait(10);
  Ads().ShowInterstitialAd();
  EXPECT_EQ(loaded_[0]->shows + loaded_[1]->shows, 1);
  EXPECT_EQ(Count(kShowing), 1u);
  // Once the spacing has passed, the next request shows again.
  Wait(20.5f);
  // This comes 10 + 20.5 = 30.5 seconds after the first showing. The preferred one is used up, so
  // the second showing is that of the normal slot.
  Ads().ShowInterstitialAd();
  EXPECT_EQ(loaded_[0]->shows + loaded_[1]->shows, 2);
}

TEST_F(InterstitialTest, ARequestWithBothSlotsEmptyOnlyStartsLoadingBothAndLeavesTheTimeAlone) {
  Start(std::make_unique<FakeAdService>());
  Ads().ShowInterstitialAd();
  // The preferred unit is asked for first. The loaded_ list and the index reads in these tests
  // depend on that order.
  EXPECT_EQ(Service().RequestedIds(), (std::vector<std::string>{"trio-interstitial-high-placeholder",
                                                                "trio-interstitial-placeholder"}));
  EXPECT_EQ(
      InOrder({"Loading the interstitial ad.", kNotReady}),
      (std::vector<std::string>{"Loading the interstitial ad.", "Loading the interstitial ad.", kNotReady}));
  // The value from before the first showing. Were a request without a result to move it, the
  // player would wait out the spacing for an advertisement that was not shown.
  EXPECT_FLOAT_EQ(Ads().lastAdTime, -30);

  // The answers fill the slots and the very next request shows, with no wait.
  std::vector<std::shared_ptr<FakeAd>> ads = Service().AnswerAll();
  EXPECT_TRUE(Logged("Interstitial ad loaded with response : fake trio-interstitial-high-placeholder"));
  EXPECT_EQ(Ads().interstitialAdHigh, ads[0]);
  EXPECT_EQ(Ads().interstitialAd, ads[1]);
  // One frame moves the clock on, so the time recorded below belongs to this showing.
  Frame();
  Ads().ShowInterstitialAd();
  EXPECT_EQ(ads[0]->shows, 1);
  EXPECT_FLOAT_EQ(Ads().lastAdTime, AdsScripts::Now());
}

TEST_F(InterstitialTest, ThePreferredSlotShowsFirstThenTheNormalOneWhichAsksForANewPreferredOne) {
  StartWithBothSlotsLoaded();
  const std::shared_ptr<FakeAd> high = loaded_[0], normal = loaded_[1];

  Ads().ShowInterstitialAd();
  EXPECT_EQ(high->shows, 1);
  EXPECT_EQ(normal->shows, 0);
  // Showing the preferred one does not ask for its replacement; that happens when a later request
  // finds the slot unusable.
  EXPECT_TRUE(Service().requests.empty());
  // The shown one stays in its slot until a later request finds it unusable.
  EXPECT_EQ(Ads().interstitialAdHigh, high);

  Wait(30.5f);
  // The used preferred advertisement is found unusable, so it is destroyed, its slot emptied and a
  // new one asked for. That request is still open, so the normal slot serves this showing.
  Ads().ShowInterstitialAd();
  EXPECT_EQ(normal->shows, 1);
  EXPECT_EQ(Service().RequestedIds(), std::vector<std::string>{"trio-interstitial-high-placeholder"});
  EXPECT_TRUE(high->destroyed);
  EXPECT_EQ(Ads().interstitialAdHigh, nullptr);
  EXPECT_EQ(Count(kShowing), 2u);

  // Both used up: the next request loads both again and shows nothing.
  Wait(30.5f);
  // Drops the preferred request left open by the second showing, so the two counted below both
  // come from the next call.
  Service().requests.clear();
  const float before = Ads().lastAdTime;
  Ads().ShowInterstitialAd();
  EXPECT_EQ(Service().requests.size(), 2u);
  EXPECT_TRUE(normal->destroyed);
  // Nothing was shown, so the time of the last showing stands and the spacing is not started anew.
  EXPECT_FLOAT_EQ(Ads().lastAdTime, before);
}

// The table pins the order of the checks. A usable preferred slot answers at once, so an unusable
// normal one is not noticed in the second row. In the third row the preferred one is asked for
// while the normal one makes the answer true. With neither usable, just the normal one is asked
// for.
TEST_F(InterstitialTest, ReadinessComesFromThePreferredSlotThenTheNormalOneAndRequestsWhatIsMissing) {
  struct Case {
    bool highReady, normalReady;
    bool ready;
    std::vector<std::string> requested;
  };
  const Case cases[] = {
      {true, true, true, {}},
      {true, false, true, {}},
      {false, true, true, {"trio-interstitial-high-placeholder"}},
      {false, false, false, {"trio-interstitial-placeholder"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "high " << c.highReady << ", normal " << c.normalReady);
    // Each row needs a fresh component. The framework has already run SetUp once and will run
    // TearDown after the last row, so calling them in this order keeps the pairs complete.
    TearDown();
    SetUp();
    StartWithBothSlotsLoaded();
    // Setting the flag makes CanShowAd false without calling Show, so the sum at the end stays 0
    // unless the question itself shows an advertisement.
    loaded_[0]->shown = !c.highReady;
    loaded_[1]->shown = !c.normalReady;
    EXPECT_EQ(Ads().isAdReadytoDisplay(), c.ready);
    EXPECT_EQ(Service().RequestedIds(), c.requested);
    EXPECT_EQ(loaded_[0]->shows + loaded_[1]->shows, 0);
  }
}

TEST_F(InterstitialTest, EveryFullScreenEventWritesItsLine) {
  StartWithBothSlotsLoaded();
  FakeAd& ad = *loaded_[0];
  // The component attached these handlers when the advertisement was loaded, and the test calls
  // them in the service's place. The complete log is compared, so an additional line from a
  // handler would fail as well.
  ad.OnAdPaid(1200, "USD");
  ad.OnAdImpressionRecorded();
  ad.OnAdClicked();
  ad.OnAdFullScreenContentOpened();
  ad.OnAdFullScreenContentClosed();
  ad.OnAdFullScreenContentFailed("the screen was busy");
  EXPECT_EQ(engine::DevLog::Recent(), (std::vector<std::string>{
                                          "Interstitial ad paid {0} {1}.",
                                          "Interstitial ad recorded an impression.",
                                          "Interstitial ad was clicked.",
                                          "Interstitial ad full screen content opened.",
                                          "Interstitial ad full screen content closed.",
                                          "Interstitial ad failed to open full screen content with error : "
                                          "the screen was busy",
                                      }));
}

TEST_F(InterstitialTest, AnAnswerAfterTheComponentIsGoneReleasesItsAdvertisement) {
  Start(std::make_unique<FakeAdService>());
  Ads().ShowInterstitialAd();
  // Adds a third open request to the two of the interstitial slots, so the answers further down
  // number three.
  Ads().LoadRewardedAd();
  std::string error;
  runtime_->RegisterScene("Empty", [](std::string&) { return std::make_unique<engine::Node>("Empty"); });
  // Loading another scene destroys the component while the service lives on in the world, still
  // holding the three callbacks.
  ASSERT_TRUE(runtime_->LoadScene("Empty", error)) << error;
  const std::vector<std::shared_ptr<FakeAd>> late = Service().AnswerAll();
  ASSERT_EQ(late.size(), 3u);
  // With no slot left to take it, the late answer has to destroy the advertisement itself. It must
  // do so without touching the component, which no longer exists.
  for (const auto& ad : late) EXPECT_TRUE(ad->destroyed);
  EXPECT_FALSE(LoggedStarting("Interstitial ad loaded"));
}

TEST_F(InterstitialTest, RewardedVideosLoadIntoTheirSlotsAndThePreferredOneShowsFirst) {
  Start(std::make_unique<FakeAdService>());
  Ads().LoadRewardedAdHigh();
  Ads().LoadRewardedAd();
  EXPECT_EQ(Service().RequestedIds(),
            (std::vector<std::string>{"trio-rewarded-high-placeholder", "trio-rewarded-placeholder"}));
  EXPECT_EQ(Count("Loading the rewarded ad."), 2u);
  const std::vector<std::shared_ptr<FakeAd>> ads = Service().AnswerAll();
  EXPECT_TRUE(Logged("Rewarded ad loaded with response : fake trio-rewarded-placeholder"));
  // Three requests without a wait show the preferred one, then the normal one, then nothing. The
  // spacing of interstitials does not hold rewarded videos back.
  Ads().ShowRewardedAd();
  Ads().ShowRewardedAd();
  Ads().ShowRewardedAd();
  EXPECT_EQ(ads[0]->shows, 1);
  EXPECT_EQ(ads[1]->shows, 1);
}

// ---- rating

using RateUsTest = AdsScriptsWorld;

TEST_F(RateUsTest, ThePromptOpensWithItsSoundUntilThePlayerHasFollowedTheRatingLink) {
  Start(std::make_unique<FakeAdService>());
  // Forgets sounds played while the scene was starting, so the popup sound must be the only one in
  // the list.
  Audio().ClearOneShots();
  Ads().ShowRateUs();
  ASSERT_EQ(Dialogs().Count(), 1u);
  engine::Node* prompt = Dialogs().Top();
  ASSERT_NE(prompt->GetComponent<RateUsPanel>(), nullptr);
  EXPECT_EQ(Audio().oneShots(), std::deque<std::string>{"sounds/popup"});
  // Asked again while it is open, it stays the only prompt.
  Ads().ShowRateUs();
  EXPECT_EQ(Dialogs().Count(), 1u);

  Wait(0.5f);  // the pop-in
  // One tap has three effects checked here: the rate is stored as 1, the rating link is opened and
  // the prompt is closed.
  Tap(prompt->Find("m_btn_rate"));
  EXPECT_EQ(StoredRate(), 1);
  EXPECT_EQ(opened_, std::vector<std::string>{"https://example.com/trio/rate"});
  EXPECT_FALSE(Dialogs().IsShow());

  // The stored 1 now keeps the prompt away. The test stays in the same scene, so the value is read
  // at each request and not just at the start.
  Ads().ShowRateUs();
  EXPECT_FALSE(Dialogs().IsShow());
}

TEST_F(RateUsTest, LaterOnlyClosesThePromptSoItMayComeAgain) {
  Start(std::make_unique<FakeAdService>());
  Ads().ShowRateUs();
  Wait(0.5f);
  // Choosing later leaves the rate at 0 and opens no link; that 0 is what lets the next request
  // bring the prompt back.
  Tap(Dialogs().Top()->Find("m_btn_later"));
  EXPECT_FALSE(Dialogs().IsShow());
  EXPECT_EQ(StoredRate(), 0);
  EXPECT_TRUE(opened_.empty());
  Ads().ShowRateUs();
  EXPECT_TRUE(Dialogs().IsShow());
}

// ---- the desktop's and the simulated service

using ServiceTest = AdsScriptsWorld;

TEST_F(ServiceTest, TheDesktopServiceRefusesEveryRequestAndEachRefusalIsLogged) {
  Start(engine::CreateDesktopAdService());
  Frame();  // initialised: the banner asks
  Frame();
  const std::string reason = "no advertising service on this platform";
  EXPECT_TRUE(Logged("Loading banner ad."));
  EXPECT_TRUE(Logged("Banner view failed to load an ad with error : " + reason));

  Ads().ShowInterstitialAd();
  // This request and the two interstitial slots before it stay unanswered until the next frame, so
  // the callers have returned before a refusal reaches them.
  Ads().LoadRewardedAd();
  // The answers come from the frame loop, after the request.
  EXPECT_EQ(Count("interstitial ad failed to load an ad with error : " + reason), 0u);
  Frame();
  // Two refusals, one for each interstitial slot. Count compares whole lines, so the lower-case
  // beginning of this message matters.
  EXPECT_EQ(Count("interstitial ad failed to load an ad with error : " + reason), 2u);
  EXPECT_TRUE(Logged(kNotReady));
  EXPECT_TRUE(Logged("Rewarded ad failed to load an ad with error : " + reason));
  EXPECT_EQ(Ads().interstitialAd, nullptr);
  EXPECT_EQ(Ads().interstitialAdHigh, nullptr);
  // The question itself may ask for an advertisement again, but with both slots empty the answer
  // stays false.
  EXPECT_FALSE(Ads().isAdReadytoDisplay());
}

TEST_F(ServiceTest, ASimulatedInterstitialShowsAPlaceholderThatClosesByItselfAfterThreeSeconds) {
  // The service is given 0.5 seconds, and the test waits 0.6 so that the advertisement has arrived
  // before the second request.
  Start(engine::CreateSimulatedAdService(MakeAdPlaceholderPresenter(), 0.5f));
  Ads().ShowInterstitialAd();
  Wait(0.6f);
  ASSERT_NE(Ads().interstitialAdHigh, nullptr);
  EXPECT_TRUE(LoggedStarting("Interstitial ad loaded with response : simulated interstitial"));
  Ads().ShowInterstitialAd();
  engine::Node* placeholder = Placeholder();
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(InOrder({kShowing, "Interstitial ad full screen content opened.",
                     "Interstitial ad recorded an impression."}),
            (std::vector<std::string>{kShowing, "Interstitial ad full screen content opened.",
                                      "Interstitial ad recorded an impression."}));
  // Drawn above everything, the dialogs included.
  EXPECT_TRUE(placeholder->sortingOverride().has_value());
  // The text belongs to the placeholder, so the pointer may be read only while that node exists.
  // Below, the same node is confirmed before its text is read.
  const engine::Text* timer = placeholder->GetComponent<AdPlaceholder>()->m_timer;
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->text(), "3");

  // The countdown starts at 3, reads 2 after one second and 1 after two, so at 2.9 seconds it
  // still shows 1 and the placeholder is open. The next 0.2 seconds carry it past the third
  // second.
  Wait(2.9f);
  ASSERT_EQ(Placeholder(), placeholder);
  EXPECT_EQ(timer->text(), "1");
  EXPECT_FALSE(Logged("Interstitial ad full screen content closed."));
  Wait(0.2f);
  EXPECT_EQ(Placeholder(), nullptr);
  // Exactly one closing line, so the end of the countdown and the removal of the placeholder do
  // not each report it.
  EXPECT_EQ(Count("Interstitial ad full screen content closed."), 1u);
  // Shown once, it cannot be shown again.
  EXPECT_FALSE(Ads().interstitialAdHigh->CanShowAd());
}

TEST_F(ServiceTest, ThePlaceholderClosesEarlyOnItsCloseButtonAndKeepsTheBackKeyFromThePage) {
  Start(engine::CreateSimulatedAdService(MakeAdPlaceholderPresenter(), 0.5f));
  Ads().ShowInterstitialAd();
  Wait(0.6f);
  Ads().ShowInterstitialAd();
  ASSERT_NE(Placeholder(), nullptr);
  // Gives the new placeholder a frame of its own before the key is pressed.
  Frame();

  world_.input->BackKey();
  Frame();
  // The press neither reaches the page nor closes the placeholder, which is still found on the
  // following line.
  EXPECT_EQ(runtime_->scene()->Find("page")->GetComponent<BackPage>()->backs, 0);
  ASSERT_NE(Placeholder(), nullptr);

  Tap(Placeholder()->Find("btn_close"));
  EXPECT_EQ(Placeholder(), nullptr);
  EXPECT_EQ(Count("Interstitial ad full screen content closed."), 1u);
  // Runs well past the three seconds of the countdown. A timer that survived the tap would report
  // a second closing here.
  Wait(4);
  EXPECT_EQ(Count("Interstitial ad full screen content closed."), 1u);

  // Gone, the back key reaches the page again.
  world_.input->BackKey();
  Frame(2);
  EXPECT_EQ(runtime_->scene()->Find("page")->GetComponent<BackPage>()->backs, 1);
}

TEST_F(ServiceTest, ASimulatedAdvertisementWithNowhereToShowReportsTheFailure) {
  // Without a presenter the advertisement still loads; it is the showing that fails, and the
  // component logs that failure.
  Start(engine::CreateSimulatedAdService(nullptr, 0.5f));
  Ads().ShowInterstitialAd();
  Wait(0.6f);
  Ads().ShowInterstitialAd();
  // Just the beginning is compared, so the wording of the reason may change without breaking this
  // test.
  EXPECT_TRUE(LoggedStarting("Interstitial ad failed to open full screen content with error : "));
  EXPECT_EQ(Placeholder(), nullptr);
}

TEST_F(ServiceTest, ASimulatedRewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
  Start(engine::CreateSimulatedAdService(MakeAdPlaceholderPresenter(), 0.5f));
  struct Case {
    bool closeEarly;
    int rewards;
  };
  for (const Case c : {Case{false, 1}, Case{true, 0}}) {
    SCOPED_TRACE(c.closeEarly ? "closed early" : "watched");
    std::shared_ptr<engine::FullScreenAd> video;
    // The service is asked directly, without the component, so the test can set its own handlers.
    // The answer writes to a local variable by reference, so it has to arrive during the wait
    // below, before that variable is gone.
    world_.ads->Load(
        engine::AdFormat::Rewarded, "video",
        [&](std::shared_ptr<engine::FullScreenAd> ad, const std::string&) { video = std::move(ad); });
    Wait(0.6f);
    ASSERT_NE(video, nullptr);
    int rewards = 0, closes = 0;
    video->OnAdFullScreenContentClosed = [&] { ++closes; };
    // The reward and the closing are counted separately, because both endings close the video once
    // but only watching to the end earns the reward.
    video->Show([&] { ++rewards; });
    ASSERT_NE(Placeholder(), nullptr);
    if (c.closeEarly) Tap(Placeholder()->Find("btn_close"));
    // Longer than the three seconds of the countdown in both cases. For the video closed early
    // this also shows that no reward follows later.
    Wait(3.5f);
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(closes, 1);
  }
}

// ---- settings

TEST(AdsSettingsTest, EveryMemberIsRequiredAndUnknownOnesAreRefused) {
  // The one text that parses. The cases below each change a single thing in it, so the error can
  // be traced to that change.
  const std::string good =
      R"({"bannerId": "b", "intId": "i", "inthighId": "h", "rewardedId": "r", "rewardedIdHigh": "rh",
          "privacyUrl": "p", "storeUrl": "s", "rateUrl": "u", "simulate": true})";
  std::string error;
  const std::optional<AdsSettings> parsed = ParseAdsSettings(good, error);
  ASSERT_TRUE(parsed) << error;
  EXPECT_EQ(parsed->rewardedIdHigh, "rh");
  EXPECT_EQ(parsed->rateUrl, "u");
  EXPECT_TRUE(parsed->simulate);

  struct Case {
    std::string text;
    std::string error;
  };
  // Parses the good text anew each time, so one case does not carry over into the next.
  auto without = [&](const std::string& member) {
    nlohmann::json j = nlohmann::json::parse(good);
    j.erase(member);
    return j.dump();
  };
  // Replaces a member that exists and adds one that does not. So "bannerID" stands beside the
  // correct "bannerId", and the complaint is about the unknown name rather than a missing one.
  auto with = [&](const std::string& member, nlohmann::json value) {
    nlohmann::json j = nlohmann::json::parse(good);
    j[member] = std::move(value);
    return j.dump();
  };
  const Case cases[] = {
      {"{\"bannerId\": ", "not valid JSON"},
      {"[1, 2]", "not a JSON object"},
      {without("inthighId"), "missing \"inthighId\""},
      {without("simulate"), "missing \"simulate\""},
      {with("intId", 5), "\"intId\" must be a text that is not empty"},
      {with("storeUrl", ""), "\"storeUrl\" must be a text that is not empty"},
      {with("simulate", "yes"), "\"simulate\" must be true or false"},
      {with("bannerID", "b"), "unknown member \"bannerID\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Emptied for each case, so a message left from the case before cannot pass for this one's.
    error.clear();
    EXPECT_FALSE(ParseAdsSettings(c.text, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(AdsSettingsTest, TheShippedSettingsReadAndAskForTheDesktopService) {
  engine::Resources resources(TRIO_SOURCE_ASSETS);
  std::string error;
  const std::optional<AdsSettings> settings = LoadAdsSettings(&resources, error);
  ASSERT_TRUE(settings) << error;
  EXPECT_FALSE(settings->simulate);
  // With simulate false the factory has to choose the desktop service, so a change to the settings
  // file that switches simulation on is caught here.
  EXPECT_EQ(MakeAdService(&resources)->name(), "desktop");
}

// A type of its own that adds nothing to the world; it gives the tests of failed settings a suite
// name.
class BrokenSettingsTest : public AdsScriptsWorld {};

TEST_F(BrokenSettingsTest, ABrokenOrMissingSettingsFileRunsWithoutAdvertisementsAndSaysWhy) {
  struct Case {
    const char* content;  // null: no file at all
    const char* reason;
  };
  const Case cases[] = {
      {nullptr, "Settings/ads: cannot read "},
      {"{\"bannerId\": \"b\",", "Settings/ads: not valid JSON"},
      {"{\"bannerId\": \"b\"}", "Settings/ads: missing \"intId\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content ? c.content : "no file");
    // A new world for each case, as the component reads its settings when the scene starts. SetUp
    // has loaded the configs from the game's own assets, so the temporary folder needs only the
    // templates and the settings.
    TearDown();
    SetUp();
    // The game's templates, and the settings file of the case.
    ::testing_support::TempDir assets;
    std::filesystem::copy(std::string(TRIO_SOURCE_ASSETS) + "/Prefabs", assets.File("Prefabs"),
                          std::filesystem::copy_options::recursive);
    // With no content the file is not written at all, which is the case of a missing file.
    if (c.content) assets.Write("Settings/ads.json", c.content);
    world_.resources = std::make_unique<engine::Resources>(assets.path());
    // Settings that cannot be used still give a service, the desktop one, so the caller does not
    // receive null.
    EXPECT_EQ(MakeAdService(world_.resources.get())->name(), "desktop");

    // A working service is installed on purpose. That it is not initialised and gets no request
    // shows the settings alone switch advertising off.
    Start(std::make_unique<FakeAdService>());
    ASSERT_NE(AdsScripts::instance, nullptr);
    EXPECT_FALSE(Ads().advertising());
    // Compared as a beginning, because the message about an unreadable file goes on after the
    // words given in the table.
    EXPECT_TRUE(LoggedStarting(std::string("AdsScripts: ") + c.reason));
    EXPECT_FALSE(Service().initialized);
    Ads().ShowInterstitialAd();
    Ads().LoadAd();
    Ads().LoadRewardedAd();
    EXPECT_FALSE(Ads().isAdReadytoDisplay());
    EXPECT_TRUE(Service().requests.empty());
    EXPECT_TRUE(Service().bannerIds.empty());
    // The request returns before the slots are looked at, so not even the not-ready line is
    // written.
    EXPECT_FALSE(Logged(kNotReady));
    // The rating prompt needs no advertisements; the rating link has no address to open.
    EXPECT_EQ(StoredRate(), 0);
    // The rate is stored although there is no link to open, so the prompt does not return to a
    // player who chose to rate.
    Ads().RateUs();
    EXPECT_EQ(StoredRate(), 1);
    EXPECT_TRUE(opened_.empty());
    // The temporary assets end with this pass of the loop, so the runtime that was started on them
    // goes first.
    runtime_.reset();
  }
}

TEST_F(BrokenSettingsTest, AWorldWithoutAServiceRunsWithoutAdvertisements) {
  Start(nullptr);
  ASSERT_NE(AdsScripts::instance, nullptr);
  EXPECT_FALSE(Ads().advertising());
  // This reason differs from those of the settings: the file is read from the game's assets and
  // only the service is absent. Service() must not be used here, since the world holds none.
  EXPECT_TRUE(Logged("AdsScripts: no advertising service; running without advertisements"));
  Ads().ShowInterstitialAd();
  EXPECT_FALSE(Logged(kNotReady));
}

}  // namespace
}  // namespace trio
