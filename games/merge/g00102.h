// The result panel of game 1 ("Prefabs/G00102"): score and best score, a continue for a
// doubling diamond price or through the advertisement button, a new game, the way home and a
// share with a once-a-day reward.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace trio {

class G00102 : public engine::Component {
 public:
  struct Paths {
    std::string score, record, needGEM, circle, tips, btnDiamond, btnAds, btnHome, btnAgain, btnShare;
  };

  explicit G00102(Paths paths);
  std::string_view ClassName() const override { return "G00102"; }
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Load(int score, int maxScore);
  void OnClickDiamond();
  void OnClickAds();
  void OnClickHome();
  void OnClickAgain();
  void OnClickShare();

  engine::Text* m_txt_score_value = nullptr;
  engine::Text* m_txt_record_value = nullptr;
  engine::Text* m_txt_needGEM = nullptr;
  engine::Image* m_img_circle = nullptr;
  engine::Text* m_txt_tips = nullptr;
  double m_needGEM = 100;
  int gameID = 1;

 private:
  Paths m_paths;
};

}  // namespace trio
