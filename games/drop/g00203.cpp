/*
 * Ends a column-drop game and lets the player choose what comes next. The factory checks the
 * template's paths and tip texts, Awake finds the widgets and binds the buttons, and Start clears
 * the saved game and starts the tips. Again, home and a granted advertisement each update the game
 * state and leave through Close, where m_left lets just the first of them through. Sharing leaves
 * the panel open. The tips run as two endless sequences, which have to be stopped before the panel
 * goes.
 */
#include "games/drop/g00203.h"

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "core/audio_manager.h"
#include "core/global_event_handle.h"
#include "core/gm.h"
#include "games/common/game_end.h"
#include "core/language_component.h"
#include "games/common/tile_common.h"
#include "games/drop/m002.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "services/ads_manager.h"
#include "ui/dialog_manager.h"
#include "ui/number_format.h"
#include "ui/template_paths.h"
#include "ui/utils.h"

namespace trio {

namespace {

constexpr const char* kOwner = "G00203";
constexpr int kAdsAward = 5;
constexpr int kShareReward = 5;
// The circle breathes between these alphas, a second each way.
constexpr float kCircleLow = 0.3f;
constexpr float kCircleSeconds = 1.0f;

// Exactly `count` texts in the list member `key`.
bool ReadTexts(const nlohmann::json& p, std::string_view key, size_t count,
               std::array<std::string, G00203::kTipCount>& out, std::string& error) {
  std::vector<std::string> list;
  if (!tiles::ReadStrings(p, key, list, error)) return false;
  // `out` has room for kTipCount texts, so a longer list would be moved past its end. It is
  // written only after this check, and a failed read leaves it untouched.
  if (list.size() != count) {
    error = "\"" + std::string(key) + "\" must list " + std::to_string(count) + " texts";
    return false;
  }
  std::move(list.begin(), list.end(), out.begin());
  return true;
}

std::unique_ptr<engine::Component> MakeG00203(engine::Node&, const nlohmann::json& p, std::string& error) {
  G00203::Paths s;
  std::array<std::string, G00203::kTipCount> tipTexts;
  if (!ReadPaths(p,
                 {{"score", &s.score},
                  {"record", &s.record},
                  {"circle", &s.circle},
                  {"tips", &s.tips},
                  {"again", &s.btnAgain},
                  {"ads", &s.btnAds},
                  {"main", &s.btnMain},
                  {"share", &s.btnShare}},
                 error, {"tipViews", "tipTexts"}) ||
      !ReadTexts(p, "tipViews", G00203::kTipCount, s.tipViews, error) ||
      !ReadTexts(p, "tipTexts", G00203::kTipCount, tipTexts, error))
    return nullptr;
  // These two are required because the panel exists to show them.
  if (s.score.empty() || s.record.empty()) {
    error = "G00203 needs the texts \"score\" and \"record\"";
    return nullptr;
  }
  return std::make_unique<G00203>(std::move(s), std::move(tipTexts));
}

}  // namespace

G00203::G00203(Paths paths, std::array<std::string, kTipCount> tipTexts)
    : m_tips_content(std::move(tipTexts)), m_paths(std::move(paths)) {}

G00203::~G00203() = default;

void G00203::Awake() {
  engine::Node& self = *node();
  m_txt_score_value = Utils::FindWidget<engine::Text>(self, m_paths.score, kOwner, "score text");
  m_txt_record_value = Utils::FindWidget<engine::Text>(self, m_paths.record, kOwner, "best score text");
  m_img_circle = Utils::FindWidget<engine::Image>(self, m_paths.circle, kOwner, "circle");
  m_txt_tips = Utils::FindWidget<LanguageComponent>(self, m_paths.tips, kOwner, "localised tip text");
  // View i belongs to text i of m_tips_content; ShowNextTip uses one index for both.
  for (size_t i = 0; i < m_tips_component.size(); ++i)
    m_tips_component[i] = NodeAt(self, m_paths.tipViews[i], kOwner, "tip view");
  m_btn_again = Utils::BindButton(self, m_paths.btnAgain, kOwner, [this] { OnClickAgain(); });
  Utils::BindButton(self, m_paths.btnAds, kOwner, [this] { OnClickAds(); });
  m_btn_main = Utils::BindButton(self, m_paths.btnMain, kOwner, [this] { OnClickHome(); });
  Utils::BindButton(self, m_paths.btnShare, kOwner, [this] { OnClickShare(); });
}

void G00203::Start() {
  // The game is over for good: nothing to resume, and the next game over offers the continue
  // dialog again.
  GM& gm = GM::GetInstance();
  // OnClickAgain and OnClickAds set the id back to gameID when play goes on.
  gm.SetSavedGameID(0);
  gm.SaveScore(gameID, 0);
  if (M002* model = M002::GetInstance()) model->m_finishCount = 0;
  PlaySoundEffect("sound_eff_victory");
  PlayTips();
}

// The tip loop calls back into this panel, so it must end here even when the panel goes without
// Close.
void G00203::OnDestroy() { StopTips(); }

// Fills the widgets that Awake has found; a missing one is skipped.
void G00203::Load(int score, int maxScore) {
  if (m_txt_score_value) m_txt_score_value->SetText(FormatScore(score));
  if (m_txt_record_value) m_txt_record_value->SetText(FormatScore(maxScore));
}

void G00203::OnClickAgain() {
  if (m_left) return;
  GM::GetInstance().SetSavedGameID(gameID);
  if (M002* model = M002::GetInstance())
    model->StartNewGame();
  else
    engine::DevLog::Write("G00203: no column-drop game to start again");
  Close();
}

void G00203::OnClickAds() {
  if (m_left) return;
  // The answer can come after the panel is destroyed. The callback therefore tests this weak
  // handle before m_left, which it could not read from a dead panel. m_left stays false during the
  // wait, so the other buttons still work and may leave first.
  std::weak_ptr<bool> alive = m_alive;
  AdsManager::GetInstance().Play(
      AdType::UseProp,
      [this, alive] {
        // An answer for a panel that was already answered otherwise grants nothing more.
        if (alive.expired() || m_left) return;
        GM::GetInstance().SetSavedGameID(gameID);
        // Nothing after this call reads the panel, which closing may destroy.
        Close();
        // The dialog goes first: the continue clears rows under it.
        if (M002* model = M002::GetInstance())
          model->DoVedioRefresh();
        else
          engine::DevLog::Write("G00203: no column-drop game to continue");
      },
      nullptr, kAdsAward, nullptr);
}

void G00203::OnClickHome() {
  if (m_left) return;
  GM& gm = GM::GetInstance();
  // The score and the saved game are cleared before the page event at the end, so its listeners
  // find no game in progress.
  if (M002* model = M002::GetInstance()) model->m_score = 0;
  EndSavedGame(gameID);
  gm.ResetToNewGame();
  Close();
  GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
}

void G00203::OnClickShare() {
  ShareForFirstReward(kShareReward);
}

// Without the circle no tips run, not even the text line. Stopping first keeps a second call from
// leaving two loops that both advance m_tipIndex.
void G00203::PlayTips() {
  if (!m_img_circle) return;
  StopTips();
  m_img_circle->node()->SetActive(true);
  const auto* target = static_cast<const engine::Component*>(m_img_circle);
  // One round is four fades of a second, as long as kTipSeconds, so each tip gets two full breaths
  // and the circle is opaque again when it moves on.
  m_pulse = engine::Tweens::Sequence()
                .Append(engine::DOFade(m_img_circle, kCircleLow, kCircleSeconds))
                .Append(engine::DOFade(m_img_circle, 1.0f, kCircleSeconds))
                .Append(engine::DOFade(m_img_circle, kCircleLow, kCircleSeconds))
                .Append(engine::DOFade(m_img_circle, 1.0f, kCircleSeconds))
                .SetLoops(-1)
                .SetTarget(target);
  m_tipIndex = 0;
  // The callback stands before the interval, so the first tip shows at once and not after four
  // seconds. The tips change at 0, 4 and 8 seconds, and the first returns at 12.
  m_tips = engine::Tweens::Sequence()
               .AppendCallback([this] { ShowNextTip(); })
               .AppendInterval(kTipSeconds)
               .SetLoops(-1)
               .SetTarget(target);
}

void G00203::ShowNextTip() {
  const auto i = static_cast<size_t>(m_tipIndex);
  // The local position is copied as it is, so the circle and the tip views need parents that share
  // one coordinate space. A missing view leaves the circle in place while the text still changes.
  if (m_tips_component[i] && m_img_circle)
    m_img_circle->node()->SetLocalPosition(m_tips_component[i]->localPosition());
  if (m_txt_tips) m_txt_tips->SetText(m_tips_content[i]);
  // Wraps from 2 back to 0, which keeps the index valid for both arrays.
  m_tipIndex = (m_tipIndex + 1) % kTipCount;
}

void G00203::StopTips() {
  // Through the handles: the circle may already be gone.
  m_pulse.Kill();
  // Runs more than once in a panel's life: PlayTips calls it before any sequence exists, and
  // OnDestroy may follow Close. Killing an empty or finished handle has to stay harmless.
  m_tips.Kill();
}

void G00203::Close() {
  if (m_left) return;
  // Set before the dialog closes, so a click or advertisement answer arriving meanwhile is turned
  // away.
  m_left = true;
  StopTips();
  DialogManager::CloseDialogOf(node());
}

void RegisterG00203Component() { engine::ComponentRegistry::Register("G00203", MakeG00203); }

}  // namespace trio
