// One level card of the colour-link level select ("Prefabs/G00305"): up to five stars for its
// difficulty, its name, a bar and a "solved/total" label for the player's progress, and a
// locked look. Pressed while unlocked it hands itself to the catalogue's level handler; a
// locked one says so in a toast.
#pragma once

#include <array>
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

class G00305 : public engine::Component {
 public:
  static constexpr int STAR_WIDTH = 35;
  static constexpr int kStars = 5;

  struct Paths {
    std::string stars;     // holder of "img_star_1" .. "img_star_5"
    std::string bg;        // the card background
    std::string progress;  // filled image
    std::string desc;      // the level's name
    std::string label;     // "solved/total"
    std::string lock;      // shown while locked (optional)
  };

  // `colors`: [0] unlocked background, [1] locked background; `colors2` the same in the night skin
  // (may be empty).
  G00305(Paths paths, std::vector<engine::Color> colors, std::vector<engine::Color> colors2 = {});
  ~G00305() override;
  std::string_view ClassName() const override { return "G00305"; }
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Init(int id, int lv, int num, int maxnum, const std::string& desc);
  void SetImgStar(int star);
  void SetLabel(int num);
  // The bar filled to `amount` (0 to 1).
  void SetProgress(float amount);
  void SetIsUnLock(bool isUnlock);
  void OnClick();

  int Id() const { return m_id; }
  bool IsActivity() const { return m_isActivity; }

  engine::Node* Img_Star = nullptr;
  engine::Image* Img_bg = nullptr;
  engine::Image* Progress = nullptr;
  engine::Text* Desc = nullptr;
  engine::Text* Label = nullptr;
  std::vector<engine::Color> colors;
  std::vector<engine::Color> colors2;
  int m_id = 0;
  int m_fullNum = 0;
  bool m_isActivity = true;

 private:
  // The description reaches from its template's left edge to just before the shown stars.
  void WidenDescToStars(int star);
  Paths m_paths;
  engine::Node* m_lock = nullptr;
  std::array<engine::Node*, kStars> m_stars{};
  // The template's edges of the description, read once.
  bool m_descEdgesRead = false;
  float m_descLeft = 0;
  float m_descRight = 0;
  int m_click = 0;
  bool m_skinned = false;
  // The background for the skin in use.
  void Recolour();
};

// {"type": "G00305", "stars": ..., "bg": ..., "progress": ..., "desc": ..., "label": ...,
//  "lock": ..., "colors": ["#rrggbb", "#rrggbb"], "colors2": [...]}: widget paths below the card.
void RegisterG00305Component();

}  // namespace trio
