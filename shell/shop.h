// The shop page: where a player short of diamonds gets them. It shows the balance, offers the
// free-diamond video with its countdown, tells where else diamonds come from (each of those
// rows opens its page: tasks, achievements, sign-in), and leads back to the main page (its
// return button and the back key). Nothing is sold for money.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace trio {

class OverlayNumber;

class Shop : public engine::Component {
 public:
  // Diamonds of the free video.
  static constexpr int kFreeVideoAward = 5;

  struct Paths {
    std::string balance;  // text with a rolling counter: the balance
    std::string video;    // button: the free-diamond video
    std::string timer;    // text: the countdown to the next free video, or "Free!"
    std::string back;     // button: back to the main page
    std::string award;    // text: the diamonds of the video, "+5" (optional)
    // Buttons of the rows that open the pages "task", "achive" and "activity" (optional).
    std::string task;
    std::string achiev;
    std::string signin;
  };

  explicit Shop(Paths paths);
  ~Shop() override;
  std::string_view ClassName() const override { return "Shop"; }

  void Awake() override;
  void Start() override;
  // The balance follows the profile; on the page the back key returns to the main page.
  void Update(float dt) override;
  void OnDestroy() override;

  void OnClickVideo();
  void OnClickReturn();
  // A row of another way to earn diamonds: opens page `name`.
  void OnClickWay(const std::string& name);
  // Hub handler of the reward-ad countdown.
  void OnRefreshAdsTimer(const std::string& timer, bool isWatch);

  OverlayNumber* m_balance = nullptr;
  engine::Node* m_btn_video = nullptr;
  engine::Text* m_txt_timer = nullptr;

 private:
  void ShowTimer(const std::string& timer);
  // The countdown is the page's own text: it follows the language itself.
  void OnLanguageChanged() { ShowTimer(m_timer); }
  void Unsubscribe();

  Paths m_paths;
  std::string m_timer;
  bool m_subscribed = false;
};

// {"type": "Shop", "balance": "...", "video": "...", "timer": "...", "return": "...", "award": "...",
//  "task": "...", "achiev": "...", "signin": "..."}
void RegisterShopComponent();

}  // namespace trio
