// The rate-us prompt's buttons: "rate" follows the rating link (AdsScripts::RateUs, which
// remembers that the player rated) and closes the prompt; "later" only closes it, so the prompt
// may come again.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace trio {

class RateUsPanel : public engine::Component {
 public:
  RateUsPanel(std::string ratePath, std::string laterPath);
  std::string_view ClassName() const override { return "RateUsPanel"; }
  void Awake() override;

  void OnClickRate();
  void OnClickLater();

 private:
  std::string m_ratePath;
  std::string m_laterPath;
};

}  // namespace trio
