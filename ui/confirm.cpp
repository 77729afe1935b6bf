/*
 * Runs a shared confirmation dialog from widgets found by path. Awake looks them up and binds the
 * buttons, Start shows those that fit the type, and the setters fill in message, number and
 * callbacks. The accepting buttons and the refusing one all end in Answer, which lets one press
 * through, closes the dialog and then runs the matching callback. SetText and SetValue need Awake
 * to have run, as the labels are null until then.
 */
#include "ui/confirm.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "core/language.h"
#include "core/language_component.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/widgets/button.h"
#include "platform/widgets/text.h"
#include "ui/dialog_manager.h"
#include "ui/utils.h"

namespace trio {

Confirm::Confirm(Paths paths) : m_paths(std::move(paths)) {}

void Confirm::Awake() {
  engine::Node& self = *node();
  m_txt_content = Utils::FindWidget<engine::Text>(self, m_paths.content, "Confirm", "message text");
  m_txt_value = Utils::FindWidget<engine::Text>(self, m_paths.value, "Confirm", "value text");
  m_btn_ok = Utils::BindButton(self, m_paths.ok, "Confirm", [this] { OnClickOk(); });
  m_btn_confirm = Utils::BindButton(self, m_paths.confirm, "Confirm", [this] { OnClickOk(); });
  m_btn_vedio = Utils::BindButton(self, m_paths.vedio, "Confirm", [this] { OnClickOk(); });
  m_btn_cancel = Utils::BindButton(self, m_paths.cancel, "Confirm", [this] { OnClickCancel(); });
}

void Confirm::Start() { ShowButtons(); }

void Confirm::SetType(ConfirmType type) {
  m_type = type;
  if (started()) ShowButtons();  // before its start the type waits for it
}

void Confirm::ShowButtons() {
  // OK shows only the confirm button, VEDIO shows vedio and cancel, and both OkAndCancel and
  // VEDIO2 show ok and cancel.
  const bool ok = m_type == ConfirmType::OkAndCancel || m_type == ConfirmType::VEDIO2;
  const bool cancel = m_type != ConfirmType::OK;
  const bool confirm = m_type == ConfirmType::OK;
  const bool vedio = m_type == ConfirmType::VEDIO;
  for (auto [button, shown] : {std::pair{m_btn_ok, ok}, std::pair{m_btn_cancel, cancel},
                               std::pair{m_btn_confirm, confirm}, std::pair{m_btn_vedio, vedio}})
    if (button) button->SetActive(shown);
}

void Confirm::SetText(const std::string& txt, bool isID) {
  // Without a message label the text is dropped silently.
  if (!m_txt_content) return;
  engine::Node& label = *m_txt_content->node();
  auto* localised = label.GetComponent<LanguageComponent>();
  if (isID) {
    // A label that is already localised keeps its component and only gets the new id.
    if (!localised) localised = label.AddComponent<LanguageComponent>(txt);
    localised->SetText(txt);
    m_txt_content->SetText(Language::GetText(txt));  // already right before the label starts
  } else {
    // A plain text must not be replaced by the label's id on the next change of language.
    if (localised) label.RemoveComponent(localised);
    m_txt_content->SetText(txt);
  }
  // An empty font name leaves the label's font as it is.
  if (const std::string& font = Language::GetFont(); !font.empty()) m_txt_content->SetFont(font);
}

void Confirm::SetValue(int value) {
  if (m_txt_value)
    m_txt_value->SetText(std::to_string(value));
  else
    engine::DevLog::Write("Confirm: no value text to show " + std::to_string(value));
}

// Replaces both callbacks; either may be empty, and its button then just closes the dialog.
void Confirm::SetCallFunc(std::function<void()> okCallFunc, std::function<void()> cancelCallFunc) {
  m_onClickOkHandle = std::move(okCallFunc);
  m_onClickCancelHandle = std::move(cancelCallFunc);
}

void Confirm::OnClickOk() { Answer(m_onClickOkHandle); }

void Confirm::OnClickCancel() { Answer(m_onClickCancelHandle); }

// `step` is taken by value: the copy can still run if closing the dialog destroys this component
// and its handles. Nothing after CloseDialogOf may touch a member.
void Confirm::Answer(std::function<void()> step) {
  // A second press in the same frame would close the dialog below.
  if (m_answered) return;
  // Set before the close, so a press that arrives while the dialog is closing already stops at the
  // test above.
  m_answered = true;
  DialogManager::CloseDialogOf(node());
  if (step) step();
}

void RegisterConfirmComponent() {
  engine::ComponentRegistry::Register(
      "Confirm",
      [](engine::Node&, const nlohmann::json& p, std::string& error) -> std::unique_ptr<engine::Component> {
        Confirm::Paths paths;
        // The chain stops at the first member that fails, so `error` describes that one.
        if (!engine::CheckMembers(p, {"content", "value", "ok", "cancel", "confirm", "vedio"}, error) ||
            !engine::ReadMember(p, "content", paths.content, error) ||
            !engine::ReadMember(p, "value", paths.value, error) ||
            !engine::ReadMember(p, "ok", paths.ok, error) ||
            !engine::ReadMember(p, "cancel", paths.cancel, error) ||
            !engine::ReadMember(p, "confirm", paths.confirm, error) ||
            !engine::ReadMember(p, "vedio", paths.vedio, error))
          return nullptr;
        // Only the message path is required; the other paths may stay empty.
        if (paths.content.empty()) {
          error = "Confirm needs the message text in \"content\"";
          return nullptr;
        }
        return std::make_unique<Confirm>(std::move(paths));
      });
}

}  // namespace trio
