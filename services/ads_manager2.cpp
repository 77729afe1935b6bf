/*
 * Teardown and destructor both clear the static pointer, but only while it names this object, so a
 * later duplicate leaves the first registered.
 */
#include "services/ads_manager2.h"

#include <utility>

namespace trio {

AdsManager2* AdsManager2::Instance = nullptr;

AdsManager2::AdsManager2(std::string rateUsPanel) : rateUsPanel(std::move(rateUsPanel)) {}

AdsManager2::~AdsManager2() {
  if (Instance == this) Instance = nullptr;
}

void AdsManager2::Start() {
  if (!Instance) Instance = this;
}

void AdsManager2::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace trio
