// The idle offer of game 1 ("Prefabs/G00106"): an advertisement button and a close button, each
// calling back its opener and closing the offer.
#pragma once

#include <functional>
#include <string>

#include "platform/scene/component.h"

namespace trio {

class G00106 : public engine::Component {
 public:
  struct Paths {
    std::string btnAds, btnClose;
  };

  explicit G00106(Paths paths);
  std::string_view ClassName() const override { return "G00106"; }
  void Awake() override;

  void OnClickADS();
  void OnClickClose();

  std::function<void()> OnClickAdsHandle;
  std::function<void()> OnClickCloseHandle;

 private:
  // Calls `handle` once and closes the offer.
  void Answer(const std::function<void()>& handle);

  Paths m_paths;
  bool m_answered = false;
};

// {"type": "G00106", "ads": "panel/btn_ads", "close": "panel/btn_close"}
void RegisterG00106Component();

}  // namespace trio
