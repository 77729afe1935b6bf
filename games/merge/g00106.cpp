/*
 * Runs a two-button offer in which either button leads to the same end: Answer calls the handler
 * set for that button, then closes the dialog. The m_answered flag is shared by both buttons, so
 * only the first press counts, whichever it is.
 */
#include "games/merge/g00106.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "ui/template_paths.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "ui/dialog_manager.h"
#include "ui/utils.h"

namespace trio {

G00106::G00106(Paths paths) : m_paths(std::move(paths)) {}

void G00106::Awake() {
  engine::Node& self = *node();
  Utils::BindButton(self, m_paths.btnAds, "G00106", [this] { OnClickADS(); });
  Utils::BindButton(self, m_paths.btnClose, "G00106", [this] { OnClickClose(); });
}

void G00106::OnClickADS() { Answer(OnClickAdsHandle); }

void G00106::OnClickClose() { Answer(OnClickCloseHandle); }

void G00106::Answer(const std::function<void()>& handle) {
  // A second press in the same frame would close the dialog below.
  if (m_answered) return;
  // Set before the handler runs, so a handler that triggers either button again returns at once.
  m_answered = true;
  // Held here: the opener's step may replace the handlers.
  const std::function<void()> run = handle;
  // A handler that was never set is skipped, and the dialog still closes.
  if (run) run();
  DialogManager::CloseDialogOf(node());
}

void RegisterG00106Component() {
  engine::ComponentRegistry::Register(
      "G00106",
      [](engine::Node&, const nlohmann::json& p, std::string& error) -> std::unique_ptr<engine::Component> {
        G00106::Paths paths;
        if (!ReadPaths(p, {{"ads", &paths.btnAds}, {"close", &paths.btnClose}}, error)) return nullptr;
        // An empty path counts as an error, so an offer without a way to answer or close it is not
        // made.
        if (paths.btnAds.empty() || paths.btnClose.empty()) {
          error = "G00106 needs the buttons \"ads\" and \"close\"";
          return nullptr;
        }
        return std::make_unique<G00106>(std::move(paths));
      });
}

}  // namespace trio
