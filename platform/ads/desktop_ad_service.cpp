// The desktop has no mobile advertising service. This one initialises so that the game runs its
// usual sequence, and answers every request with the reason it cannot be met, which the game
// writes to its developer log.
#include <memory>
#include <utility>

#include "platform/ads/ad_service.h"
#include "platform/ads/later.h"

namespace engine {

namespace {

constexpr const char* kNoService = "no advertising service on this platform";

class DesktopBanner final : public BannerView {
 public:
  ~DesktopBanner() override { *alive_ = false; }

  void LoadAd() override {
    ads_detail::RunLater(0, [this, alive = std::weak_ptr<bool>(alive_)] {
      const auto live = alive.lock();
      if (live && *live && OnBannerAdLoadFailed) OnBannerAdLoadFailed(kNoService);
    });
  }
  void Destroy() override {
    *alive_ = false;
    OnBannerAdLoaded = nullptr;
    OnBannerAdLoadFailed = nullptr;
  }

 private:
  // Shared with the queued answers, which fall silent once the banner is destroyed or gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class DesktopAdService final : public AdService {
 public:
  std::string_view name() const override { return "desktop"; }

  void Initialize(std::function<void()> onComplete) override {
    if (onComplete) ads_detail::RunLater(0, std::move(onComplete));
  }

  std::unique_ptr<BannerView> CreateBanner(const std::string& /*adUnitId*/, AdSize /*size*/,
                                           AdPosition /*position*/) override {
    return std::make_unique<DesktopBanner>();
  }

  void Load(AdFormat /*format*/, const std::string& /*adUnitId*/, LoadAnswer answer) override {
    if (!answer) return;
    ads_detail::RunLater(0, [answer = std::move(answer)] { answer(nullptr, kNoService); });
  }
};

}  // namespace

std::unique_ptr<AdService> CreateDesktopAdService() { return std::make_unique<DesktopAdService>(); }

}  // namespace engine
