// The controller of the shell: the scene the splash loads, in which every page, dialog and game
// screen is shown. It starts with a short cover of its own (the splash's look fading away while
// the music stays muted) and holds the layers pages, dialogs and toasts are placed in. It owns
// the top bar (level, experience, diamonds), the bottom button bar and the video button, switches
// pages by name, moves the bars out of view while a game or a page covers the screen, flies
// diamonds to the counter and opens the level-up dialog when the hub reports a change.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/scene/component.h"
#include "platform/scene/runtime.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace trio {

class GameList;
class OverlayNumber;
class PageView;

class MainScene : public engine::Component, public engine::ApplicationListener {
 public:
  explicit MainScene(std::string splashPath);
  ~MainScene() override;
  std::string_view ClassName() const override { return "MainScene"; }

  static MainScene* instance() { return s_instance; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The start cover: music muted, the cover fades to alpha 0 over 0.5 s, then music back on
  // and the cover hidden.
  void RunSplash();
  engine::Node* splashCover() const { return m_splash; }

  // Erases every stored key, then brings the profile up again (a new installation date).
  void ClearLocalData();
  // Erases every stored key and nothing else.
  void OnClickExpButton(int value);

  // The play-time counters are reported when the game goes to the background or ends.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // ---- operations
  // A game card was tapped (the page view passes 0) or a game starts with `id` (a checkpoint
  // id for game 3).
  void OnClickStartGame(int id);
  // Shows the page named `type` ("main", "shop", "shop02", "achive", ...).
  void onClickBottom(const std::string& type);
  void OnClickSetting();
  // The free-diamond video button.
  void onClickAds();
  // Refreshes the diamond counter (also called directly after a purchase).
  void OnConsumeGEM(int num);
  void DoPageOutAni();
  void DoPageInAni();
  void HideOther();
  // The level-up effect and sound, and one dialog for each level from `fromLv` to `toLv`.
  void ShowLevelUp(int fromLv, int toLv);
  // The level-up dialog announcing (and paying) level `lv`.
  void OpenLevelUpDialog(int lv);
  // Ten diamonds fly from the middle of the screen to the diamond icon; `callback` runs when
  // the last one has arrived.
  void PlayGEMAni(std::function<void()> callback);
  // Level text and experience bar from the profile.
  void RefreshExp();
  void PlayAdsTipAni();
  void StopAdsTipsAni();

  // ---- hub handlers
  void OnGetDiamond(int num, bool isPlayAni);
  void OnAddExp(bool isLevelUp);
  void OnDoClickBottomButton();
  void OnClickPageButton(const std::string& name, int value);
  void OnDoUseProps(bool isDel, const std::vector<engine::Node*>& objs);
  void OnRefreshAdsTimer(const std::string& timer, bool isWatch);

  // The template of page `name` ("shop" for "shop02"); empty for an unknown page.
  static std::string PageTemplate(const std::string& name);
  const std::string& CurBtnType() const { return curBtnType; }
  engine::Node* Page(const std::string& name) const;

  // ---- fields (found in the scene at start)
  std::map<std::string, engine::Node*> nodes;
  std::string curBtnType = "main";
  engine::Text* txt_lv = nullptr;
  engine::Image* img_exp = nullptr;
  engine::Node* icon_gem = nullptr;
  engine::Node* icon_ads = nullptr;
  engine::Text* txt_ads_timer = nullptr;
  OverlayNumber* txt_diamond = nullptr;
  engine::Node* panel_cotent = nullptr;
  engine::Node* panel_handle = nullptr;
  engine::Node* panel_top = nullptr;
  engine::Node* panel_maxTop = nullptr;
  engine::Node* m_btn_achiev = nullptr;
  engine::Node* m_btn_task = nullptr;
  engine::Node* m_btn_activity = nullptr;
  engine::Node* m_btn_start = nullptr;
  engine::Node* m_btn_shop = nullptr;
  engine::Node* m_btn_skin = nullptr;
  engine::Node* m_btn_video = nullptr;
  engine::Node* m_txt_videoTimer = nullptr;
  engine::Node* m_img_buttons = nullptr;
  engine::Node* content = nullptr;
  PageView* gameview = nullptr;
  GameList* gameContral = nullptr;
  std::map<std::string, engine::Vec2> m_nodesPositions;

 private:
  void LoadData();
  void InitUI();
  void InitEvent();
  void RemoveEvent();
  void BindButtons();
  // The countdown label: `timer`, or the "Free!" text while a video can be watched.
  void ShowAdsTimer(const std::string& timer, bool free);
  // The widget whose resting position is kept under `key`, with its out-of-view offset.
  engine::Node* MovingWidget(const std::string& key, engine::Vec2& offset) const;

  static MainScene* s_instance;
  std::string m_splashPath;
  engine::Node* m_splash = nullptr;
  bool m_subscribed = false;
  // The level when the current experience gain began (a gain announces itself before it levels).
  int m_lvBeforeGain = 0;
  // Held weakly by the pages' destruction watchers, which fall silent once the scene is gone.
  std::shared_ptr<MainScene*> m_self = std::make_shared<MainScene*>(this);
};

void RegisterMainSceneComponent();

}  // namespace trio
