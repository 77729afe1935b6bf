/*
 * Runs the dialog that offers to continue a lost game for diamonds or a video, and otherwise leads
 * to the result panel. MakeFinish builds it from template data, Awake finds its widgets and binds
 * the buttons, Load names the game and the number, and Start sets the ring and button animations
 * going. Load needs the tiles Awake found. The coin and video routes meet in ContinueGame; the
 * decline button and the ring meet in OnClickAgain, which leads to ShowFinish. Both ends pass
 * through Close, whose m_left flag makes later clicks and late video answers do nothing.
 */
#include "games/common/finish.h"

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "services/ads_manager.h"
#include "core/gm.h"
#include "games/common/game_module.h"
#include "games/common/number_tile.h"
#include "ui/template_paths.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/scene/runtime.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/templates/template_loader.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/image.h"
#include "ui/dialog_manager.h"
#include "ui/toast_manager.h"
#include "ui/utils.h"

namespace trio {

namespace {

constexpr int kCoinPrice = 100;
constexpr int kAdsAward = 5;
constexpr float kRingSeconds = 10.0f;
constexpr float kPulseScale = 1.1f;
constexpr float kPulseSeconds = 1.0f;
// The decline button is full size after 2.0 + 0.2 = 2.2 s, which leaves about 7.8 s of the 10 s
// ring to press it.
constexpr float kDeclineDelay = 2.0f;
constexpr float kDeclineGrow = 0.2f;
constexpr const char* kTextNoDiamonds = "TXT_NO_50001";

constexpr const char* kOwner = "Finish";

// Accepts null, so a template without the widget needs no check at the call.
void SetActive(engine::Node* n, bool on) {
  if (n && n->activeSelf() != on) n->SetActive(on);
}

// The result panel of `gameId`, filled by its game.
void OpenResultPanel(int gameId) {
  const GameModule* game = GameModules::Find(gameId);
  // An unregistered game and one that keeps the default empty ResultTemplate() end the same way: a
  // log line and no panel.
  const std::string path = game ? game->ResultTemplate() : std::string();
  if (path.empty()) {
    engine::DevLog::Write("Finish: game " + std::to_string(gameId) + " has no result panel");
    return;
  }
  std::string error;
  std::unique_ptr<engine::Node> panel = engine::Templates::Create(path, error);
  if (!panel) {
    engine::DevLog::Write("Finish: no result panel, " + path + " cannot be made: " + error);
    return;
  }
  // Filled before it is shown, while this function still owns the panel; show() takes the
  // ownership over.
  game->FillResult(*panel);
  if (DialogManager* dialogs = DialogManager::GetInstance())
    dialogs->show(std::move(panel), true);
  else
    engine::DevLog::Write("Finish: no dialog stack to show the result panel");
}

std::unique_ptr<engine::Component> MakeFinish(engine::Node&, const nlohmann::json& p, std::string& error) {
  Finish::Paths paths;
  if (!ReadPaths(p,
                 {{"g00101", &paths.g00101},
                  {"g00201", &paths.g00201},
                  {"progress", &paths.progress},
                  {"continue", &paths.btnContinue},
                  {"coins", &paths.btnCoins},
                  {"no", &paths.btnNo},
                  {"ads", &paths.btnAds}},
                 error))
    return nullptr;
  // The tiles, the continue button and the video button are not demanded here, so their paths may
  // be empty.
  if (paths.progress.empty() || paths.btnCoins.empty() || paths.btnNo.empty()) {
    error = "Finish needs the ring \"progress\" and the buttons \"coins\" and \"no\"";
    return nullptr;
  }
  return std::make_unique<Finish>(std::move(paths));
}

}  // namespace

Finish* Finish::instance = nullptr;

Finish::Finish(Paths paths) : m_paths(std::move(paths)) {}

Finish::~Finish() {
  // Nobody may reach a dialog that is gone.
  if (instance == this) instance = nullptr;
}

void Finish::Awake() {
  engine::Node& self = *node();
  m_g00101 = Utils::FindWidget<NumberTile>(self, m_paths.g00101, kOwner, "game-1 tile");
  m_g00201 = Utils::FindWidget<NumberTile>(self, m_paths.g00201, kOwner, "game-2 tile");
  m_progress = Utils::FindWidget<engine::Image>(self, m_paths.progress, kOwner, "ring");
  m_btn_continue = NodeAt(self, m_paths.btnContinue, kOwner, "continue button");
  m_btn_coins = Utils::BindButton(self, m_paths.btnCoins, kOwner, [this] { OnClickCoin(); });
  m_btn_no = Utils::BindButton(self, m_paths.btnNo, kOwner, [this] { OnClickAgain(); });
  m_btn_ads = Utils::BindButton(self, m_paths.btnAds, kOwner, [this] { replayed(); });
}

// Call after Awake: before it the tile pointers are null and no tile would be switched or
// numbered.
void Finish::Load(int gameId, int number) {
  GM& gm = GM::GetInstance();
  // From here on a closed application does not resume this game.
  gm.SetSavedGameID(0);
  // Unlike EndSavedGame this leaves the count of paid continues alone, as the game may still go
  // on.
  gm.SaveScore(gameId, 0);
  m_gameID = gameId;
  m_number = number;
  // Game 2 uses its own tile and any other id the first one: Load(2, 8) hides g00101 and shows 8
  // on g00201.
  const bool drop = gameId == 2;
  if (m_g00101) {
    SetActive(m_g00101->node(), !drop);
    if (!drop) m_g00101->setNum(number);
  }
  if (m_g00201) {
    SetActive(m_g00201->node(), drop);
    if (drop) m_g00201->setNum(number);
  }
}

void Finish::Start() {
  // A second dialog started while the first still lives does not replace it here.
  if (!instance) instance = this;
  if (engine::World* world = engine::World::TryGet()) world->frame.timeScale = 1;

  // Both start hidden; only the coin button is brought back below, for types 1 and 2.
  SetActive(m_btn_coins, false);
  SetActive(m_btn_continue, false);

  if (m_progress) {
    std::weak_ptr<bool> alive = m_alive;
    m_ring = engine::DOFillAmount(m_progress, 0.0f, kRingSeconds)
                 .SetEase(engine::Ease::Linear)
                 .OnComplete([this, alive] {
                   if (!alive.expired()) OnClickAgain();
                 });
  }

  if (m_type == 1 || m_type == 2) {
    SetActive(m_btn_coins, true);
    // One beat is 1 s up to 1.1 and 1 s back. It loops without end, so StopAnimations has to kill
    // it.
    m_pulse = engine::Tweens::Sequence()
                  .Append(engine::DOScale(m_btn_coins, kPulseScale, kPulseSeconds))
                  .Append(engine::DOScale(m_btn_coins, 1.0f, kPulseSeconds))
                  .SetLoops(-1)
                  .SetTarget(m_btn_coins);
  }

  if (m_btn_no) {
    m_btn_no->SetLocalScale(0.0f);
    // A widget shrunk to nothing would take every touch of the dialog (its inverse placement
    // sends any point to its centre), so it takes none until it grows.
    std::vector<engine::Graphic*> graphics;
    m_btn_no->GetComponentsInChildren(graphics);
    // Remembers the former flag of each graphic, so one that took no touches before does not begin
    // to when the button grows.
    std::vector<std::pair<engine::Graphic*, bool>> hits;
    for (engine::Graphic* g : graphics) {
      hits.emplace_back(g, g->raycastTarget());
      g->SetRaycastTarget(false);
    }
    m_grow = engine::DOScale(m_btn_no, 1.0f, kDeclineGrow).SetDelay(kDeclineDelay).OnStart([hits] {
      for (auto [g, hit] : hits) g->SetRaycastTarget(hit);
    });
  }

  GM::GetInstance().SetFirstFinishGame();
}

void Finish::OnDestroy() { StopAnimations(); }

// Runs from Close and again from OnDestroy, so a handle may be killed twice, or without its
// animation ever having started.
void Finish::StopAnimations() {
  // Through the handles: on destruction the widgets may already be gone.
  m_ring.Kill();
  m_pulse.Kill();
  m_grow.Kill();
}

// With fewer than 100 diamonds only a toast appears: the dialog stays open and the ring keeps
// running.
void Finish::OnClickCoin() {
  if (m_left) return;
  GM& gm = GM::GetInstance();
  if (!gm.isFullGEM(kCoinPrice)) {
    ToastManager::Show(kTextNoDiamonds, true);
    return;
  }
  // The spending reaches the diamond display through the hub.
  gm.ConsumeGEM(kCoinPrice);
  ContinueGame();
}

// The game decides when the dialog closes by calling the function it is given; the default
// GameModule::Continue calls it at once. Without a module the dialog closes by itself, so the
// player is not left in it.
void Finish::ContinueGame() {
  GameModule* game = GameModules::Find(m_gameID);
  if (!game) {
    engine::DevLog::Write("Finish: game " + std::to_string(m_gameID) + " cannot be continued");
    Close();
    return;
  }
  game->Continue([this] { Close(); });
}

void Finish::replayed() {
  if (m_left) return;
  // Only picks the advertisement type; ContinueGame reads m_gameID again when the answer comes.
  const int gameId = m_gameID;
  std::weak_ptr<bool> alive = m_alive;
  auto finished = [this, alive] {
    // An answer for a dialog that was already answered otherwise grants nothing more.
    if (alive.expired() || m_left) return;
    ContinueGame();
  };
  PlayAd(gameId == 2 ? AdType::ResetLife2 : AdType::ResetLife, finished);
}

// Reached by the decline button and by the ring running out. m_left stays false while the video
// plays, so ShowFinish tests it again in case another route closed the dialog meanwhile.
void Finish::OnClickAgain() {
  if (m_left) return;
  if (GM::GetInstance().IsFirstFinishGame()) {
    ShowFinish();
    return;
  }
  std::weak_ptr<bool> alive = m_alive;
  PlayAd(AdType::Finish, [this, alive] {
    if (!alive.expired()) ShowFinish();
  });
}

void Finish::ShowFinish() {
  if (m_left) return;
  // Copied first because the dialog may be gone after Close; OpenResultPanel is a free function
  // and needs no member.
  const int gameId = m_gameID;
  Close();
  OpenResultPanel(gameId);
}

void Finish::PlayAd(AdType type, AdsManager::Callback finished) {
  if (m_playAd)
    m_playAd(type, std::move(finished));
  else
    AdsManager::GetInstance().Play(type, std::move(finished), nullptr, kAdsAward, nullptr);
}

void Finish::Close() {
  if (m_left) return;
  // Set before the dialog stack is called, so a call that comes back here during closing returns
  // at once.
  m_left = true;
  StopAnimations();
  DialogManager::CloseDialogOf(node());
}

void RegisterFinishComponent() {
  engine::ComponentRegistry::Register("Finish", MakeFinish);
}

}  // namespace trio
