// The mobile advertising service as the game sees it: initialisation, a banner at an edge of the
// screen, and full-screen advertisements (interstitials and rewarded videos) loaded by ad unit
// id. Every answer of the service (initialised, loaded, failed, and the full-screen events)
// arrives on the main thread during a later frame, never inside the call that asked for it.
// Phones have the real service; the desktop has one that loads nothing and says why, and a
// simulated one whose advertisements are placeholders of the game's own (see AdPresenter).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class AdFormat { Interstitial, Rewarded };

// A loaded full-screen advertisement. The handlers may be set at any time; the service raises
// them from the frame loop. After Destroy nothing more is raised.
class FullScreenAd {
 public:
  using Callback = std::function<void()>;

  virtual ~FullScreenAd() = default;

  virtual AdFormat format() const = 0;
  // The service's description of the answer that delivered the advertisement.
  virtual std::string ResponseInfo() const = 0;
  // Loaded, not shown yet and not destroyed.
  virtual bool CanShowAd() const = 0;
  // Presents the advertisement over everything. A rewarded video calls `onReward` once when
  // it was watched to the end; interstitials never call it.
  virtual void Show(Callback onReward = nullptr) = 0;
  // Releases the advertisement, shown or not.
  virtual void Destroy() = 0;

  // Revenue of one showing: the value in millionths of `currencyCode`.
  std::function<void(int64_t valueMicros, const std::string& currencyCode)> OnAdPaid;
  Callback OnAdImpressionRecorded;
  Callback OnAdClicked;
  Callback OnAdFullScreenContentOpened;
  Callback OnAdFullScreenContentClosed;
  std::function<void(const std::string& error)> OnAdFullScreenContentFailed;
};

enum class AdPosition { Top, Bottom };
// The standard banner is 320 x 50 device-independent units.
enum class AdSize { Banner };

class BannerView {
 public:
  virtual ~BannerView() = default;
  // Requests an advertisement for the banner; the answer comes through the handlers below.
  virtual void LoadAd() = 0;
  // Takes the banner off the screen; nothing more is raised.
  virtual void Destroy() = 0;

  std::function<void()> OnBannerAdLoaded;
  std::function<void(const std::string& error)> OnBannerAdLoadFailed;
};

// Shows the stand-in of a simulated advertisement. The game supplies it, so that this layer
// stays free of screens.
class AdPresenter {
 public:
  using Closed = std::function<void(bool watchedToEnd)>;

  virtual ~AdPresenter() = default;
  // Puts a full-screen placeholder for an advertisement of `format` on top of everything and
  // calls `closed` once when it goes (by itself at its end, or closed early by the player).
  // False, with `error` set, when it cannot be shown; `closed` is then never called.
  virtual bool Present(AdFormat format, Closed closed, std::string& error) = 0;
};

class AdService {
 public:
  // The advertisement, or null with the service's error text.
  using LoadAnswer = std::function<void(std::shared_ptr<FullScreenAd> ad, const std::string& error)>;

  virtual ~AdService() = default;

  // A short name for the developer log ("desktop", "simulated").
  virtual std::string_view name() const = 0;
  // Starts the service; `onComplete` runs once it is ready for requests.
  virtual void Initialize(std::function<void()> onComplete) = 0;
  // A banner for `adUnitId` at `position`; it shows nothing before LoadAd.
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                                   AdPosition position) = 0;
  // Requests a full-screen advertisement; `answer` runs once, in a later frame.
  virtual void Load(AdFormat format, const std::string& adUnitId, LoadAnswer answer) = 0;
};

// The desktop's own service: it initialises, but has no advertisements; every request fails
// with a reason saying so.
std::unique_ptr<AdService> CreateDesktopAdService();

// Advertisements that load after `loadSeconds` of frames and show through `presenter`, which
// may be null (showing then fails with a reason).
std::unique_ptr<AdService> CreateSimulatedAdService(std::shared_ptr<AdPresenter> presenter,
                                                    float loadSeconds = 0.5f);

}  // namespace engine
