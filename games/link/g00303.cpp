/*
 * Settles a solved checkpoint and leads on from it. Load stores the numbers and fills the texts,
 * IsShowAward decides whether anything is paid, and Settle pays once, called by the owner or at
 * the latest by Start; so the first two have to come before it. The ways out end in Close, which
 * sets m_left, and that flag turns away later clicks and video answers. The video button pays and
 * then takes the same way as the next button.
 */
#include "games/link/g00303.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "core/audio_manager.h"
#include "core/configs.h"
#include "core/global_event_handle.h"
#include "core/gm.h"
#include "core/language.h"
#include "games/link/m00301.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/widgets/text.h"
#include "services/ads_manager.h"
#include "ui/dialog_manager.h"
#include "ui/number_format.h"
#include "ui/template_paths.h"
#include "ui/utils.h"

namespace trio {

namespace {

constexpr const char* kOwner = "G00303";
constexpr const char* kAwardBlock = "panel_award";
constexpr const char* kStageText = "TXT_NO_60066";
// Below this a score is no checkpoint id (every id has five digits).
constexpr int kFirstCheckPointScore = 16;

std::unique_ptr<engine::Component> MakeG00303(engine::Node&, const nlohmann::json& p, std::string& error) {
  G00303::Paths s;
  if (!ReadPaths(p,
                 {{"coin", &s.coin},
                  {"exp", &s.exp},
                  {"stage", &s.stage},
                  {"repeat", &s.repeat},
                  {"bonus", &s.bonus},
                  {"next", &s.btnNext},
                  {"again", &s.btnAgain},
                  {"home", &s.btnHome}},
                 error))
    return nullptr;
  if (s.coin.empty() || s.btnNext.empty() || s.btnHome.empty()) {
    error = "G00303 needs the award text \"coin\" and the buttons \"next\" and \"home\"";
    return nullptr;
  }
  return std::make_unique<G00303>(std::move(s));
}

// The stage number as the player knows it: "Stage 12".
std::string StageText(int checkPointId) {
  // The id is turned into the checkpoint's level for display; an id missing from the table shows
  // 0, and a text without {0} is returned unchanged.
  const TG00301* checkPoint = Configs::TG00301.Find(std::to_string(checkPointId));
  std::string text = Language::GetText(kStageText);
  if (const size_t at = text.find("{0}"); at != std::string::npos)
    text.replace(at, 3, FormatInteger(checkPoint ? checkPoint->Level : 0));
  return text;
}

}  // namespace

G00303::G00303(Paths paths) : m_paths(std::move(paths)) {}

G00303::~G00303() = default;

void G00303::Awake() {
  engine::Node& self = *node();
  m_txt_coin = Utils::FindWidget<engine::Text>(self, m_paths.coin, kOwner, "award text");
  m_txt_exp = Utils::FindWidget<engine::Text>(self, m_paths.exp, kOwner, "experience text");
  m_txt_stage = Utils::FindWidget<engine::Text>(self, m_paths.stage, kOwner, "stage text");
  m_panel_award = NodeAt(self, kAwardBlock, kOwner, "award block");
  m_repeat = NodeAt(self, m_paths.repeat, kOwner, "line of a repeated solve");
  if (auto* bonus = Utils::FindWidget<engine::Text>(self, m_paths.bonus, kOwner, "video bonus text"))
    bonus->SetText(FormatBonus(kAdsAward));
  Utils::BindButton(self, m_paths.btnNext, kOwner, [this] { OnClickNext(); });
  Utils::BindButton(self, m_paths.btnAgain, kOwner, [this] { OnClickAgain(); });
  Utils::BindButton(self, m_paths.btnHome, kOwner, [this] { OnClickHome(); });
  // Applies the flag to the nodes just found, in case it was set while they were still null.
  IsShowAward(isShowAward);
}

void G00303::Start() {
  Settle();
  PlaySoundEffect("sound_eff_popup");
}

void G00303::Settle() {
  if (m_settled) return;
  // Set before paying, so a call arriving during the payment cannot pay twice. isShowAward is read
  // at this one moment; changing it later does not alter this payment.
  m_settled = true;
  GM& gm = GM::GetInstance();
  // The checkpoint is done: nothing to resume until the player picks the next one.
  gm.SetSavedGameID(0);
  if (isShowAward) {
    gm.AddDiamond(m_award, true);
    gm.AddExp(m_exp);
  }
}

// Both score and m_level hold the checkpoint's id, and lv the G003 value sent with the refresh
// event. Texts go into widgets Awake has found, and Awake does not refill them, so it has to run
// first.
void G00303::Load(int score, int next, int lv, int award, int exp) {
  m_level = score;
  m_next = next;
  m_lv = lv;
  m_award = award;
  m_exp = exp;
  if (m_txt_coin) m_txt_coin->SetText("+ " + FormatInteger(award));
  if (m_txt_exp) m_txt_exp->SetText(FormatBonus(exp));
  if (m_txt_stage) {
    if (const std::string& font = Language::GetFont(); !font.empty()) m_txt_stage->SetFont(font);
    m_txt_stage->SetText(StageText(score));
  }
  if (score >= kFirstCheckPointScore) GM::GetInstance().SetFirstFinishGame();
}

void G00303::IsShowAward(bool isShow) {
  isShowAward = isShow;
  if (m_panel_award && m_panel_award->activeSelf() != isShow) m_panel_award->SetActive(isShow);
  if (m_repeat && m_repeat->activeSelf() == isShow) m_repeat->SetActive(!isShow);
}

// The record is a highest id, so one comparison is enough: with a record of 10012, 10012 is a
// repeat and 10013 a first solve. A skipped lower checkpoint counts as solved.
bool G00303::IsFirstSolve(int id) { return id >= GM::GetInstance().GetScoreRecord(3) + 1; }

void G00303::LoadCheckPoint(const TG00301& checkPoint) {
  Load(checkPoint.ID, checkPoint.Next, checkPoint.G003, checkPoint.Award, checkPoint.Target * kExpPerColor);
  IsShowAward(IsFirstSolve(checkPoint.ID));
}

void G00303::OnClickNext() {
  if (m_left) return;
  engine::DevLog::Write("On next lv");
  // Settle cleared the saved game; going on to the next checkpoint makes it resumable again.
  GM::GetInstance().SetSavedGameID(gameID);
  const TG00301* next = Configs::TG00301.Find(std::to_string(m_next));
  if (M00301* model = M00301::GetInstance()) {
    model->DestroyMap();
    if (next)
      model->StartNewGame(next->ID);
    else
      engine::DevLog::Write("G00303: checkpoint " + std::to_string(m_next) +
                            " is missing; nothing to play next");
  } else {
    engine::DevLog::Write("G00303: no colour-link board to play the next checkpoint");
  }
  GlobalEventHandle::EmitDoRefreshCheckPoint(m_lv);
  PlaySoundEffect("sound_eff_button");
  Close();
  // The id of the checkpoint just solved decides, not the next one: 10010 brings the
  // advertisement, 10011 does not.
  if (m_level % kFinishEvery == 0)
    AdsManager::GetInstance().Play(AdType::Finish, nullptr, nullptr, kAdsAward, nullptr);
}

void G00303::OnClickAgain() {
  if (m_left) return;
  // The answer may come after the panel is gone, so the weak pointer has to be tested before
  // m_left, which lives in the panel.
  std::weak_ptr<bool> alive = m_alive;
  AdsManager::GetInstance().Play(
      AdType::MultiAwards,
      [this, alive] {
        // An answer for a panel that was already answered otherwise grants nothing more.
        if (alive.expired() || m_left) return;
        // Settle has already paid the award once, so a first solve worth 20 ends at 40 diamonds,
        // with no second share of experience.
        if (isShowAward) GM::GetInstance().AddDiamond(m_award, true);
        GlobalEventHandle::EmitDoRefreshCheckPoint(m_lv);
        OnClickNext();
      },
      nullptr, kAdsAward, nullptr);
}

void G00303::OnClickHome() {
  if (m_left) return;
  if (M00301* model = M00301::GetInstance()) model->DestroyMap();
  GM& gm = GM::GetInstance();
  gm.SetSavedGameID(0);
  gm.ResetToNewGame();
  gm.ResetConsumeCount();
  GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
  GlobalEventHandle::EmitDoRefreshCheckPoint(m_lv);
  PlaySoundEffect("sound_eff_button");
  Close();
}

void G00303::Close() {
  if (m_left) return;
  // Set before closing, so nothing that the closing triggers can answer the panel again.
  m_left = true;
  DialogManager::CloseDialogOf(node());
}

void RegisterG00303Component() { engine::ComponentRegistry::Register("G00303", MakeG00303); }

}  // namespace trio
