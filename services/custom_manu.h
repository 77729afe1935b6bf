// The links of the settings menu: the privacy policy and the game's store page, both addresses
// from the advertising settings. The buttons that call them are bound to the registered one.
#pragma once

#include <optional>
#include <string>

#include "services/ads_settings.h"
#include "platform/scene/component.h"

namespace trio {

class CustomManu : public engine::Component {
 public:
  ~CustomManu() override;
  std::string_view ClassName() const override { return "CustomManu"; }

  // Null until the component has started, and after it is gone.
  static CustomManu* cm;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Opens the privacy-policy page.
  void privacy();
  // Opens the game's page in the store.
  void RateUs();

 private:
  void Open(const std::string AdsSettings::*address, const char* what);

  std::optional<AdsSettings> m_settings;
};

// Opens `url` through the frame loop's window; false (with a log line naming `what`) when the
// address is empty or there is nothing to open it with.
bool OpenAddress(const std::string& url, const char* owner, const char* what);

}  // namespace trio
