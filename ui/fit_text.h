// Keeps a short label inside its box in every language: a text wider than its widget is set
// smaller, down to a floor; a text that would need a smaller size still is wrapped onto two
// lines at its own size instead. It fits again whenever the language changes.
#pragma once

#include "platform/scene/component.h"

namespace engine {
class Text;
}

namespace trio {

class FitText : public engine::Component {
 public:
  explicit FitText(float minSize) : m_minSize(minSize) {}
  ~FitText() override;
  std::string_view ClassName() const override { return "FitText"; }

  // Comes after the text's localiser in the template, so it fits the text just shown.
  void Start() override;
  void OnDestroy() override;

  void Fit();
  float minSize() const { return m_minSize; }

 private:
  void Leave();

  engine::Text* m_text = nullptr;
  float m_minSize;
  float m_baseSize = 0;
  bool m_joined = false;
};

// {"type": "FitText", "minSize": 13}
void RegisterFitTextComponent();

}  // namespace trio
