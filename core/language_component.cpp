/*
 * Keeps a text widget showing the text of one id in the current language, plus a suffix. The
 * factory checks a template's JSON and builds the component; Start then finds the widget, settles
 * the id, draws once and joins Language's change event, so a later change of language runs Set
 * again. Texts with an id but no localisation get an implicit component from the wrapped "Text"
 * factory, which withdraws in Start if the node also has an explicit one.
 */
#include "core/language_component.h"

#include <nlohmann/json.hpp>

#include "core/language.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/widgets/text.h"

namespace trio {

namespace {

std::unique_ptr<engine::Component> MakeLanguageComponent(engine::Node&, const nlohmann::json& params,
                                                         std::string& error) {
  std::string id, suffix;
  float ru = 0, en = 0, fallback = LanguageComponent::kDefaultLineSpacing;
  if (!engine::CheckMembers(params, {"id", "suffix", "linespace_ru", "linespace_en", "linespace_default"},
                            error) ||
      !engine::ReadMember(params, "id", id, error) || !engine::ReadMember(params, "suffix", suffix, error) ||
      !engine::ReadMember(params, "linespace_ru", ru, error) ||
      !engine::ReadMember(params, "linespace_en", en, error) ||
      !engine::ReadMember(params, "linespace_default", fallback, error))
    return nullptr;
  // An absent id stays empty, which tells Start to use the widget's own; only an id written out as
  // empty is refused.
  if (params.contains("id") && id.empty()) {
    error = "LanguageComponent: \"id\" must not be empty";
    return nullptr;
  }
  for (float spacing : {ru, en, fallback}) {
    if (spacing < 0) {
      error = "LanguageComponent: line spacings must not be negative";
      return nullptr;
    }
  }
  // The default spacing goes before the English one here; all three are floats, so a swap would
  // compile unnoticed.
  return std::make_unique<LanguageComponent>(std::move(id), std::move(suffix), ru, fallback, en);
}

}  // namespace

LanguageComponent::LanguageComponent(std::string id, std::string suffix, float linespaceRu,
                                     float linespaceDefault, float linespaceEn)
    : m_id(std::move(id)),
      m_suffix(std::move(suffix)),
      m_linespace_ru(linespaceRu),
      m_linespace_en(linespaceEn),
      m_linespace_default(linespaceDefault) {}

std::unique_ptr<LanguageComponent> LanguageComponent::ForTemplateText() {
  // With the Russian and default spacings both zero, Set leaves the widget's line spacing alone.
  auto component = std::make_unique<LanguageComponent>(std::string{}, std::string{}, 0.0f, 0.0f);
  component->m_implicit = true;
  return component;
}

void LanguageComponent::Start() {
  // A LanguageComponent listed after the text may not exist yet when the wrapper attaches this
  // one, so the check waits until Start. Returning here leaves m_text null and m_joined false,
  // which makes Set and OnDestroy do nothing.
  if (m_implicit) {
    for (const auto& other : node()->components()) {
      auto* localised = dynamic_cast<LanguageComponent*>(other.get());
      if (localised && localised != this && !localised->m_implicit && !localised->destroyed()) return;
    }
  }
  m_text = node()->GetComponent<engine::Text>();
  if (!m_text) engine::DevLog::Write("LanguageComponent: no text widget on \"" + node()->Path() + "\"");
  // The component's own id wins, then the widget's, then kDefaultId; the result is written back so
  // that both hold the same id.
  if (m_id.empty()) m_id = m_text && !m_text->textId().empty() ? m_text->textId() : kDefaultId;
  if (m_text) m_text->SetTextId(m_id);
  Set();
  Language::GetInstance().AddEvent(this, &LanguageComponent::Set);
  m_joined = true;
}

void LanguageComponent::OnDestroy() {
  if (!m_joined) return;
  m_joined = false;
  // A world torn down with its services may already have dropped the instance.
  if (Language::HasInstance()) Language::GetInstance().RemoveEvent(this, &LanguageComponent::Set);
}

// Before Start there is no widget, so only the id is kept, and Start draws it.
void LanguageComponent::SetText(std::string id) {
  m_id = std::move(id);
  if (m_text) m_text->SetTextId(m_id);
  Set();
}

void LanguageComponent::Set() {
  if (!m_text) return;
  m_text->SetText(Language::GetText(m_id) + m_suffix);
  // Without the font resource the widget keeps the font its template gave it.
  if (const std::string& font = Language::GetFont(); !font.empty()) m_text->SetFont(font);
  // With linespace_ru 0.9 and linespace_default 1.0, Russian gets 0.9 and other languages 1.0;
  // zero means no change.
  const float spacing =
      Language::StoredLanguage() == Language::kRussian ? m_linespace_ru : m_linespace_default;
  if (spacing != 0) m_text->SetLineSpacing(spacing);
}

void RegisterLanguageComponent() {
  engine::ComponentRegistry::Register("LanguageComponent", MakeLanguageComponent);
}

void RegisterLocalisedTemplateTexts() {
  const engine::ComponentFactory* registered = engine::ComponentRegistry::Find("Text");
  if (!registered) return;
  // The wrapper keeps its own copy, so it does not depend on this pointer once "Text" is
  // registered anew.
  engine::ComponentFactory text = *registered;
  engine::ComponentRegistry::Register(
      "Text",
      [text](engine::Node& node, const nlohmann::json& params,
             std::string& error) -> std::unique_ptr<engine::Component> {
        std::unique_ptr<engine::Component> made = text(node, params, error);
        auto* widget = dynamic_cast<engine::Text*>(made.get());
        // A LanguageComponent listed before the text, or one added by an earlier wrapping,
        // already does the job.
        if (widget && !widget->textId().empty() && !node.GetComponent<LanguageComponent>())
          node.Attach(LanguageComponent::ForTemplateText(), /*awakeNow=*/false);
        return made;
      });
}

}  // namespace trio
