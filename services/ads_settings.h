// The deployment settings of the advertising: the five ad unit ids, the privacy-policy, store
// and rating addresses, and whether the desktop simulates loaded advertisements. They live in
// "Settings/ads" (assets/Settings/ads.json), one JSON object:
//   {"bannerId": "...", "intId": "...", "inthighId": "...", "rewardedId": "...",
//    "rewardedIdHigh": "...", "privacyUrl": "https://...", "storeUrl": "https://...",
//    "rateUrl": "https://...", "simulate": false}
// Every member is required: a deployment that forgot one should say so, not run half set up.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ads/ad_service.h"

namespace engine {
class Resources;
}

namespace trio {

struct AdsSettings {
  static constexpr const char* kResource = "Settings/ads";

  std::string bannerId, intId, inthighId, rewardedId, rewardedIdHigh;
  std::string privacyUrl, storeUrl, rateUrl;
  bool simulate = false;
};

// The settings of the world's assets; nullopt with `error` naming the resource and the reason
// when they are missing or malformed.
std::optional<AdsSettings> LoadAdsSettings(const engine::Resources* resources, std::string& error);
// The same from the JSON text itself.
std::optional<AdsSettings> ParseAdsSettings(const std::string& text, std::string& error);

// The advertising service for a world on these assets: the desktop's own, or the simulated one
// (its placeholders presented by the game) when the settings ask for it.
std::unique_ptr<engine::AdService> MakeAdService(const engine::Resources* resources);

}  // namespace trio
