#include "shell/main_scene.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "ads/ads_manager.h"
#include "core/audio_manager.h"
#include "core/global_timer.h"
#include "core/gm.h"
#include "core/stored_lists.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/widgets/graphic.h"

namespace trio {

namespace {
constexpr float kCoverFadeSeconds = 0.5f;
}

MainScene* MainScene::s_instance = nullptr;

MainScene::MainScene(std::string splashPath) : m_splashPath(std::move(splashPath)) {}

MainScene::~MainScene() {
  if (s_instance == this) s_instance = nullptr;
}

void MainScene::Awake() {
  m_splash = node()->Find(m_splashPath);
  if (!m_splash) engine::DevLog::Write("MainScene: no start cover at \"" + m_splashPath + "\"");
}

void MainScene::Start() {
  s_instance = this;
  RunSplash();
}

void MainScene::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

void MainScene::RunSplash() {
  if (!m_splash) return;
  if (AudioManager* audio = AudioManager::GetInstance()) audio->MuteBgMusic(true);
  m_splash->SetActive(true);
  // The cover's picture and the logos drawn on it fade together, so the splash's look dissolves
  // into the main page instead of the logos vanishing at once.
  std::vector<engine::Graphic*> graphics;
  m_splash->GetComponentsInChildren(graphics);
  auto fade = engine::Tweens::Sequence();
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
  GM::GetInstance().Init();
}

void MainScene::OnClickExpButton(int /*value*/) { EraseAllStoredData(*engine::World::Get().store); }

void MainScene::OnApplicationPause(bool paused) {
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
      "MainScene", [](engine::Node&, const nlohmann::json& p, std::string& error) -> std::unique_ptr<engine::Component> {
        if (!p.contains("splash") || !p["splash"].is_string()) {
          error = "MainScene needs the text member \"splash\"";
          return nullptr;
        }
        return std::make_unique<MainScene>(p["splash"].get<std::string>());
      });
}

}  // namespace trio
