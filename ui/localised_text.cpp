/*
 * Hands a new text id to each live localiser on a node, or, where there is none, looks the text up
 * and sets it on the widget directly.
 */
#include "ui/localised_text.h"

#include "core/language.h"
#include "core/language_component.h"
#include "platform/scene/node.h"
#include "platform/widgets/text.h"

namespace trio {

void ShowTextId(engine::Node* node, const std::string& id) {
  if (!node) return;
  bool localised = false;
  for (const auto& c : node->components()) {
    // A localiser already destroyed but still in the list does not count.
    if (auto* l = dynamic_cast<LanguageComponent*>(c.get()); l && !l->destroyed()) {
      l->SetText(id);
      localised = true;
    }
  }
  if (localised) return;
  if (auto* text = node->GetComponent<engine::Text>()) {
    text->SetTextId(id);
    text->SetText(Language::GetText(id));
  }
}

}  // namespace trio
