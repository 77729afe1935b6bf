// A registration point: the first AdsManager2 that starts becomes the instance and holds the
// template of the rate-us prompt for whoever wants to show it. It does nothing else.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace trio {

class AdsManager2 : public engine::Component {
 public:
  explicit AdsManager2(std::string rateUsPanel);
  ~AdsManager2() override;
  std::string_view ClassName() const override { return "AdsManager2"; }

  // Null until one has started; a later one leaves the first in place.
  static AdsManager2* Instance;

  void Start() override;
  void OnDestroy() override;

  std::string rateUsPanel;
};

}  // namespace trio
