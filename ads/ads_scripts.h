// The mobile advertising service as the game uses it: a bottom banner, full-screen interstitials
// at natural breaks with at least 30 s between two, a preferred and a normal interstitial slot,
// the service's own rewarded videos (nothing in the game shows them) and the rate-us prompt.
// The service sits behind engine::AdService; on desktop it loads nothing (or simulates).
#pragma once

#include <memory>
#include <string>

#include "platform/scene/component.h"

namespace trio {

class AdsScripts : public engine::Component {
 public:
  AdsScripts();
  ~AdsScripts() override;
  std::string_view ClassName() const override { return "AdsScripts"; }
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
};

// Asks the running AdsScripts, if any, for an interstitial (game over, return button, level-up).
void ShowInterstitialAdIfAny();

}  // namespace trio
