// One row of the achievement page: the current stage of one achievement type, with the stage's
// icon, title and description, the progress toward its target, its diamonds, and the button
// whose colour and label follow the record (running, reached, finished). Pressing it on a
// reached stage pays the stage's diamonds, offers a video that pays them again and moves the
// row on to the next stage.
#pragma once

#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/scene/component.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace trio {

class AchiveItem : public engine::Component {
 public:
  // Entries of the button colour lists.
  static constexpr size_t kColorRunning = 0;
  static constexpr size_t kColorReached = 1;
  static constexpr size_t kColorFinished = 2;

  struct Settings {
    int type = 0;                        // the achievement type of the row, 1 to 6
    std::vector<std::string> sprites;    // stage pictures, first stage first
    std::vector<engine::Color> colors;   // button colours of skin 1, see the kColor entries
    std::vector<engine::Color> colors2;  // the same for skin 2
  };

  explicit AchiveItem(Settings settings);
  std::string_view ClassName() const override { return "AchiveItem"; }

  // Finds the row's widgets by name and binds the button.
  void Awake() override;
  // Each time the row is shown it shows its record.
  void OnEnable() override;

  // Shows the record of `type` on its current stage.
  void BindDataToUI();
  // The claim of a reached stage; a toast for a running or finished one.
  void OnClickButton();

  engine::Image* img_progress = nullptr;
  engine::Text* txt_src = nullptr;
  engine::Text* txt_dst = nullptr;
  engine::Node* txt_title = nullptr;
  engine::Node* txt_desc = nullptr;
  engine::Text* txt_finish = nullptr;
  engine::Text* txt_awards = nullptr;
  engine::Node* m_btn_txt = nullptr;
  engine::Node* btn_get = nullptr;
  engine::Image* img_icon = nullptr;
  int type = 0;
  std::vector<std::string> sprites;
  std::vector<engine::Color> m_btnColors;
  std::vector<engine::Color> m_btnColors2;

 private:
  void ShowButton(int status);
};

// {"type": "AchiveItem", "achiveType": 2, "sprites": ["images/achive_stage1", ...],
//  "btnColors": [running, reached, finished], "btnColors2": [the same for skin 2]}
// The widgets are found below the row by name: img_icon, txt_title, txt_desc, img_progress,
// txt_src, txt_awards, btn_get and its label m_btn_txt (txt_dst and txt_finish if present).
void RegisterAchiveItemComponent();

}  // namespace trio
