// The main scene's life: finding its widgets, the start order (positions, display, hub
// subscriptions, start cover), the menu buttons, and the application notices.
#include "shell/main_scene.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "services/ads_manager.h"
#include "core/audio_manager.h"
#include "core/global_event_handle.h"
#include "core/global_timer.h"
#include "core/gm.h"
#include "core/stored_lists.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/widgets/button.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "shell/game_list.h"
#include "shell/main_scene_layout.h"
#include "ui/overlay_number.h"
#include "shell/page_view.h"

namespace trio {

namespace {

constexpr float kCoverFadeSeconds = 0.5f;
constexpr float kGemPulseScale = 1.1f;
constexpr float kGemPulseSeconds = 1.0f;

// A null root returns null with no log, so a missing layer is reported once and not again for each
// widget sought below it: without m_btn_video, the later search for icon_ads adds no line of its
// own.
engine::Node* FindIn(engine::Node* root, std::string_view name) {
  if (!root) return nullptr;
  engine::Node* n = root->FindDeep(name);
  if (!n) engine::DevLog::Write("MainScene: no \"" + std::string(name) + "\" in " + root->Path());
  return n;
}

// Null comes back both for a missing node and for a node without a T. Only the second case is
// logged here, since FindIn has already reported the first.
template <class T>
T* WidgetIn(engine::Node* root, std::string_view name) {
  engine::Node* n = FindIn(root, name);
  T* widget = n ? n->GetComponent<T>() : nullptr;
  if (n && !widget) engine::DevLog::Write("MainScene: \"" + std::string(name) + "\" lacks its widget");
  return widget;
}

}  // namespace

MainScene* MainScene::s_instance = nullptr;

MainScene::MainScene(std::string splashPath) : m_splashPath(std::move(splashPath)) {}

// Emptying m_self comes first because the shared pointer itself outlives this body: a callback
// that manages to lock it meanwhile then reads null instead of a scene half torn down.
MainScene::~MainScene() {
  *m_self = nullptr;
  RemoveEvent();
  // Another scene may already have set itself as the instance in its Start, and its pointer must
  // survive the end of this one.
  if (s_instance == this) s_instance = nullptr;
}

void MainScene::Awake() {
  m_splash = node()->Find(m_splashPath);
  if (!m_splash) engine::DevLog::Write("MainScene: no start cover at \"" + m_splashPath + "\"");
}

// The order matters. LoadData finds the widgets the other steps use and records where the bars
// rest, which has to happen before InitUI can shift them for a saved game. InitEvent needs
// gameview, and BindButtons needs the button nodes.
void MainScene::Start() {
  s_instance = this;
  LoadData();
  InitUI();
  InitEvent();
  BindButtons();
  RunSplash();
}

void MainScene::OnDestroy() {
  RemoveEvent();
  if (s_instance == this) s_instance = nullptr;
}

void MainScene::LoadData() {
  engine::Node* root = node();
  panel_cotent = root->Find(layout::kPanelContent);
  panel_top = root->Find(layout::kPanelTop);
  panel_handle = root->Find(layout::kPanelHandle);
  panel_maxTop = root->Find(layout::kPanelMaxTop);
  engine::Node* bottom = root->Find(layout::kPanelBottom);
  // A missing layer is logged but does not stop the start; its pointer stays null, and the code
  // using it has to test for that.
  if (!panel_cotent || !panel_top || !panel_handle || !panel_maxTop || !bottom)
    engine::DevLog::Write("MainScene: a layer of the scene is missing");

  txt_lv = WidgetIn<engine::Text>(panel_top, "txt_lv");
  img_exp = WidgetIn<engine::Image>(panel_top, "img_exp");
  icon_gem = FindIn(panel_top, "icon_gem");
  txt_diamond = WidgetIn<OverlayNumber>(panel_top, "txt_diamond");

  m_img_buttons = FindIn(bottom, "m_img_buttons");
  m_btn_achiev = FindIn(bottom, "m_btn_achiev");
  m_btn_task = FindIn(bottom, "m_btn_task");
  m_btn_activity = FindIn(bottom, "m_btn_activity");
  m_btn_start = FindIn(bottom, "m_btn_start");
  m_btn_shop = FindIn(bottom, "m_btn_shop");
  m_btn_skin = FindIn(bottom, "m_btn_skin");
  m_btn_video = FindIn(bottom, "m_btn_video");
  m_txt_videoTimer = FindIn(bottom, "m_txt_videoTimer");
  icon_ads = FindIn(m_btn_video, "icon_ads");
  txt_ads_timer = WidgetIn<engine::Text>(m_txt_videoTimer, "txt_ads_timer");

  engine::Node* mainPage = root->Find(layout::kMainPage);
  if (!mainPage)
    engine::DevLog::Write("MainScene: no main page at \"" + std::string(layout::kMainPage) + "\"");
  content = root->Find(layout::kGameContent);
  if (mainPage) {
    gameContral = mainPage->GetComponent<GameList>();
    std::vector<PageView*> views;
    mainPage->GetComponentsInChildren(views);
    gameview = views.empty() ? nullptr : views.front();
  }

  // Each page name gets an entry, null until the page is made. onClickBottom relies on the
  // difference: a null entry means a known page to instantiate on first use, an absent one means
  // an unknown name. "shop02" needs no entry because it is mapped to "shop" before the lookup.
  nodes.clear();
  for (const char* name : {"shop", "main", "achive", "task", "skin", "activity", "setting", "G00103", "G003"})
    nodes[name] = nullptr;
  nodes["main"] = mainPage;

  // These are the places the bars return to, so they must be read while nothing has moved. With
  // "buttons" resting at x = 0, DoPageOutAni puts it at -500 and DoPageInAni brings it back over
  // 500 / 1000 = 0.5 s. A widget without an entry here is left out of those moves.
  m_nodesPositions.clear();
  const std::pair<const char*, engine::Node*> resting[] = {
      {"buttons", m_img_buttons}, {"video", m_btn_video},       {"videoTime", m_txt_videoTimer},
      {"skin", m_btn_skin},       {"shop", m_btn_shop},         {"start", m_btn_start},
      {"task", m_btn_task},       {"activity", m_btn_activity}, {"achiev", m_btn_achiev}};
  for (const auto& [key, widget] : resting)
    if (widget) m_nodesPositions[key] = widget->anchoredPosition();
}

void MainScene::InitUI() {
  // The empty timer text goes unused, because true selects the "Free!" label.
  if (AdsManager::GetInstance().IsWatch()) ShowAdsTimer({}, true);
  if (txt_diamond) txt_diamond->SetStartNumber(GM::GetInstance().Diamond());
  RefreshExp();
  if (icon_gem) {
    // A pulse already running on the icon is stopped first, so that two loops do not fight over
    // its scale. One round takes 2 s: 1 s up to 1.1 and 1 s back to 1.0.
    engine::Tweens::Current().Kill(icon_gem);
    auto pulse = engine::Tweens::Sequence();
    pulse.Append(engine::DOScale(icon_gem, kGemPulseScale, kGemPulseSeconds).SetEase(engine::Ease::Linear));
    pulse.Append(engine::DOScale(icon_gem, 1.0f, kGemPulseSeconds).SetEase(engine::Ease::Linear));
    pulse.SetLoops(-1).SetTarget(icon_gem);
  }
  PlayAdsTipAni();
  // With a saved game the bars are put out of view at once, without a slide. This works from the
  // resting positions stored by LoadData.
  if (GM::GetInstance().isSavedGame()) HideOther();
}

void MainScene::InitEvent() {
  // The flag keeps a second call from subscribing each handler twice. A handler added here needs
  // its counterpart in RemoveEvent, or the hub would keep calling a scene that is gone.
  if (!m_subscribed) {
    GlobalEventHandle::AddGetDiamondHandle(this, &MainScene::OnGetDiamond);
    GlobalEventHandle::AddConsumeDiamondHandle(this, &MainScene::OnConsumeGEM);
    GlobalEventHandle::AddAddExpHandle(this, &MainScene::OnAddExp);
    GlobalEventHandle::AddDoClickBottom(this, &MainScene::OnDoClickBottomButton);
    GlobalEventHandle::AddOnClickPageButtonHandle(this, &MainScene::OnClickPageButton);
    GlobalEventHandle::AddDoUseProps(this, &MainScene::OnDoUseProps);
    GlobalEventHandle::AddAdsHandle(this, &MainScene::OnRefreshAdsTimer);
    m_subscribed = true;
  }
  // The cards may outlive this component while the scene is torn down.
  if (gameview)
    gameview->OnClickHandle = [self = std::weak_ptr<MainScene*>(m_self)](int id) {
      // Both tests are needed: the lock fails once m_self is freed, and *scene is null while the
      // destructor is still running.
      if (auto scene = self.lock(); scene && *scene) (*scene)->OnClickStartGame(id);
    };
}

void MainScene::RemoveEvent() {
  // OnDestroy and the destructor both come through here; the flag turns the second call into a
  // no-op.
  if (!m_subscribed) return;
  m_subscribed = false;
  GlobalEventHandle::RemoveGetDiamondHandle(this, &MainScene::OnGetDiamond);
  GlobalEventHandle::RemoveConsumeDiamondHandle(this, &MainScene::OnConsumeGEM);
  GlobalEventHandle::RemoveAddExpHandle(this, &MainScene::OnAddExp);
  GlobalEventHandle::RemoveDoClickBottom(this, &MainScene::OnDoClickBottomButton);
  GlobalEventHandle::RemoveOnClickPageButtonHandle(this, &MainScene::OnClickPageButton);
  GlobalEventHandle::RemoveDoUseProps(this, &MainScene::OnDoUseProps);
  GlobalEventHandle::RemoveAdsHandle(this, &MainScene::OnRefreshAdsTimer);
}

void MainScene::BindButtons() {
  auto bind = [](engine::Node* at, std::function<void()> onClick) {
    auto* button = at ? at->GetComponent<engine::Button>() : nullptr;
    // A null node is skipped silently. FindIn has reported it for the bottom bar, while btn_add
    // and btn_setting are sought with FindDeep directly and leave no log when absent.
    if (!button) {
      if (at) engine::DevLog::Write("MainScene: no button on " + at->Path());
      return;
    }
    button->AddClickHandler(std::move(onClick));
  };
  // The page names must match the keys of nodes letter for letter, "achive" included.
  bind(m_btn_achiev, [this] { onClickBottom("achive"); });
  bind(m_btn_task, [this] { onClickBottom("task"); });
  bind(m_btn_activity, [this] { onClickBottom("activity"); });
  bind(m_btn_skin, [this] { onClickBottom("skin"); });
  bind(m_btn_shop, [this] { onClickBottom("shop"); });
  // The big play button starts the card in the middle of the view, as a tap on it does.
  bind(m_btn_start, [this] { OnClickStartGame(0); });
  bind(m_btn_video, [this] { onClickAds(); });
  if (panel_top) {
    bind(panel_top->FindDeep("btn_add"), [this] { onClickBottom("shop"); });
    bind(panel_top->FindDeep("btn_setting"), [this] { OnClickSetting(); });
  }
}

void MainScene::RunSplash() {
  // Leaving before the mute matters: the music is turned back on by the callback at the end of the
  // fade, which would not exist without a cover.
  if (!m_splash) return;
  if (AudioManager* audio = AudioManager::GetInstance()) audio->MuteBgMusic(true);
  m_splash->SetActive(true);
  // The cover's picture and the logos drawn on it fade together, so the splash's look dissolves
  // into the main page instead of the logos vanishing at once.
  std::vector<engine::Graphic*> graphics;
  m_splash->GetComponentsInChildren(graphics);
  auto fade = engine::Tweens::Sequence();
  // Inserting at time 0 runs the fades side by side. Appended, four graphics would take 4 x 0.5 =
  // 2 s.
  for (engine::Graphic* g : graphics) fade.Insert(0, engine::DOFade(g, 0, kCoverFadeSeconds));
  engine::Node* cover = m_splash;
  fade.AppendCallback([cover] {
    if (AudioManager* audio = AudioManager::GetInstance()) audio->MuteBgMusic(false);
    cover->SetActive(false);
  });
  fade.SetTarget(cover);
}

void MainScene::ClearLocalData() {
  EraseAllStoredData(*engine::World::Get().store);
  // Init has to follow the erase, so that the profile is built from the emptied store and not from
  // the old values.
  GM::GetInstance().Init();
  // The start-up display steps again, from the fresh profile.
  if (txt_diamond) txt_diamond->SetStartNumber(GM::GetInstance().Diamond());
  RefreshExp();
}

// Unlike ClearLocalData, this leaves the profile in memory and the numbers on screen as they are.
void MainScene::OnClickExpButton(int /*value*/) { EraseAllStoredData(*engine::World::Get().store); }

void MainScene::OnApplicationPause(bool paused) {
  // The same notice arrives on resume with false, when there is nothing to report.
  if (!paused) return;
  GlobalTimer::GetInstance().TrackMiniTime();
  GlobalTimer::GetInstance().TrackTotalTime();
  AdsManager::GetInstance().SaveInsertTime();
}

void MainScene::OnApplicationQuit() {
  GlobalTimer::GetInstance().TrackMiniTime();
  GlobalTimer::GetInstance().TrackTotalTime();
}

void RegisterMainSceneComponent() {
  engine::ComponentRegistry::Register(
      "MainScene",
      [](engine::Node&, const nlohmann::json& p, std::string& error) -> std::unique_ptr<engine::Component> {
        // The checks come before the read because get<std::string> throws on a value that is not
        // text; a bad template is reported through error and a null component instead.
        if (!p.contains("splash") || !p["splash"].is_string()) {
          error = "MainScene needs the text member \"splash\"";
          return nullptr;
        }
        return std::make_unique<MainScene>(p["splash"].get<std::string>());
      });
}

}  // namespace trio
