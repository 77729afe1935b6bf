// What the achievement and the daily-task pages share: a column of rows that slide in from
// below each time the page is shown, the free-diamond video button with its countdown and
// attention animation, and the ways back to the main page (the return button and the back key).
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/tween/tween_ref.h"
#include "services/video_button.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace trio {

class RecordPage : public engine::Component {
 public:
  // The template's members of either page: "items" (the row paths, top first), "video",
  // "timer", "return" and "award" (optional). False with `error` set, naming `owner`.
  struct Paths;
  static bool ReadPaths(const nlohmann::json& p, std::string_view owner, Paths& paths, std::string& error);

  // Diamonds of the free-diamond video.
  static constexpr int kFreeVideoAward = 5;
  // The entrance: each row starts this far down, takes kRowMoveSeconds to its place, and
  // starts kRowStagger seconds after the row above it.
  static constexpr float kRowStartY = -568;
  static constexpr float kRowMoveSeconds = 0.2f;
  static constexpr float kRowStagger = 0.05f;

  struct Paths {
    std::vector<std::string> rows;  // the rows, top first
    std::string video;              // button: the free-diamond video
    std::string timer;              // text: its countdown, or "Free!"
    std::string back;               // button: back to the main page
    std::string award;              // text: the video's diamonds, "+5" (optional)
  };

  explicit RecordPage(Paths paths);
  ~RecordPage() override;

  void Awake() override;
  // Each time the page is shown: the video's state and the rows' entrance.
  void OnEnable() override;
  // On the page, the back key returns to the main page.
  void Update(float dt) override;
  void OnDestroy() override;

  void OnClickAds();
  void OnClickReturn();
  // Hub handler of the reward-ad countdown.

  engine::Node* m_video = nullptr;
  engine::Text* m_videoTimer = nullptr;

 protected:
  // The row nodes, top first (null where the template lacks one).
  const std::vector<engine::Node*>& Rows() const { return m_rows; }

 private:
  void PlayEntrance();
  void Unsubscribe();

  Paths m_paths;
  std::vector<engine::Node*> m_rows;
  std::vector<float> m_restY;  // each row's place, taken from the template
  engine::SequenceRef m_entrance;
  VideoButton m_videoButton;
};

}  // namespace trio
