// The rewarded videos of the two advertising networks ("FacebookHelper" first,
// "IronsourceHelper" second). On Android they live in the native support library; an iPhone
// build has none; every other platform plays the simulated video, which is always there.
// Whatever the platform, a show request leaves its two callbacks on the answer receiver
// (JavaInvokeCShape), replacing those of any earlier request.
#pragma once

#include <functional>

namespace trio {

class AdsUtil {
 public:
  using Callback = std::function<void()>;

  static bool isRewardAdsLoaded();
  static bool isRewardISAdsLoaded();
  // The native result code on Android (callers ignore it), 0 elsewhere.
  static int showRewardAds(Callback finishCallback, Callback cancelCallback);
  static int showRewardISAds(Callback finishCallback, Callback cancelCallback);
};

}  // namespace trio
