// Sits on a skinned widget and gives it the look of the skin in use: the colour of its text, the
// colour of its image and the picture of its image, each from a list indexed by skin (skin 1
// first). It applies the skin when the widget is made and again every time the skin changes.
#pragma once

#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/scene/component.h"

namespace trio {

class SkinComponent : public engine::Component {
 public:
  struct Settings {
    bool isFont = false;    // recolour the widget's text
    bool isColor = false;   // recolour the widget's image
    bool isSprite = false;  // swap the widget's picture
    std::vector<engine::Color> colors;
    std::vector<std::string> sprites;
  };

  explicit SkinComponent(Settings settings);
  ~SkinComponent() override;
  std::string_view ClassName() const override { return "SkinComponent"; }

  // Applies the skin in use and follows every later change.
  void Awake() override;
  void OnDestroy() override;

  // Applies the skin in use now.
  void Transiform();

  bool m_isFont;
  bool m_isColor;
  bool m_isSprite;
  std::vector<engine::Color> m_colors;
  std::vector<std::string> m_sprites;

 private:
  void Leave();
  bool m_joined = false;
};

// {"type": "SkinComponent", "m_isFont": false, "m_isColor": true, "m_isSprite": false,
//  "m_colors": ["#FFFFFF", "#1C2450"], "m_sprites": ["images/bg_main", "images/bg_main_night"]}
// Every member is optional.
void RegisterSkinComponent();

}  // namespace trio
