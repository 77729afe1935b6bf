/*
 * Connects the widgets of the pause dialog to handlers that its opener sets. Awake looks up the
 * labels and binds the buttons; a press then goes through Leave, which lets only the first one
 * act, runs its handler directly or through VideoOffer, and closes the dialog. SetScore and
 * SetTitle need Awake to have run, since they do nothing while their label is null.
 */
#include "ui/pause.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "core/gm.h"
#include "core/language_component.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/widgets/text.h"
#include "ui/dialog_manager.h"
#include "ui/number_format.h"
#include "ui/utils.h"
#include "ui/video_offer.h"

namespace trio {

Pause::Pause(Paths paths) : m_paths(std::move(paths)) {}

void Pause::Awake() {
  engine::Node& self = *node();
  m_lb_title = Utils::FindWidget<engine::Text>(self, m_paths.title, "Pause", "title");
  m_lb_score = Utils::FindWidget<engine::Text>(self, m_paths.score, "Pause", "score label");
  m_lb_score_value = Utils::FindWidget<engine::Text>(self, m_paths.scoreValue, "Pause", "score");
  m_btn_home = Utils::BindButton(self, m_paths.home, "Pause", [this] { OnClickHome(); });
  m_btn_refresh = Utils::BindButton(self, m_paths.refresh, "Pause", [this] { OnClickRefresh(); });
  m_btn_continue = Utils::BindButton(self, m_paths.resume, "Pause", [this] { OnClickContinue(); });
}

void Pause::SetScore(int score) {
  if (m_lb_score_value) m_lb_score_value->SetText(FormatScore(score));
}

// Changes the label beside the score, not m_lb_title. The text goes through a LanguageComponent,
// which is added on first use when the label has none.
void Pause::SetTitle(const std::string& id) {
  if (!m_lb_score) return;
  engine::Node& label = *m_lb_score->node();
  auto* localised = label.GetComponent<LanguageComponent>();
  if (!localised) localised = label.AddComponent<LanguageComponent>(id);
  localised->SetText(id);
}

// Without an ad type, going home never takes the VideoOffer route.
void Pause::OnClickHome() { Leave(OnClickHomeHandle, nullptr); }

void Pause::OnClickRefresh() {
  const AdType type = AdType::Refresh;
  Leave(OnClickRefreshHandle, &type);
}

void Pause::OnClickContinue() {
  const AdType type = AdType::Continue;
  Leave(OnClickContinueHandle, &type);
}

void Pause::Leave(const std::function<void()>& step, const AdType* adType) {
  if (m_left) return;
  // Set before the step runs, so a second press, even one made while the step is running, cannot
  // start another.
  m_left = true;
  // Held here: the step may replace the handlers of this dialog.
  const std::function<void()> run = step;
  // On a roll of 50 percent a restart or continue hands its handler to VideoOffer. Otherwise the
  // handler runs here, and an empty one is skipped because calling an empty std::function throws.
  if (adType && GM::GetInstance().IsRandomStatus(kAdsChance))
    VideoOffer::Play(*adType, run, nullptr, kAdsAward);
  else if (run)
    run();
  // The pause itself closes, even when its step opened another dialog above it.
  DialogManager::CloseDialogOf(node());
}

void RegisterPauseComponent() {
  engine::ComponentRegistry::Register(
      "Pause",
      [](engine::Node&, const nlohmann::json& p, std::string& error) -> std::unique_ptr<engine::Component> {
        Pause::Paths paths;
        // The key "continue" is a C++ keyword, so its path is kept in resume.
        if (!engine::CheckMembers(p, {"title", "score", "scoreValue", "home", "refresh", "continue"},
                                  error) ||
            !engine::ReadMember(p, "title", paths.title, error) ||
            !engine::ReadMember(p, "score", paths.score, error) ||
            !engine::ReadMember(p, "scoreValue", paths.scoreValue, error) ||
            !engine::ReadMember(p, "home", paths.home, error) ||
            !engine::ReadMember(p, "refresh", paths.refresh, error) ||
            !engine::ReadMember(p, "continue", paths.resume, error))
          return nullptr;
        return std::make_unique<Pause>(std::move(paths));
      });
}

}  // namespace trio
