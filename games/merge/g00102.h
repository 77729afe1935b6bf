// The result panel of game 1 ("Prefabs/G00102"): score and best score, a continue for a
// doubling diamond price or through the advertisement button, a new game, the way home and a
// share with a once-a-day reward.
#pragma once

#include <memory>
#include <string>

#include "platform/scene/component.h"
#include "platform/tween/tween_ref.h"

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
  ~G00102() override;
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

  // The diamond price as the purchase compares it with the balance.
  int NeedGEM() const;

 private:
  // Leaves once: the circle's animations stop and the panel closes through the dialog stack.
  void Close();
  // Five new numbers in the queue of the number-merge model, the game saved again.
  static void Continue();

  Paths m_paths;
  bool m_left = false;
  engine::SequenceRef m_circle;
  // Advertisement answers hold it weakly: expired once the panel is gone.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// {"type": "G00102", "score": ..., "record": ..., "needGEM": ..., "circle": ..., "tips": ...,
//  "diamond": ..., "ads": ..., "home": ..., "again": ..., "share": ...}: widget paths.
void RegisterG00102Component();

}  // namespace trio
