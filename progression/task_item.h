// One row of the daily-task page: what the task asks for today, the progress toward its target
// (never shown past it), its diamonds, and the button whose colour and label follow the
// record: a running task leads to the games, a reached one is claimed, a claimed one says so.
#pragma once

#include <memory>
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

class TaskItem : public engine::Component {
 public:
  // Entries of the button colour lists.
  static constexpr size_t kColorRunning = 0;
  static constexpr size_t kColorReached = 1;
  static constexpr size_t kColorClaimed = 2;
  // The award value the claim passes to the ad manager (a claim shows no video).
  static constexpr int kClaimAwardValue = 5;

  struct Settings {
    int id = 0;                          // the task of the row; 0 leaves the row empty
    std::vector<engine::Color> colors;   // button colours of skin 1, see the kColor entries
    std::vector<engine::Color> colors2;  // the same for skin 2
  };

  explicit TaskItem(Settings settings);
  ~TaskItem() override;
  std::string_view ClassName() const override { return "TaskItem"; }

  void Awake() override;
  // Follows its task's changes from now on, and shows it.
  void Start() override;
  // Each time the row is shown it shows its record.
  void OnEnable() override;
  void OnDestroy() override;

  void BindDataToUI();
  // Shows the record again when `id` is the row's task.
  void DoRefresh(int id);
  // The claim of a reached task, the way to play for a running one, a toast for a claimed one.
  void OnClickButton();

  engine::Image* img_pregress = nullptr;
  engine::Node* txt_desc = nullptr;
  engine::Node* button = nullptr;
  engine::Node* btn_txt = nullptr;
  engine::Text* txt_progress = nullptr;
  engine::Text* txt_awards = nullptr;
  std::vector<engine::Color> m_colors;
  std::vector<engine::Color> m_colors2;
  int id = 0;

 private:
  void ShowButton(int status);
  // Pays a claimed task; static, so a claim answered after the row has gone still pays.
  static bool Claim(int id);
  void Unsubscribe();

  bool m_subscribed = false;
  // Cleared when the row goes, so a late answer of the claim leaves the row alone.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// {"type": "TaskItem", "id": 100101, "colors": [running, reached, claimed], "colors2": [...]}
// The widgets are found below the row by name: txt_desc, img_pregress, txt_progress,
// txt_awards, button and its label btn_txt.
void RegisterTaskItemComponent();

}  // namespace trio
