#include "ui/fit_text.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/language.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/widgets/text.h"

namespace trio {

FitText::~FitText() { Leave(); }

void FitText::Start() {
  m_text = node()->GetComponent<engine::Text>();
  if (!m_text) return;
  m_baseSize = m_text->fontSize();
  Language::GetInstance().AddEvent(this, &FitText::Fit);
  m_joined = true;
  Fit();
}

void FitText::OnDestroy() { Leave(); }

void FitText::Leave() {
  if (!m_joined) return;
  m_joined = false;
  if (Language::HasInstance()) Language::GetInstance().RemoveEvent(this, &FitText::Fit);
}

void FitText::Fit() {
  if (!m_text || m_baseSize <= 0) return;
  m_text->SetFontSize(m_baseSize);
  m_text->SetWrap(false);
  const float width = node()->Size().x;
  const float wanted = m_text->PreferredSize().x;
  // Nothing measured (no text rasteriser) or it fits already.
  if (wanted <= 0 || wanted <= width) return;
  // Text width grows with the size, but not in proportion: glyphs are drawn at whole pixel
  // sizes. So from the ratio down in half steps until the line fits.
  for (float size = std::floor(m_baseSize * width / wanted * 10.0f) / 10.0f - 0.1f; size >= m_minSize;
       size -= 0.5f) {
    m_text->SetFontSize(size);
    if (m_text->PreferredSize().x <= width) return;
  }
  m_text->SetFontSize(m_baseSize);
  m_text->SetWrap(true);
}

void RegisterFitTextComponent() {
  engine::ComponentRegistry::Register(
      "FitText",
      [](engine::Node&, const nlohmann::json& p, std::string& error) -> std::unique_ptr<engine::Component> {
        float minSize = 12;
        if (!engine::CheckMembers(p, {"minSize"}, error) || !engine::ReadMember(p, "minSize", minSize, error))
          return nullptr;
        if (!(minSize > 0)) {
          error = "\"minSize\" must be greater than 0";
          return nullptr;
        }
        return std::make_unique<FitText>(minSize);
      });
}

}  // namespace trio
