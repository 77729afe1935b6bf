// The result panel of the column-drop game ("Prefabs/G00203"): score and best score, a new
// game, a continue through the advertisement button, the way home and a share whose first
// answer pays diamonds. While it shows, a pulsing circle walks over three of its buttons and a
// tip line says what each one does.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/scene/component.h"
#include "platform/tween/tween_ref.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace trio {

class LanguageComponent;

class G00203 : public engine::Component {
 public:
  static constexpr int kTipCount = 3;
  // Seconds each tip stays before the circle moves on.
  static constexpr float kTipSeconds = 4.0f;

  struct Paths {
    std::string score, record, circle, tips, btnAgain, btnAds, btnMain, btnShare;
    std::array<std::string, kTipCount> tipViews;
  };

  G00203(Paths paths, std::array<std::string, kTipCount> tipTexts);
  ~G00203() override;
  std::string_view ClassName() const override { return "G00203"; }
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Load(int score, int maxScore);
  void OnClickAgain();
  void OnClickAds();
  void OnClickHome();
  void OnClickShare();
  // The circle pulses and moves from tip to tip, each shown for kTipSeconds.
  void PlayTips();

  engine::Text* m_txt_score_value = nullptr;
  engine::Text* m_txt_record_value = nullptr;
  engine::Node* m_btn_again = nullptr;
  engine::Node* m_btn_main = nullptr;
  int gameID = 2;
  engine::Image* m_img_circle = nullptr;
  LanguageComponent* m_txt_tips = nullptr;
  std::array<engine::Node*, kTipCount> m_tips_component{};
  std::array<std::string, kTipCount> m_tips_content;

 private:
  // The circle to tip `m_tipIndex`, its text shown, and the next tip chosen.
  void ShowNextTip();
  void StopTips();
  // Leaves once: the tips stop and the panel closes through the dialog stack.
  void Close();

  Paths m_paths;
  int m_tipIndex = 0;
  bool m_left = false;
  engine::SequenceRef m_pulse;
  engine::SequenceRef m_tips;
  // Advertisement answers hold it weakly: expired once the panel is gone.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// {"type": "G00203", "score": ..., "record": ..., "circle": ..., "tips": ..., "again": ...,
//  "ads": ..., "main": ..., "share": ..., "tipViews": [3 paths], "tipTexts": [3 text ids]}
void RegisterG00203Component();

}  // namespace trio
