// The daily sign-in screen: the seven days of the cycle with their diamonds, which of them are
// claimed and which one waits, and the buttons that claim the waiting day (plain or doubled by a
// video), offer the free-diamond video and leave. The main scene shows it as its "activity"
// page; on a new day with a reward waiting it is opened as a dialog that the back key cannot
// close. The same template serves both: the screen finds out which it is from the dialog stack.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/scene/component.h"

namespace engine {
class Node;
}

namespace trio {

class Activity : public engine::Component {
 public:
  static constexpr int kDays = 7;
  // Entries of the day colour lists: the waiting day's highlight, a day not yet claimed, a
  // claimed day.
  static constexpr size_t kColorWaiting = 0;
  static constexpr size_t kColorOpen = 1;
  static constexpr size_t kColorClaimed = 2;
  // Diamonds of the free-diamond video.
  static constexpr int kFreeVideoAward = 5;

  struct Settings {
    std::array<std::string, kDays> items;  // the day views, day 1 first
    std::vector<engine::Color> colors;     // day backgrounds of skin 1, see the kColor entries
    std::vector<engine::Color> colors2;    // the same for skin 2
    // The day buttons' colour while the day is not reached, waiting, claimed.
    std::array<engine::Color, 3> buttonColors;
    std::string claim;    // claims the waiting day (OnClickNo)
    std::string doubled;  // doubles it with a video (OnClickVedio)
    std::string ads;      // the free-diamond video (OnClickAds)
    std::string back;     // leaves the screen (OnClickReturn)
  };

  explicit Activity(Settings settings);
  ~Activity() override;
  std::string_view ClassName() const override { return "Activity"; }

  // Finds the day views and binds the buttons.
  void Awake() override;
  void Start() override;
  // A page kept hidden meanwhile may have missed a claim or a new day.
  void OnEnable() override;
  // Follows claims and day changes made elsewhere; on the page, the back key leaves.
  void Update(float dt) override;

  // Claims day `id` when it is waiting: the day is marked claimed and its diamonds paid.
  void OnClickButton(int id);
  // Claims the first waiting day and closes the dialog; nothing when no day waits.
  void OnClickNo();
  // The doubled claim: a video pays the day's diamonds once, the claim pays them again.
  void OnClickVedio();
  // The free-diamond video.
  void OnClickAds();
  // Leaves: back to the main page, or closes the dialog when shown as one.
  void OnClickReturn();

  // Shows the seven days as the sign-in list and the skin have them now.
  void ShowDays();

  // True while the screen is one of the open dialogs.
  bool IsDialog() const;

  std::vector<engine::Node*> m_items;
  std::vector<engine::Color> m_colors;
  std::vector<engine::Color> m_colors2;

  // The sign-in as a dialog the back key cannot close, when the player is not new today, a
  // day's reward waits and no sign-in dialog is open yet.
  static void ShowLoginRewards();

 private:
  // Marks day `id` claimed and pays it, when it is waiting and the table has it. Static, so a
  // video that ends after the screen has gone still pays what the player watched it for.
  static bool Claim(int id);
  // The first waiting day the table has, 0 when none.
  static int WaitingDay();
  // Closes the top dialog, but only when it is this screen.
  void CloseIfDialog();
  void ShowDay(int day, int state, const std::vector<engine::Color>& colors);
  void ShowButtons(bool waiting);
  void Bind(const std::string& path, void (Activity::*method)());
  // The sign-in dot follows every claim.
  static void RefreshDot();

  Settings m_settings;
  std::vector<int> m_shownStates;
  int m_shownSkin = 0;
  bool m_shown = false;
  engine::Node* m_claim = nullptr;
  engine::Node* m_double = nullptr;
  // Cleared when the screen goes, so a late video answer leaves the screen alone.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// {"type": "Activity", "items": ["panel/days/item1", ... seven paths],
//  "colors": ["#FFB547", "#FFF1E3", "#ECEAF4"], "colors2": [...], "buttonColors": [three],
//  "claim": "panel/btn_no", "double": "panel/btn_vedio", "ads": "btn_ads",
//  "return": "panel/header/btn_return"}
void RegisterActivityComponent();

}  // namespace trio
