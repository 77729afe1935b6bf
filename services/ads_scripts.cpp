/*
 * Awake reads the settings and Start initializes the service; when either the settings or the
 * service is absent, advertising() is false and the advertising operations return early. Loads
 * pass through LoadSlot to the service, and its answer comes back through OnLoadAnswer into one of
 * four slots, from which the show methods take the preferred advertisement first. Callbacks that
 * need the component reach it through m_self, which is nulled on teardown, so a late answer finds
 * nobody. The rating prompt depends only on the store and the dialog stack, and the registration
 * at the end makes these components available to templates.
 */
#include "services/ads_scripts.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "services/ad_placeholder.h"
#include "services/ads_manager2.h"
#include "services/custom_manu.h"
#include "services/rate_us_panel.h"
#include "core/stored_keys.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/templates/template_loader.h"
#include "platform/world.h"
#include "ui/dialog_manager.h"

namespace trio {

AdsScripts* AdsScripts::instance = nullptr;

namespace {

using engine::DevLog;

// Whether an advertisement is held and may be shown now.
bool Showable(const std::shared_ptr<engine::FullScreenAd>& ad) { return ad && ad->CanShowAd(); }

// Takes the slot itself by reference and leaves it empty. Destroy comes before the reset because
// dropping this reference alone would not end an advertisement that somebody else still holds.
void Forget(std::shared_ptr<engine::FullScreenAd>& ad) {
  if (ad) ad->Destroy();
  ad.reset();
}

}  // namespace

AdsScripts::AdsScripts() = default;

AdsScripts::AdsScripts(std::string rateUsPanel) : rateUsPanel(std::move(rateUsPanel)) {}

// Repeats the clearing of OnDestroy for a component deleted without it. Nulling the inner pointer
// matters as well as releasing m_self: a callback that has already locked its weak pointer keeps
// the shared pointer alive and would otherwise follow it to a dead object.
AdsScripts::~AdsScripts() {
  *m_self = nullptr;
  if (instance == this) instance = nullptr;
}

// Looked up afresh on every call rather than kept, so a world that has gone, or has no service,
// gives null here instead of a stale pointer.
engine::AdService* AdsScripts::service() {
  engine::World* world = engine::World::TryGet();
  return world ? world->ads.get() : nullptr;
}

float AdsScripts::Now() {
  engine::World* world = engine::World::TryGet();
  // Unscaled: the spacing is the player's time, whatever slows the game down.
  return world ? static_cast<float>(world->frame.unscaledTime) : 0.0f;
}

void AdsScripts::Awake() {
  std::string error;
  engine::World* world = engine::World::TryGet();
  m_settings = LoadAdsSettings(world ? world->resources.get() : nullptr, error);
  // Without settings m_settings stays empty, which keeps advertising() false for the whole life of
  // the component.
  if (!m_settings) {
    DevLog::Write("AdsScripts: " + error + "; running without advertisements");
    return;
  }
  // Loads read these copies and not m_settings, so a changed id takes effect with the next
  // request.
  bannerId = m_settings->bannerId;
  intId = m_settings->intId;
  inthighId = m_settings->inthighId;
  rewardedId = m_settings->rewardedId;
  rewardedIdHigh = m_settings->rewardedIdHigh;
}

void AdsScripts::Start() {
  engine::KeyValueStore& store = *engine::World::Get().store;
  // Written only when the key is missing, so a stored 1 from an earlier run survives the start.
  if (!store.HasKey(StoredKeys::Rate.name())) WriteInt(store, StoredKeys::Rate, 0);
  if (m_settings && !service())
    DevLog::Write("AdsScripts: no advertising service; running without advertisements");
  if (advertising()) {
    DevLog::Write("AdsScripts: advertising service \"" + std::string(service()->name()) + "\"");
    // The banner waits for the service to report itself ready. No interstitial is requested here;
    // the first call that finds none showable asks for one.
    service()->Initialize([self = std::weak_ptr<AdsScripts*>(m_self)] {
      if (const auto alive = self.lock(); alive && *alive) (*alive)->LoadAd();
    });
  }
  // Set with or without advertising, so the rating prompt stays reachable. A component that starts
  // later takes the pointer over.
  instance = this;
}

void AdsScripts::OnDestroy() {
  *m_self = nullptr;
  // Leaves the pointer alone when a newer component has already replaced this one.
  if (instance == this) instance = nullptr;
  if (bannerView) bannerView->Destroy();
  bannerView.reset();
  Forget(interstitialAd);
  Forget(interstitialAdHigh);
  Forget(rewardedAd);
  Forget(rewardedAdHigh);
}

// ---- banner

void AdsScripts::CreateBannerView() {
  if (!advertising()) return;
  DevLog::Write("Creating banner view");
  // The old banner goes first, so two never stand at the bottom together.
  DestroyBannerView();
  bannerView = service()->CreateBanner(bannerId, engine::AdSize::Banner, engine::AdPosition::Bottom);
  if (!bannerView) return;
  // These handlers capture nothing, so they need no check that the component still exists.
  bannerView->OnBannerAdLoaded = [] { DevLog::Write("Banner view loaded an ad."); };
  bannerView->OnBannerAdLoadFailed = [](const std::string& error) {
    DevLog::Write("Banner view failed to load an ad with error : " + error);
  };
}

void AdsScripts::LoadAd() {
  if (!advertising()) return;
  if (!bannerView) CreateBannerView();
  DevLog::Write("Loading banner ad.");
  // Checked again because the service may have returned no banner; an existing banner is reused
  // and merely loads again.
  if (bannerView) bannerView->LoadAd();
}

void AdsScripts::DestroyBannerView() {
  if (!bannerView) return;
  DevLog::Write("Destroying banner view.");
  bannerView->Destroy();
  bannerView.reset();
}

// ---- interstitials

namespace {

// The developer-log lines of one format's loads, as they have always read.
struct LoadTexts {
  const char* loading;
  const char* failed;
  const char* loaded;
};

LoadTexts TextsOf(engine::AdFormat format) {
  if (format == engine::AdFormat::Interstitial)
    return {"Loading the interstitial ad.", "interstitial ad failed to load an ad with error : ",
            "Interstitial ad loaded with response : "};
  return {"Loading the rewarded ad.", "Rewarded ad failed to load an ad with error : ",
          "Rewarded ad loaded with response : "};
}

}  // namespace

// Returns a reference so that callers can empty or replace the slot in place. UnitId must pair the
// same way: Interstitial with High means interstitialAdHigh here and inthighId there.
std::shared_ptr<engine::FullScreenAd>& AdsScripts::AdSlot(engine::AdFormat format, Slot slot) {
  if (format == engine::AdFormat::Interstitial) return slot == Slot::High ? interstitialAdHigh : interstitialAd;
  return slot == Slot::High ? rewardedAdHigh : rewardedAd;
}

const std::string& AdsScripts::UnitId(engine::AdFormat format, Slot slot) const {
  if (format == engine::AdFormat::Interstitial) return slot == Slot::High ? inthighId : intId;
  return slot == Slot::High ? rewardedIdHigh : rewardedId;
}

void AdsScripts::LoadInterstitialAd() { LoadSlot(engine::AdFormat::Interstitial, Slot::Normal); }
void AdsScripts::LoadInterstitialAdHigh() { LoadSlot(engine::AdFormat::Interstitial, Slot::High); }
void AdsScripts::LoadRewardedAd() { LoadSlot(engine::AdFormat::Rewarded, Slot::Normal); }
void AdsScripts::LoadRewardedAdHigh() { LoadSlot(engine::AdFormat::Rewarded, Slot::High); }

void AdsScripts::LoadSlot(engine::AdFormat format, Slot slot) {
  if (!advertising()) return;
  // The held advertisement is released before the request, even if it could still be shown, so the
  // slot is empty until an answer arrives and stays empty if the load fails.
  Forget(AdSlot(format, slot));
  DevLog::Write(TextsOf(format).loading);
  service()->Load(format, UnitId(format, slot),
                  [self = std::weak_ptr<AdsScripts*>(m_self), format, slot](
                      std::shared_ptr<engine::FullScreenAd> ad, const std::string& error) {
                    // Both checks are needed: the lock fails once the component is deleted, while
                    // the inner null covers the time between OnDestroy and deletion.
                    const auto alive = self.lock();
                    if (alive && *alive)
                      (*alive)->OnLoadAnswer(format, slot, std::move(ad), error);
                    else if (ad)
                      ad->Destroy();  // nobody left to show it
                  });
}

void AdsScripts::OnLoadAnswer(engine::AdFormat format, Slot slot, std::shared_ptr<engine::FullScreenAd> ad,
                              const std::string& error) {
  const LoadTexts texts = TextsOf(format);
  // A missing advertisement is what marks failure; the slot is left as it is, so one delivered by
  // an overlapping request is kept.
  if (!ad) {
    DevLog::Write(texts.failed + error);
    return;
  }
  DevLog::Write(texts.loaded + ad->ResponseInfo());
  std::shared_ptr<engine::FullScreenAd>& held = AdSlot(format, slot);
  // Two requests for one slot both answered: the later answer takes the slot, the earlier
  // advertisement is released rather than left dangling.
  if (held != ad) Forget(held);
  held = std::move(ad);
  // Uses the slot because `ad` has been moved from. Rewarded videos get no listeners.
  if (format == engine::AdFormat::Interstitial) ListenToAdEvents(*held);
}

void AdsScripts::ListenToAdEvents(engine::FullScreenAd& ad) {
  // The placeholders stay unfilled in this line: that is how it has always been written.
  ad.OnAdPaid = [](int64_t, const std::string&) { DevLog::Write("Interstitial ad paid {0} {1}."); };
  ad.OnAdImpressionRecorded = [] { DevLog::Write("Interstitial ad recorded an impression."); };
  ad.OnAdClicked = [] { DevLog::Write("Interstitial ad was clicked."); };
  ad.OnAdFullScreenContentOpened = [] { DevLog::Write("Interstitial ad full screen content opened."); };
  ad.OnAdFullScreenContentClosed = [] { DevLog::Write("Interstitial ad full screen content closed."); };
  ad.OnAdFullScreenContentFailed = [](const std::string& error) {
    DevLog::Write("Interstitial ad failed to open full screen content with error : " + error);
  };
}

void AdsScripts::ShowInterstitialAd() {
  if (!advertising()) return;
  const float now = Now();
  // Starting at -30, lastAdTime lets the first request through even at time 0, since 0 - (-30) =
  // 30 is not below 30. After one shown at 100, requests are refused until 130.
  if (now - lastAdTime < adDisplayInterval) return;
  if (Showable(interstitialAdHigh)) {
    DevLog::Write("Showing interstitial ad.");
    interstitialAdHigh->Show();
  } else if (Showable(interstitialAd)) {
    DevLog::Write("Showing interstitial ad.");
    interstitialAd->Show();
    // Reaching this branch means the preferred slot had nothing showable, so it is refilled for
    // the next break.
    LoadInterstitialAdHigh();
  } else {
    LoadInterstitialAdHigh();
    LoadInterstitialAd();
    DevLog::Write("Interstitial ad is not ready yet.");
    // Returns before lastAdTime is set: a request that showed nothing does not start the 30
    // seconds, and the next call may show as soon as a load has answered.
    return;
  }
  lastAdTime = now;
}

// Asking has side effects: with only the normal one ready it requests the preferred one, and with
// neither it requests the normal one. The answer ignores the spacing, so ShowInterstitialAd can
// still decline after true.
bool AdsScripts::isAdReadytoDisplay() {
  if (!advertising()) return false;
  if (Showable(interstitialAdHigh)) return true;
  if (Showable(interstitialAd)) {
    LoadInterstitialAdHigh();
    return true;
  }
  LoadInterstitialAd();
  return false;
}

// ---- rewarded videos

void AdsScripts::ShowRewardedAd() {
  // Requests nothing when both slots are empty, so a rewarded load must have been made beforehand.
  // It neither checks nor updates lastAdTime.
  if (!advertising()) return;
  // These videos grant nothing: the rewards of the game come through the reward-ad manager.
  if (Showable(rewardedAdHigh))
    rewardedAdHigh->Show([] {});
  else if (Showable(rewardedAd))
    rewardedAd->Show([] {});
}

// ---- rating

void AdsScripts::ShowRateUs() {
  engine::KeyValueStore& store = *engine::World::Get().store;
  // 1 once the player rated; anything else reads as not rated, logged.
  StoredValueReport report;
  if (ReadIntInRange(store, StoredKeys::Rate, {0, 1}, report) != 0) return;
  DialogManager* dialogs = DialogManager::GetInstance();
  if (!dialogs) {
    DevLog::Write("AdsScripts: no dialog stack in the scene for the rate-us prompt");
    return;
  }
  // One prompt at a time: asked again while it is open, the open one stays the only one.
  for (const DialogData& open : dialogs->childs())
    if (open.child && open.child->GetComponent<RateUsPanel>()) return;
  std::string error;
  // On failure the prompt is null and `error` holds the reason; on success ownership passes to the
  // dialog stack below.
  std::unique_ptr<engine::Node> prompt = engine::Templates::Create(rateUsPanel, error);
  if (!prompt) {
    DevLog::Write("AdsScripts: " + error);
    return;
  }
  // The dialog stack plays "sound_eff_popup" as the prompt opens.
  dialogs->show(std::move(prompt), false);
}

void AdsScripts::RateUs() {
  // Stored before the page opens, so the prompt does not come back whatever becomes of the page.
  WriteInt(*engine::World::Get().store, StoredKeys::Rate, 1);
  OpenAddress(m_settings ? m_settings->rateUrl : std::string(), "AdsScripts", "rating page");
}

void ShowInterstitialAdIfAny() {
  if (AdsScripts::instance) AdsScripts::instance->ShowInterstitialAd();
}

void RegisterAdsScriptsComponents() {
  engine::ComponentRegistry::Register(
      "AdsScripts",
      [](engine::Node&, const nlohmann::json& p, std::string& error) -> std::unique_ptr<engine::Component> {
        // The default is set before reading, as the member may be left out of the template.
        std::string panel = AdsScripts::kRateUsPanel;
        if (!engine::CheckMembers(p, {"rateUsPanel"}, error) ||
            !engine::ReadMember(p, "rateUsPanel", panel, error))
          return nullptr;
        return std::make_unique<AdsScripts>(std::move(panel));
      });
  engine::ComponentRegistry::Register(
      "CustomManu",
      [](engine::Node&, const nlohmann::json& p, std::string& error) -> std::unique_ptr<engine::Component> {
        // The empty list means this component accepts no members of its own.
        if (!engine::CheckMembers(p, {}, error)) return nullptr;
        return std::make_unique<CustomManu>();
      });
  engine::ComponentRegistry::Register(
      "AdsManager2",
      [](engine::Node&, const nlohmann::json& p, std::string& error) -> std::unique_ptr<engine::Component> {
        // Shares the default of AdsScripts, so both name the same prompt unless a template says
        // otherwise.
        std::string panel = AdsScripts::kRateUsPanel;
        if (!engine::CheckMembers(p, {"rateUsPanel"}, error) ||
            !engine::ReadMember(p, "rateUsPanel", panel, error))
          return nullptr;
        return std::make_unique<AdsManager2>(std::move(panel));
      });
  engine::ComponentRegistry::Register(
      "RateUsPanel",
      [](engine::Node&, const nlohmann::json& p, std::string& error) -> std::unique_ptr<engine::Component> {
        std::string rate, later;
        if (!engine::CheckMembers(p, {"rate", "later"}, error) ||
            !engine::ReadMember(p, "rate", rate, error) || !engine::ReadMember(p, "later", later, error))
          return nullptr;
        // Neither path has a default, so an empty one is refused here with a message instead of
        // building a prompt that lacks a button.
        if (rate.empty() || later.empty()) {
          error = "RateUsPanel needs the button paths \"rate\" and \"later\"";
          return nullptr;
        }
        return std::make_unique<RateUsPanel>(std::move(rate), std::move(later));
      });
  RegisterAdPlaceholderComponent();
}

}  // namespace trio
