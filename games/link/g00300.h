// One checkpoint button of the colour-link level select ("Prefabs/G00300"): its number, and a
// look that tells at a glance whether it can be played. Pressed while playable it hands itself
// to the catalogue's checkpoint handler.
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

class G00300 : public engine::Component {
 public:
  struct Paths {
    std::string text;  // the number
    std::string lock;  // shown while not playable (optional)
    std::string done;  // shown once solved (optional)
  };

  struct Colors {
    // [0] playable, [1] not playable; the lists ending in 2 are the night skin's (optional).
    std::vector<engine::Color> colors, textColors, colors2, textColors2;
  };

  G00300(Paths paths, Colors colors);
  ~G00300() override;
  std::string_view ClassName() const override { return "G00300"; }
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Init(int num, int idx, std::string key);
  void SetCheckpointStatus(bool isActivity);
  void SetNumber(int num);
  // Marks a checkpoint the player has solved.
  void SetSolved(bool solved);
  void UpdateUI();
  void OnClick();

  const std::string& Key() const { return key; }

  engine::Text* m_text = nullptr;
  engine::Image* m_image = nullptr;
  std::vector<engine::Color> m_colors;
  std::vector<engine::Color> m_textColors;
  std::vector<engine::Color> m_colors2;
  std::vector<engine::Color> m_textColors2;
  int number = 0;
  int index = 0;
  std::string key;
  bool activity = false;

 private:
  Paths m_paths;
  engine::Node* m_lock = nullptr;
  engine::Node* m_done = nullptr;
  bool m_solved = false;
  int m_click = 0;
  bool m_skinned = false;
};

// {"type": "G00300", "text": "...", "lock": "...", "done": "...", "colors": ["#rrggbb", "#rrggbb"],
//  "textColors": ["#rrggbb", "#rrggbb"], "colors2": [...], "textColors2": [...]}
void RegisterG00300Component();

}  // namespace trio
