/*
 * Turns the JSON text of the advertising settings into a filled struct or a one-line reason, and
 * picks the advertising service by the result. MakeAdService goes through LoadAdsSettings, which
 * gets the text from the resources and hands it to ParseAdsSettings. A failure travels back as an
 * empty optional with its reason in `error`. No state is kept here, so each call loads and parses
 * again.
 */
#include "services/ads_settings.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "services/ad_placeholder.h"
#include "platform/resources/resources.h"

namespace trio {

namespace {

struct TextMember {
  const char* key;
  std::string AdsSettings::*field;
};

// One row for each text member. Both the unknown-name check and the reading loop run over this
// table, so a new text setting needs a field in AdsSettings and a row here, and is then required.
constexpr TextMember kTexts[] = {
    {"bannerId", &AdsSettings::bannerId},
    {"intId", &AdsSettings::intId},
    {"inthighId", &AdsSettings::inthighId},
    {"rewardedId", &AdsSettings::rewardedId},
    {"rewardedIdHigh", &AdsSettings::rewardedIdHigh},
    {"privacyUrl", &AdsSettings::privacyUrl},
    {"storeUrl", &AdsSettings::storeUrl},
    {"rateUrl", &AdsSettings::rateUrl},
};
constexpr const char* kSimulate = "simulate";

}  // namespace

// The first problem found ends the parse, and `error` is written only then; a partly filled struct
// is never returned.
std::optional<AdsSettings> ParseAdsSettings(const std::string& text, std::string& error) {
  // With exceptions off, malformed text gives a discarded value instead of a throw, so that has to
  // be tested before anything else.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    error = "not valid JSON";
    return std::nullopt;
  }
  if (!json.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  // Unknown names are refused before any member is read, so a misspelt "banerId" is reported by
  // that name rather than as a missing "bannerId".
  for (const auto& [key, value] : json.items()) {
    bool known = key == kSimulate;
    for (const TextMember& m : kTexts) known = known || key == m.key;
    if (!known) {
      error = "unknown member \"" + key + "\"";
      return std::nullopt;
    }
  }
  AdsSettings settings;
  for (const TextMember& m : kTexts) {
    const auto it = json.find(m.key);
    if (it == json.end()) {
      error = std::string("missing \"") + m.key + "\"";
      return std::nullopt;
    }
    // The type test has to come first: get_ref throws on a value that is not a string, and ||
    // skips it in that case.
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
      error = std::string("\"") + m.key + "\" must be a text that is not empty";
      return std::nullopt;
    }
    settings.*m.field = it->get<std::string>();
  }
  const auto simulate = json.find(kSimulate);
  if (simulate == json.end()) {
    error = std::string("missing \"") + kSimulate + "\"";
    return std::nullopt;
  }
  // There is no conversion: 0, 1 and "true" are all refused.
  if (!simulate->is_boolean()) {
    error = std::string("\"") + kSimulate + "\" must be true or false";
    return std::nullopt;
  }
  settings.simulate = simulate->get<bool>();
  return settings;
}

std::optional<AdsSettings> LoadAdsSettings(const engine::Resources* resources, std::string& error) {
  if (!resources) {
    error = std::string(AdsSettings::kResource) + ": no assets to read from";
    return std::nullopt;
  }
  std::string reason;
  const std::optional<std::string> text = resources->LoadText(AdsSettings::kResource, reason);
  std::optional<AdsSettings> settings;
  // Both steps share `reason`, and the resource name is put in front only here, so the parser need
  // not know where its text came from.
  if (text) settings = ParseAdsSettings(*text, reason);
  if (!settings) error = std::string(AdsSettings::kResource) + ": " + reason;
  return settings;
}

std::unique_ptr<engine::AdService> MakeAdService(const engine::Resources* resources) {
  std::string error;
  const std::optional<AdsSettings> settings = LoadAdsSettings(resources, error);
  // Broken settings are reported by the component that would use them; the service stays the
  // harmless desktop one.
  if (settings && settings->simulate) return engine::CreateSimulatedAdService(MakeAdPlaceholderPresenter());
  return engine::CreateDesktopAdService();
}

}  // namespace trio
