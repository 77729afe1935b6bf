// Advertisements that load without a network, to exercise the game's advertising flows on the
// desktop: a request answers with an advertisement after a short time of frames, and showing
// one puts the game's placeholder over the screen, raising the events a real one raises.
#include <memory>
#include <string>
#include <utility>

#include "platform/ads/ad_service.h"
#include "platform/ads/later.h"

namespace engine {

namespace {

// Moves from Loaded to Showing to Used, and to Destroyed from any state. It must be owned by a
// shared_ptr, since the close callback finds it through weak_from_this.
class SimulatedAd final : public FullScreenAd, public std::enable_shared_from_this<SimulatedAd> {
 public:
  SimulatedAd(AdFormat format, std::string adUnitId, int serial, std::weak_ptr<AdPresenter> presenter)
      : format_(format), adUnitId_(std::move(adUnitId)), serial_(serial), presenter_(std::move(presenter)) {}

  AdFormat format() const override { return format_; }
  std::string ResponseInfo() const override {
    return "simulated " + std::string(format_ == AdFormat::Rewarded ? "rewarded video" : "interstitial") +
           " #" + std::to_string(serial_) + " for " + adUnitId_;
  }
  bool CanShowAd() const override { return state_ == State::Loaded; }

  // Each failure goes to OnAdFullScreenContentFailed and leaves the state as it was, so an
  // advertisement that could not be presented is still Loaded and may be tried again.
  void Show(Callback onReward) override {
    if (state_ != State::Loaded) {
      Fail(state_ == State::Destroyed ? "the advertisement was destroyed"
                                      : "the advertisement was already shown");
      return;
    }
    const std::shared_ptr<AdPresenter> presenter = presenter_.lock();
    if (!presenter) {
      Fail("nothing can present a simulated advertisement here");
      return;
    }
    std::string error;
    // The callback holds the advertisement weakly: if it is gone when the placeholder closes,
    // neither reward nor event follows. Closed acts only in the Showing state, set after Present
    // returns, so a presenter must call back later and not from inside Present.
    const bool shown = presenter->Present(
        format_,
        [self = weak_from_this(), onReward = std::move(onReward)](bool watchedToEnd) {
          if (const auto ad = self.lock()) ad->Closed(watchedToEnd, onReward);
        },
        error);
    if (!shown) {
      Fail(error);
      return;
    }
    // Shown once: a real advertisement cannot be shown a second time either.
    state_ = State::Showing;
    Raise(OnAdFullScreenContentOpened);
    Raise(OnAdImpressionRecorded);
  }

  // Clearing the handlers silences all later events. A placeholder already on screen is not
  // removed, but its close is ignored because the state is no longer Showing.
  void Destroy() override {
    state_ = State::Destroyed;
    OnAdPaid = nullptr;
    OnAdImpressionRecorded = nullptr;
    OnAdClicked = nullptr;
    OnAdFullScreenContentOpened = nullptr;
    OnAdFullScreenContentClosed = nullptr;
    OnAdFullScreenContentFailed = nullptr;
  }

 private:
  enum class State { Loaded, Showing, Used, Destroyed };

  // The state changes before any handler runs, so a second close does nothing and CanShowAd is
  // already false inside the handlers. The reward comes before the closed event; if the reward
  // callback destroys the advertisement, the closed event is not raised.
  void Closed(bool watchedToEnd, const Callback& onReward) {
    if (state_ != State::Showing) return;
    state_ = State::Used;
    if (watchedToEnd && format_ == AdFormat::Rewarded && onReward) onReward();
    Raise(OnAdFullScreenContentClosed);
  }
  void Fail(const std::string& error) {
    if (OnAdFullScreenContentFailed) {
      // A copy: the handler may destroy this advertisement, and with it the handler.
      const auto handler = OnAdFullScreenContentFailed;
      handler(error);
    }
  }
  static void Raise(const Callback& handler) {
    if (handler) {
      // Copied for the same reason as in Fail: Destroy may reset the stored handler while it runs.
      const Callback copy = handler;
      copy();
    }
  }

  AdFormat format_;
  std::string adUnitId_;
  int serial_;
  std::weak_ptr<AdPresenter> presenter_;
  State state_ = State::Loaded;
};

class SimulatedBanner final : public BannerView {
 public:
  explicit SimulatedBanner(float loadSeconds) : loadSeconds_(loadSeconds) {}
  ~SimulatedBanner() override { *alive_ = false; }

  // The queued answer captures a raw `this`, so it tests the shared flag before touching any
  // member. Once the banner is deleted the weak pointer no longer locks; after Destroy the flag
  // reads false.
  void LoadAd() override {
    ads_detail::RunLater(loadSeconds_, [this, alive = std::weak_ptr<bool>(alive_)] {
      const auto live = alive.lock();
      if (live && *live && OnBannerAdLoaded) OnBannerAdLoaded();
    });
  }
  void Destroy() override {
    *alive_ = false;
    OnBannerAdLoaded = nullptr;
    OnBannerAdLoadFailed = nullptr;
  }

 private:
  float loadSeconds_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class SimulatedAdService final : public AdService {
 public:
  SimulatedAdService(std::shared_ptr<AdPresenter> presenter, float loadSeconds)
      : presenter_(std::move(presenter)), loadSeconds_(loadSeconds) {}

  std::string_view name() const override { return "simulated"; }

  void Initialize(std::function<void()> onComplete) override {
    if (onComplete) ads_detail::RunLater(0, std::move(onComplete));
  }

  // The unit, size and position are ignored because this banner draws nothing; it only reports
  // that it loaded.
  std::unique_ptr<BannerView> CreateBanner(const std::string& /*adUnitId*/, AdSize /*size*/,
                                           AdPosition /*position*/) override {
    return std::make_unique<SimulatedBanner>(loadSeconds_);
  }

  // Every request with an answer succeeds and gets its own advertisement, numbered from 1. The
  // queued callback owns it until the answer runs; after that it lives only as long as the
  // receiver keeps the pointer.
  void Load(AdFormat format, const std::string& adUnitId, LoadAnswer answer) override {
    if (!answer) return;
    // The advertisement holds the presenter weakly: one kept past the service cannot show.
    auto ad = std::make_shared<SimulatedAd>(format, adUnitId, ++serial_, presenter_);
    ads_detail::RunLater(loadSeconds_, [ad = std::move(ad), answer = std::move(answer)] { answer(ad, {}); });
  }

 private:
  // This strong reference keeps the presenter alive for the advertisements, which lock it only
  // when shown.
  std::shared_ptr<AdPresenter> presenter_;
  float loadSeconds_;
  int serial_ = 0;
};

}  // namespace

std::unique_ptr<AdService> CreateSimulatedAdService(std::shared_ptr<AdPresenter> presenter,
                                                    float loadSeconds) {
  return std::make_unique<SimulatedAdService>(std::move(presenter), loadSeconds);
}

}  // namespace engine
