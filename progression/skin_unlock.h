// The unlock dialog of a locked skin ("Prefabs/skinBuy"): the skin's preview and price, bought
// with diamonds for good or tried for a few days after a rewarded video. On success the skin's
// state is stored, the success callback runs (the skin page puts the skin in use) and the
// dialog closes.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace trio {

class SkinUnLock : public engine::Component {
 public:
  using UnlockCallback = std::function<void(int skinID)>;
  static constexpr int kVideoAward = 5;
  // The diamond price of skin 1 and skin 2.
  static constexpr std::array<int, 2> prices{0, 100};

  struct Paths {
    std::vector<std::string> skins;  // the skin pictures, skin 1 first
    std::string icon;                // the image that shows the skin's picture
    std::string price;               // the price text
    std::string buy, video, close;   // the buttons
  };

  explicit SkinUnLock(Paths paths);
  ~SkinUnLock() override;
  std::string_view ClassName() const override { return "SkinUnLock"; }
  void Awake() override;

  // Shows skin `skinID`'s picture and price; an id without a price is ignored.
  void Load(int skinID);
  void OnClickVedio();
  void OnClickBuy();
  void OnClickClose();
  void SetOnUnlockSuccess(UnlockCallback callfunc) { OnUnlockSuccess = std::move(callfunc); }

  int SkinID() const { return m_skinID; }

  std::vector<std::string> m_skins;
  engine::Image* m_skinIcon = nullptr;
  engine::Text* m_skinPrice = nullptr;
  UnlockCallback OnUnlockSuccess;

 private:
  void Close();

  Paths m_paths;
  int m_skinID = 1;
  // Cleared when the dialog goes, so a late video answer leaves the dialog alone.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// {"type": "SkinUnLock", "skins": ["images/skin_preview1", "images/skin_preview2"],
//  "icon": "panel/img_skin", "price": "panel/btn_buy/txt_price", "buy": "panel/btn_buy",
//  "video": "panel/btn_video", "close": "panel/header/btn_close"}
void RegisterSkinUnLockComponent();

}  // namespace trio
