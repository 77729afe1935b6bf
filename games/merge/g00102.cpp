/*
 * Settles a finished number-merge game and turns the player's answer into changes of the shared
 * game state. Start clears the saved game and works out the price; Load fills in the scores once
 * Awake has found the texts. The diamond and advertisement buttons go through Continue, which
 * refills the queue of the live M001 model, while home and again drop the saved game. These four
 * answers end in Close, whose flag m_left turns later ones away.
 */
#include "games/merge/g00102.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "services/ads_manager.h"
#include "core/audio_manager.h"
#include "core/global_event_handle.h"
#include "core/gm.h"
#include "games/common/game_end.h"
#include "games/merge/m001.h"
#include "ui/template_paths.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "ui/dialog_manager.h"
#include "ui/number_format.h"
#include "ui/toast_manager.h"
#include "ui/utils.h"

namespace trio {

namespace {

constexpr int kGameId = 1;
constexpr double kBasePrice = 100;
constexpr int kAdsAward = 5;
constexpr int kShareReward = 20;
constexpr const char* kTextNoDiamonds = "TXT_NO_50001";
// The attention pulse of the circle behind the video continue.
constexpr float kCircleAlpha = 0.3f;
constexpr float kCircleSeconds = 1.0f;

std::unique_ptr<engine::Component> MakeG00102(engine::Node&, const nlohmann::json& p, std::string& error) {
  G00102::Paths s;
  if (!ReadPaths(p,
                 {{"score", &s.score},
                  {"record", &s.record},
                  {"needGEM", &s.needGEM},
                  {"circle", &s.circle},
                  {"tips", &s.tips},
                  {"diamond", &s.btnDiamond},
                  {"ads", &s.btnAds},
                  {"home", &s.btnHome},
                  {"again", &s.btnAgain},
                  {"share", &s.btnShare}},
                 error))
    return nullptr;
  // Without these texts the panel could show neither the result nor the price, so an empty path
  // refuses the component and leaves the reason in error.
  if (s.score.empty() || s.record.empty() || s.needGEM.empty()) {
    error = "G00102 needs the texts \"score\", \"record\" and \"needGEM\"";
    return nullptr;
  }
  return std::make_unique<G00102>(std::move(s));
}

}  // namespace

G00102::G00102(Paths paths) : m_paths(std::move(paths)) {}

G00102::~G00102() = default;

void G00102::Awake() {
  engine::Node& self = *node();
  m_txt_score_value = Utils::FindWidget<engine::Text>(self, m_paths.score, "G00102", "score text");
  m_txt_record_value = Utils::FindWidget<engine::Text>(self, m_paths.record, "G00102", "best score text");
  m_txt_needGEM = Utils::FindWidget<engine::Text>(self, m_paths.needGEM, "G00102", "price text");
  m_img_circle = Utils::FindWidget<engine::Image>(self, m_paths.circle, "G00102", "circle");
  m_txt_tips = Utils::FindWidget<engine::Text>(self, m_paths.tips, "G00102", "tip text");
  Utils::BindButton(self, m_paths.btnDiamond, "G00102", [this] { OnClickDiamond(); });
  Utils::BindButton(self, m_paths.btnAds, "G00102", [this] { OnClickAds(); });
  Utils::BindButton(self, m_paths.btnHome, "G00102", [this] { OnClickHome(); });
  Utils::BindButton(self, m_paths.btnAgain, "G00102", [this] { OnClickAgain(); });
  Utils::BindButton(self, m_paths.btnShare, "G00102", [this] { OnClickShare(); });
}

void G00102::Start() {
  GM& gm = GM::GetInstance();
  // The price doubles with the consume count: 100 at count 0, 200 at 1, 800 at 3. It is worked out
  // once here, so the label and the later purchase use the same figure.
  m_needGEM = std::pow(2.0, gm.ConsumeCount()) * kBasePrice;
  if (m_txt_needGEM) m_txt_needGEM->SetText(FormatInteger(NeedGEM()));
  // The game is over for good: nothing to resume, and the next game over offers the continue
  // dialog again.
  gm.SetSavedGameID(0);
  gm.SaveScore(gameID, 0);
  if (M001* model = M001::GetInstance()) model->SetFinishCount(0);
  PlaySoundEffect("sound_eff_victory");

  if (m_img_circle) {
    // One cycle lasts two seconds, down to 0.3 and back to 1. The loop count -1 repeats it without
    // end, so the handle is kept for OnDestroy to stop it.
    m_circle = engine::Tweens::Sequence()
                   .Append(engine::DOFade(m_img_circle, kCircleAlpha, kCircleSeconds))
                   .Append(engine::DOFade(m_img_circle, 1.0f, kCircleSeconds))
                   .SetLoops(-1)
                   .SetTarget(static_cast<const engine::Component*>(m_img_circle));
  }
}

void G00102::OnDestroy() {
  // Through the handle: the circle may already be gone.
  m_circle.Kill();
}

int G00102::NeedGEM() const {
  // A price past the largest balance cannot be paid anyway; it must not wrap around.
  constexpr double kMax = std::numeric_limits<int>::max();
  // Doubling crosses the limit at count 25: 100 * 2^24 = 1677721600 still fits, 100 * 2^25 =
  // 3355443200 is held at 2147483647. Converting a double beyond the int range is undefined in
  // C++, so the comparison comes before the cast.
  return m_needGEM >= kMax ? std::numeric_limits<int>::max() : static_cast<int>(m_needGEM);
}

void G00102::Load(int score, int maxScore) {
  if (m_txt_score_value) m_txt_score_value->SetText(FormatScore(score));
  if (m_txt_record_value) m_txt_record_value->SetText(FormatScore(maxScore));
}

void G00102::Continue() {
  // Start has set the saved game id to 0; it has to name this game again once play goes on.
  GM::GetInstance().SetSavedGameID(kGameId);
  M001* model = M001::GetInstance();
  if (!model) {
    engine::DevLog::Write("G00102: no number-merge game to continue");
    return;
  }
  model->FillLife(false);
  if (model->DoFillLife) model->DoFillLife();
}

void G00102::OnClickDiamond() {
  if (m_left) return;
  GM& gm = GM::GetInstance();
  const int price = NeedGEM();
  if (!gm.isFullGEM(price)) {
    ToastManager::Show(kTextNoDiamonds, true);
    return;
  }
  gm.SetSavedGameID(kGameId);
  gm.ConsumeGEM(price);
  // Raised only after a payment, so the next panel's Start asks double. The advertisement continue
  // leaves the count, and with it the price, as it is.
  gm.AddConsumeCount();
  Continue();
  Close();
}

void G00102::OnClickAds() {
  if (m_left) return;
  // The answer may arrive after the panel is destroyed. The weak pointer is tested first because
  // reading m_left already needs a living panel.
  std::weak_ptr<bool> alive = m_alive;
  AdsManager::GetInstance().Play(
      AdType::ResetLife,
      [this, alive] {
        // An answer for a panel that was already answered otherwise grants nothing more.
        if (alive.expired() || m_left) return;
        Continue();
        Close();
      },
      nullptr, kAdsAward, nullptr);
}

void G00102::OnClickHome() {
  if (m_left) return;
  if (M001* model = M001::GetInstance()) model->SetScore(0);
  EndSavedGame(kGameId);
  Close();
  GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
}

void G00102::OnClickAgain() {
  if (m_left) return;
  EndSavedGame(kGameId);
  if (M001* model = M001::GetInstance()) {
    model->SetScore(0);
    model->StartNewGame();
  } else {
    engine::DevLog::Write("G00102: no number-merge game to start again");
  }
  Close();
}

// Neither sets m_left nor closes the panel, so the player can still choose a continue, a new game
// or home afterwards.
void G00102::OnClickShare() {
  ShareForFirstReward(kShareReward);
}

void G00102::Close() {
  if (m_left) return;
  // Set before the closing work, so that a call coming back in from CloseDialogOf cannot close the
  // panel twice.
  m_left = true;
  OnDestroy();
  DialogManager::CloseDialogOf(node());
}

void RegisterG00102Component() { engine::ComponentRegistry::Register("G00102", MakeG00102); }

}  // namespace trio
