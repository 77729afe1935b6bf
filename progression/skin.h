// The skin page (page "skin", "Prefabs/skin"): one item per skin with a preview and a status
// mark (owned, in use, locked), the free-diamond video with its countdown, and the way back
// (return button and back key). A locked skin opens the unlock dialog; any other is put in use.
#pragma once

#include <memory>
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

class Skin : public engine::Component {
 public:
  static constexpr int kAdsAward = 5;
  // Entries of the status pictures.
  static constexpr size_t kOwned = 0;
  static constexpr size_t kChosen = 1;
  static constexpr size_t kLocked = 2;

  struct Paths {
    std::vector<std::string> items;    // one view per skin, skin 1 first; each has "img_status"
    std::vector<std::string> sprites;  // the status pictures: owned, in use, locked
    std::string video;                 // the free-diamond video button
    std::string videoTimer;            // its countdown text
    std::string back;                  // the return button
    std::string award;                 // the video's diamonds, "+5" (optional)
  };

  explicit Skin(Paths paths);
  ~Skin() override;
  std::string_view ClassName() const override { return "Skin"; }

  void Awake() override;
  void Start() override;
  // A page kept hidden meanwhile may have missed a purchase or an expired trial.
  void OnEnable() override;
  void Update(float dt) override;
  void OnDestroy() override;

  // Shows the countdown and each skin's status as the profile has them now.
  void InitUI();
  void OnClickSkin(int id);
  void OnClickAds();
  void OnClickReturn();

  std::vector<engine::Node*> m_items;
  std::vector<std::string> m_sprites;
  engine::Node* m_video = nullptr;
  engine::Text* m_videoTimer = nullptr;

 private:
  void ShowItem(size_t index, int state, bool chosen);
  void Unsubscribe();

  Paths m_paths;
  VideoButton m_videoButton;
  bool m_subscribed = false;
  // Cleared when the page goes, so an unlock that ends later leaves the page alone.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// {"type": "Skin", "items": ["panel/items/item1", "panel/items/item2"],
//  "sprites": ["images/skin_owned", "images/skin_chosen", "images/skin_locked"],
//  "video": ..., "timer": ..., "return": ..., "award": ...}
// Registers "Skin" and "SkinUnLock" (progression/skin_unlock.h).
void RegisterSkinPageComponents();

}  // namespace trio
