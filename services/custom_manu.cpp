/*
 * Opens web pages whose addresses are read once, in Awake. The two public link methods pass Open a
 * pointer to the wanted settings field, and Open hands the text to OpenAddress, which does the
 * checks and the logging. Start registers the component in `cm`, so it can be found only after
 * Awake has read the settings.
 */
#include "services/custom_manu.h"

#include "platform/log/dev_log.h"
#include "platform/scene/runtime.h"
#include "platform/world.h"

namespace trio {

CustomManu* CustomManu::cm = nullptr;

CustomManu::~CustomManu() {
  // Only its own registration is cleared, so an older component that goes late leaves a newer one
  // in place.
  if (cm == this) cm = nullptr;
}

void CustomManu::Awake() {
  std::string error;
  engine::World* world = engine::World::TryGet();
  m_settings = LoadAdsSettings(world ? world->resources.get() : nullptr, error);
  if (!m_settings) engine::DevLog::Write("CustomManu: " + error + "; the links open nothing");
}

void CustomManu::Start() { cm = this; }

void CustomManu::OnDestroy() {
  if (cm == this) cm = nullptr;
}

void CustomManu::privacy() { Open(&AdsSettings::privacyUrl, "privacy-policy page"); }

void CustomManu::RateUs() { Open(&AdsSettings::storeUrl, "store page"); }

void CustomManu::Open(const std::string AdsSettings::*address, const char* what) {
  // Unread settings become an empty address, so the one test in OpenAddress covers both cases.
  OpenAddress(m_settings ? (*m_settings).*address : std::string(), "CustomManu", what);
}

bool OpenAddress(const std::string& url, const char* owner, const char* what) {
  if (url.empty()) {
    engine::DevLog::Write(std::string(owner) + ": no address of the " + what + " in the settings");
    return false;
  }
  engine::World* world = engine::World::TryGet();
  if (!world || !world->runtime) {
    engine::DevLog::Write(std::string(owner) + ": no frame loop to open " + url);
    return false;
  }
  return world->runtime->OpenURL(url);
}

}  // namespace trio
