// The result panel of the colour-link puzzle ("Prefabs/G00303"), shown when a checkpoint is
// solved: the diamond award, paid with the experience only the first time the checkpoint is
// solved, and three ways on: the next checkpoint, the next one after a video that pays again,
// and the main page.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "core/config_records.h"
#include "games/link/link_result_panel.h"
#include "platform/scene/component.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace trio {

class G00303 : public engine::Component, public LinkResultPanel {
 public:
  static constexpr int kExpPerColor = 10;
  static constexpr int kAdsAward = 5;
  // Every this many checkpoints the next one comes after an interstitial.
  static constexpr int kFinishEvery = 5;

  struct Paths {
    std::string coin;    // the award text
    std::string exp;     // the experience text (optional)
    std::string stage;   // the solved checkpoint's number (optional)
    std::string repeat;  // shown instead of the award on a checkpoint solved before (optional)
    std::string bonus;   // the video's diamonds on the again button (optional)
    std::string btnNext, btnAgain, btnHome;
  };

  explicit G00303(Paths paths);
  ~G00303() override;
  std::string_view ClassName() const override { return "G00303"; }
  void Awake() override;
  void Start() override;

  void Load(int score, int next, int lv, int award, int exp) override;
  void IsShowAward(bool isShow) override;
  void Settle() override;
  // Load and IsShowAward for `checkPoint`, the award shown when it has not been solved before;
  // to be called before its solve is recorded.
  void LoadCheckPoint(const TG00301& checkPoint);
  // `id` lies beyond the highest checkpoint solved so far.
  static bool IsFirstSolve(int id);

  void OnClickNext();
  void OnClickAgain();
  void OnClickHome();

  int gameID = 3;
  int m_level = 1;
  int m_next = 0;
  int m_lv = 0;
  int m_award = 0;
  int m_exp = 0;
  bool isShowAward = false;
  engine::Text* m_txt_coin = nullptr;

 private:
  // Leaves once, through the dialog stack.
  void Close();

  Paths m_paths;
  engine::Node* m_panel_award = nullptr;
  engine::Text* m_txt_exp = nullptr;
  engine::Text* m_txt_stage = nullptr;
  engine::Node* m_repeat = nullptr;
  bool m_left = false;
  bool m_settled = false;
  // Advertisement answers hold it weakly: expired once the panel is gone.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// {"type": "G00303", "coin": ..., "exp": ..., "stage": ..., "repeat": ..., "bonus": ..., "next": ...,
//  "again": ..., "home": ...}
// The award block is the panel's child "panel_award".
void RegisterG00303Component();

}  // namespace trio
