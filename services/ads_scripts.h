// The mobile advertising service as the game uses it: a bottom banner, full-screen interstitials
// at natural breaks with at least 30 s between two, a preferred and a normal interstitial slot,
// the service's own rewarded videos (nothing in the game shows them) and the rate-us prompt.
// The service sits behind engine::AdService; on desktop it loads nothing (or simulates).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "services/ads_settings.h"
#include "platform/ads/ad_service.h"
#include "platform/scene/component.h"

namespace trio {

class AdsScripts : public engine::Component {
 public:
  static constexpr const char* kRateUsPanel = "Prefabs/rate_us";

  AdsScripts();
  // `rateUsPanel`: the template of the rate-us prompt.
  explicit AdsScripts(std::string rateUsPanel);
  ~AdsScripts() override;
  std::string_view ClassName() const override { return "AdsScripts"; }
  // Reads the ad unit ids and addresses from the settings.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Null until the component has started, and after it is gone.
  static AdsScripts* instance;

  void ShowInterstitialAd();
  void CreateBannerView();
  void LoadAd();
  void DestroyBannerView();
  void LoadInterstitialAd();
  void LoadInterstitialAdHigh();
  bool isAdReadytoDisplay();
  void LoadRewardedAd();
  void LoadRewardedAdHigh();
  void ShowRewardedAd();
  void ShowRateUs();
  void RateUs();

  std::string bannerId, intId, inthighId, rewardedId, rewardedIdHigh;
  float adDisplayInterval = 30;
  float lastAdTime = -30;
  std::string rateUsPanel = kRateUsPanel;

  // The advertisements held now; empty at start.
  std::unique_ptr<engine::BannerView> bannerView;
  std::shared_ptr<engine::FullScreenAd> interstitialAd, interstitialAdHigh;
  std::shared_ptr<engine::FullScreenAd> rewardedAd, rewardedAdHigh;

  // Whether this run shows advertisements at all: the settings were read and the world has a
  // service. Without, every advertising operation does nothing (the rate-us prompt still works).
  bool advertising() const { return m_settings.has_value() && service() != nullptr; }
  const std::optional<AdsSettings>& settings() const { return m_settings; }
  // Seconds since the game started, on the frame clock: the time of `lastAdTime`.
  static float Now();

 private:
  enum class Slot { Normal, High };

  static engine::AdService* service();
  // Interstitials and rewarded videos load alike into one of two slots each.
  std::shared_ptr<engine::FullScreenAd>& AdSlot(engine::AdFormat format, Slot slot);
  const std::string& UnitId(engine::AdFormat format, Slot slot) const;
  void LoadSlot(engine::AdFormat format, Slot slot);
  void OnLoadAnswer(engine::AdFormat format, Slot slot, std::shared_ptr<engine::FullScreenAd> ad,
                    const std::string& error);
  static void ListenToAdEvents(engine::FullScreenAd& ad);

  std::optional<AdsSettings> m_settings;
  // Answers of the service hold it weakly and fall silent once the component is gone.
  std::shared_ptr<AdsScripts*> m_self = std::make_shared<AdsScripts*>(this);
};

// Asks the running AdsScripts, if any, for an interstitial (game over, return button, level-up).
void ShowInterstitialAdIfAny();

// Registers AdsScripts, CustomManu, AdsManager2 and the rate-us and placeholder dialogs' components:
// {"type": "AdsScripts", "rateUsPanel": "Prefabs/rate_us"}
void RegisterAdsScriptsComponents();

}  // namespace trio
