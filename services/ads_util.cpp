/*
 * Asks whether a rewarded video is ready and starts one, for two networks that differ here only in
 * the helper name passed to the native call. The public methods forward to IsLoaded and Show,
 * which branch on the current platform kind. Show returns a code, not the outcome of the video:
 * that comes through the two handlers it leaves on JavaInvokeCShape before it starts anything.
 */
#include "services/ads_util.h"

#include <string>
#include <utility>

#include "services/java_invoke_cshape.h"
#include "services/native_result.h"
#include "services/platform_kind.h"
#include "platform/log/dev_log.h"
#include "ui/utils.h"

namespace trio {

namespace {

constexpr const char* kFirstNetwork = "FacebookHelper";
constexpr const char* kSecondNetwork = "IronsourceHelper";

bool IsLoaded(const char* network) {
  switch (CurrentPlatformKind()) {
    case PlatformKind::Android: {
      engine::NativeValue loaded;
      // The method name travels as text, so the compiler cannot notice a change in its spelling.
      Utils::CallAndroiSDKdFunc(network, "isRewardVedioAdLoaded", loaded, {});
      // Anything but a bool in `loaded` counts as no video.
      return NativeBool(loaded);
    }
    case PlatformKind::IPhone:
      return false;
    case PlatformKind::Other:
      break;
  }
  return true;  // the simulator always has a video
}

// The handlers go on first, so an answer the native side gives at once already finds them.
void SetVideoHandlers(AdsUtil::Callback finishCallback, AdsUtil::Callback cancelCallback) {
  JavaInvokeCShape* receiver = JavaInvokeCShape::GetInstance();
  // Without a receiver both callbacks are dropped here, yet Show still goes on to request the
  // video.
  if (!receiver) {
    engine::DevLog::Write("AdsUtil: no answer receiver in the scene; the video's outcome will go unheard");
    return;
  }
  receiver->OnAdsComplateHandle = std::move(finishCallback);
  receiver->OnAdsCancelHandle = std::move(cancelCallback);
}

int Show(const char* network, AdsUtil::Callback finishCallback, AdsUtil::Callback cancelCallback) {
  SetVideoHandlers(std::move(finishCallback), std::move(cancelCallback));
  switch (CurrentPlatformKind()) {
    case PlatformKind::Android: {
      engine::NativeValue code;
      Utils::CallAndroiSDKdFunc(network, "showRewardVideoAds", code, {});
      return NativeInt(code);
    }
    case PlatformKind::IPhone:
      // Neither callback runs on this path; both stay on the receiver, and the 0 does not mean
      // that a video was shown.
      return 0;
    case PlatformKind::Other:
      break;
  }
  // The simulated video is not told the network, so both networks lead to the same one.
  Utils::ShowWinAds();
  return 0;
}

}  // namespace

bool AdsUtil::isRewardAdsLoaded() { return IsLoaded(kFirstNetwork); }

bool AdsUtil::isRewardISAdsLoaded() { return IsLoaded(kSecondNetwork); }

int AdsUtil::showRewardAds(Callback finishCallback, Callback cancelCallback) {
  return Show(kFirstNetwork, std::move(finishCallback), std::move(cancelCallback));
}

int AdsUtil::showRewardISAds(Callback finishCallback, Callback cancelCallback) {
  return Show(kSecondNetwork, std::move(finishCallback), std::move(cancelCallback));
}

}  // namespace trio
