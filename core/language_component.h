// Sits on a text widget and shows the text of its id in the current language, with the
// language's font and line spacing; it redraws whenever the language changes.
#pragma once

#include <memory>
#include <string>

#include "platform/scene/component.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace trio {

class LanguageComponent : public engine::Component {
 public:
  static constexpr const char* kDefaultId = "TXT_NO_10001";
  static constexpr float kDefaultLineSpacing = 0.5f;

  // `id` empty: the text widget's own text id, else kDefaultId.
  explicit LanguageComponent(std::string id = {}, std::string suffix = {}, float linespaceRu = 0,
                             float linespaceDefault = kDefaultLineSpacing, float linespaceEn = 0);
  std::string_view ClassName() const override { return "LanguageComponent"; }

  // Takes the text widget, redraws and follows the language from now on.
  void Start() override;
  void OnDestroy() override;

  // Shows text `id` from now on.
  void SetText(std::string id);

  const std::string& id() const { return m_id; }
  const std::string& suffix() const { return m_suffix; }

  // Made for a text widget of a template that names a text id but no localisation of its own:
  // it keeps the widget's line spacing, and stands aside when the node has a LanguageComponent
  // set up in the template.
  static std::unique_ptr<LanguageComponent> ForTemplateText();

 private:
  // Redraw.
  void Set();

  engine::Text* m_text = nullptr;
  std::string m_id;
  std::string m_suffix;
  float m_linespace_ru;
  float m_linespace_en;  // kept for templates that set it; no language uses it
  float m_linespace_default;
  bool m_joined = false;
  bool m_implicit = false;
};

// Lets templates place it on a text:
//   {"type": "LanguageComponent", "id": "TXT_NO_50037", "suffix": ":",
//    "linespace_ru": 0.9, "linespace_default": 1.0}
// Every member is optional.
void RegisterLanguageComponent();

// Wraps the registered "Text" factory so that a text with a "textId" and no LanguageComponent
// of its own is localised too. Call after the engine's components are registered (again after
// each time they are registered anew).
void RegisterLocalisedTemplateTexts();

}  // namespace trio
