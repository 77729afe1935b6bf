// The pause dialog of the play screens: the score so far and three ways on (home, a new game,
// back to the game). Each button runs its step and closes the dialog.
#pragma once

#include <functional>
#include <string>

#include "platform/scene/component.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace trio {

enum class AdType;

class Pause : public engine::Component {
 public:
  // Chance in percent that a restart or a continue is routed through the reward-ad manager.
  static constexpr int kAdsChance = 50;
  // Award value of those two purposes (they show no video).
  static constexpr int kAdsAward = 5;

  // Widget paths below the dialog's node.
  struct Paths {
    std::string title, score, scoreValue, home, refresh, resume;
  };

  explicit Pause(Paths paths);
  std::string_view ClassName() const override { return "Pause"; }

  // Finds the widgets and binds the three buttons.
  void Awake() override;

  // "{0}" below 1000, grouped by thousands from 1000 on.
  void SetScore(int score);
  // The text id of the label beside the score.
  void SetTitle(const std::string& id);

  void OnClickHome();
  void OnClickRefresh();
  void OnClickContinue();

  std::function<void()> OnClickHomeHandle;
  std::function<void()> OnClickRefreshHandle;
  std::function<void()> OnClickContinueHandle;

  engine::Text* m_lb_title = nullptr;
  engine::Text* m_lb_score = nullptr;
  engine::Text* m_lb_score_value = nullptr;
  engine::Node* m_btn_home = nullptr;
  engine::Node* m_btn_refresh = nullptr;
  engine::Node* m_btn_continue = nullptr;

 private:
  // Runs `step` (by a coin toss through the reward-ad manager as the success step of
  // `adType`, when given), then closes the dialog; later presses do nothing.
  void Leave(const std::function<void()>& step, const AdType* adType);

  Paths m_paths;
  bool m_left = false;
};

// {"type": "Pause", "title": "panel/m_lb_title", "score": "panel/box/m_lb_score",
//  "scoreValue": "panel/box/m_lb_score_value", "home": "panel/m_btn_home",
//  "refresh": "panel/m_btn_refresh", "continue": "panel/m_btn_continue"}
void RegisterPauseComponent();

}  // namespace trio
