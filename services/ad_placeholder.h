// The stand-in of a simulated advertisement: a dark full-screen cover with a card that says
// "Advertisement" and counts down, drawn above everything. It closes by itself when the count
// runs out (the advertisement counts as watched to the end) or when its close button is
// tapped, and tells the advertising service once. While it is up the back key goes nowhere, as
// a real full-screen advertisement keeps the key from the game.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ads/ad_service.h"
#include "ui/countdown_dialog.h"

namespace trio {

class AdPlaceholder : public CountdownDialog {
 public:
  static constexpr const char* kTemplate = "Prefabs/ad_placeholder";

  // Widgets by their paths below the placeholder's node; the ring may be left out.
  AdPlaceholder(std::string timerPath, std::string closePath, std::string ringPath, int seconds);
  std::string_view ClassName() const override { return "AdPlaceholder"; }

  // Stops the countdown; gone before it closed (the scene changed), it still reports the close.
  void OnDestroy() override;

  // Where the close goes; set by the presenter before the first frame.
  void SetClosed(engine::AdPresenter::Closed closed) { m_closed = std::move(closed); }

  using CountdownDialog::seconds;
  int count() const { return m_count; }

 private:
  // Goes, and tells the service once whether it was watched to the end.
  void End(bool watchedToEnd) override;

  engine::AdPresenter::Closed m_closed;
  // Down once the placeholder goes; the back-key guard watches it.
  std::shared_ptr<bool> m_up = std::make_shared<bool>(true);

  friend class AdPlaceholderPresenter;
};

// Presents placeholders from "Prefabs/ad_placeholder" in the running scene, above everything
// (under "panel_maxTop" when the scene has one).
std::shared_ptr<engine::AdPresenter> MakeAdPlaceholderPresenter();

// {"type": "AdPlaceholder", "timer": "card/ring/m_timer", "close": "btn_close",
//  "ring": "card/ring/fill", "seconds": 3}
void RegisterAdPlaceholderComponent();

}  // namespace trio
