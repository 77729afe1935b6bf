/*
 * Connects the two buttons of the prompt, found by the paths given at construction, to handlers
 * that both end by closing the dialog.
 */
#include "services/rate_us_panel.h"

#include <utility>

#include "services/ads_scripts.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "ui/dialog_manager.h"
#include "ui/utils.h"

namespace trio {

RateUsPanel::RateUsPanel(std::string ratePath, std::string laterPath)
    : m_ratePath(std::move(ratePath)), m_laterPath(std::move(laterPath)) {}

void RateUsPanel::Awake() {
  // The lambdas hold a bare `this`, so the bindings must not be used after the panel is gone.
  Utils::BindButton(*node(), m_ratePath, ClassName(), [this] { OnClickRate(); });
  Utils::BindButton(*node(), m_laterPath, ClassName(), [this] { OnClickLater(); });
}

void RateUsPanel::OnClickRate() {
  // A missing AdsScripts costs only the link: the prompt is closed either way.
  if (AdsScripts::instance)
    AdsScripts::instance->RateUs();
  else
    engine::DevLog::Write("RateUsPanel: no AdsScripts in the scene to follow the rating link");
  DialogManager::CloseDialogOf(node());
}

void RateUsPanel::OnClickLater() { DialogManager::CloseDialogOf(node()); }

}  // namespace trio
