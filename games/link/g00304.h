// A background cell of the colour-link board ("Prefabs/G00304"): a soft tint of the colour of the
// path over it, shown once the finger is lifted; skin 2 has a list of its own.
#pragma once

#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/scene/component.h"

namespace engine {
class Image;
}

namespace trio {

class G00304 : public engine::Component {
 public:
  struct Params {
    std::vector<engine::Color> colors;   // by colour number, 0 = none
    std::vector<engine::Color> colors2;  // the same while the player's skin is 2
    std::string block = "img_block";
  };

  explicit G00304(Params params);
  std::string_view ClassName() const override { return "G00304"; }
  void Awake() override;

  void Init(int idx, int color);
  void SetColor(int color);
  // The colour list of the skin in use.
  const std::vector<engine::Color>& CurrentColors() const;

  engine::Image* img_block = nullptr;
  std::vector<engine::Color> colors;
  std::vector<engine::Color> colors2;
  int index = 0;
  int row = 0;
  int col = 0;
  int color = 0;
  float width = 0;
  float height = 0;

 private:
  Params m_params;
};

// {"type": "G00304", "colors": [...], "colors2": [...]}; "block" is optional.
void RegisterG00304Component();

}  // namespace trio
