#include "progression/activity.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "services/ads_manager.h"
#include "core/configs.h"
#include "core/global_event_handle.h"
#include "core/gm.h"
#include "platform/log/dev_log.h"
#include "platform/scene/draw_order.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "platform/widgets/widget_params.h"
#include "progression/color_list.h"
#include "services/login_data.h"
#include "ui/dialog_manager.h"
#include "ui/localised_text.h"
#include "ui/made_dialog.h"
#include "ui/number_format.h"
#include "ui/utils.h"

namespace trio {

namespace {

constexpr const char* kLoginRewardsTemplate = "Prefabs/activity";

constexpr const char* kTextClaim = "TXT_NO_20001";
constexpr const char* kTextClaimed = "TXT_NO_50006";
// The waiting day's highlight breathes between full and this alpha.
constexpr float kPulseAlpha = 0.35f;
constexpr float kPulseSeconds = 0.8f;
// The claim buttons while no day waits.
constexpr float kIdleButtonAlpha = 0.45f;

const TActivity* DayEntry(int day) { return Configs::TActivitys.Find(std::to_string(day)); }

void SetText(engine::Node* node, std::string value) {
  if (auto* text = node ? node->GetComponent<engine::Text>() : nullptr) text->SetText(std::move(value));
}

void SetImageColor(engine::Node* node, engine::Color color) {
  if (auto* image = node ? node->GetComponent<engine::Image>() : nullptr) image->SetColor(color);
}

void SetActive(engine::Node* node, bool active) {
  if (node && node->activeSelf() != active) node->SetActive(active);
}

// The waiting day's highlight: a slow breathing of its alpha while it is shown.
void Pulse(engine::Node* light, bool on) {
  auto* image = light ? light->GetComponent<engine::Image>() : nullptr;
  if (!image) return;
  engine::Tweens::Current().Kill(static_cast<const engine::Component*>(image));
  image->SetAlpha(1);
  if (on)
    engine::DOFade(image, kPulseAlpha, kPulseSeconds)
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

std::unique_ptr<engine::Component> MakeActivity(engine::Node&, const nlohmann::json& p, std::string& error) {
  Activity::Settings s;
  if (!engine::CheckMembers(
          p, {"items", "colors", "colors2", "buttonColors", "claim", "double", "ads", "return"}, error))
    return nullptr;
  if (!p.contains("items") || !p["items"].is_array() || p["items"].size() != Activity::kDays) {
    error = "Activity needs \"items\", the paths of the seven day views";
    return nullptr;
  }
  for (size_t i = 0; i < s.items.size(); ++i) {
    if (!p["items"][i].is_string() || p["items"][i].get<std::string>().empty()) {
      error = "\"items\": every entry must be the path of a day view";
      return nullptr;
    }
    s.items[i] = p["items"][i].get<std::string>();
  }
  std::vector<engine::Color> buttons;
  if (!ReadColorList(p, "colors", 3, "Activity", s.colors, error) ||
      !ReadColorList(p, "colors2", 3, "Activity", s.colors2, error) ||
      !ReadColorList(p, "buttonColors", 3, "Activity", buttons, error))
    return nullptr;
  for (size_t i = 0; i < s.buttonColors.size(); ++i) s.buttonColors[i] = buttons[i];
  if (!engine::ReadMember(p, "claim", s.claim, error) || !engine::ReadMember(p, "double", s.doubled, error) ||
      !engine::ReadMember(p, "ads", s.ads, error) || !engine::ReadMember(p, "return", s.back, error))
    return nullptr;
  if (s.claim.empty() || s.doubled.empty() || s.ads.empty() || s.back.empty()) {
    error = "Activity needs the button paths \"claim\", \"double\", \"ads\" and \"return\"";
    return nullptr;
  }
  return std::make_unique<Activity>(std::move(s));
}

}  // namespace

Activity::Activity(Settings settings)
    : m_colors(settings.colors), m_colors2(settings.colors2), m_settings(std::move(settings)) {}

Activity::~Activity() { *m_alive = false; }

void Activity::Awake() {
  m_items.assign(kDays, nullptr);
  for (int d = 1; d <= kDays; ++d) {
    engine::Node* view = node()->Find(m_settings.items[d - 1]);
    if (!view) {
      engine::DevLog::Write("Activity: no day view at \"" + m_settings.items[d - 1] + "\"");
      continue;
    }
    m_items[d - 1] = view;
    // The whole day card takes the tap (a comfortable target); its pill only shows the state.
    if (auto* button = view->GetComponent<engine::Button>())
      button->AddClickHandler([this, d] { OnClickButton(d); });
    else
      engine::DevLog::Write("Activity: the day view \"" + m_settings.items[d - 1] + "\" has no button");
  }
  Bind(m_settings.claim, &Activity::OnClickNo);
  Bind(m_settings.doubled, &Activity::OnClickVedio);
  Bind(m_settings.ads, &Activity::OnClickAds);
  Bind(m_settings.back, &Activity::OnClickReturn);
  m_claim = node()->Find(m_settings.claim);
  m_double = node()->Find(m_settings.doubled);
}

void Activity::Bind(const std::string& path, void (Activity::*method)()) {
  engine::Node* n = node()->Find(path);
  auto* button = n ? n->GetComponent<engine::Button>() : nullptr;
  if (!button) {
    engine::DevLog::Write("Activity: no button at \"" + path + "\"");
    return;
  }
  button->AddClickHandler([this, method] { (this->*method)(); });
}

void Activity::Start() { ShowDays(); }

void Activity::OnEnable() {
  if (started()) ShowDays();
}

void Activity::Update(float) {
  // The day step and the other copy of this screen (page and dialog) change the sign-in
  // without telling anyone, so the shown days are compared with the store each frame.
  if (!m_shown || LoginData::GetInstance().GetSignInData() != m_shownStates ||
      GM::GetInstance().GetLocalSkinID() != m_shownSkin)
    ShowDays();
  // As a page the back key returns to the main page; a dialog leaves the key to the dialog stack.
  if (!IsDialog()) Utils::BackListener(node(), [this] { OnClickReturn(); });
}

void Activity::ShowDays() {
  const std::vector<int32_t> states = LoginData::GetInstance().GetSignInData();
  const int skin = GM::GetInstance().GetLocalSkinID();
  const std::vector<engine::Color>& colors = ColorsForSkin(skin, m_colors, m_colors2);
  for (int d = 1; d <= kDays; ++d) {
    const int state = static_cast<size_t>(d) <= states.size() ? states[d - 1] : LoginData::kNotReached;
    ShowDay(d, state, colors);
  }
  ShowButtons(WaitingDay() != 0);
  m_shownStates.assign(states.begin(), states.end());
  m_shownSkin = skin;
  m_shown = true;
}

void Activity::ShowDay(int day, int state, const std::vector<engine::Color>& colors) {
  engine::Node* view = m_items[day - 1];
  if (!view) return;
  const TActivity* entry = DayEntry(day);
  if (entry) {
    SetText(view->Find("img_icon/img_bg/txt_value"), FormatInteger(entry->Item));
    ShowTextId(view->Find("txt_desc01"), entry->Desc);
  } else {
    // A table without the day cannot pay it; the view says nothing rather than a wrong amount.
    SetText(view->Find("img_icon/img_bg/txt_value"), "");
    engine::DevLog::Write("Activity: the sign-in table has no day " + std::to_string(day));
  }
  const bool claimed = state == LoginData::kClaimed;
  const bool waiting = state == LoginData::kWaiting && entry;
  SetActive(view->Find("img_finish"), claimed);
  SetImageColor(view->Find("img_item_bg"), colors[claimed ? kColorClaimed : kColorOpen]);
  ShowTextId(view->Find("button/txt"), claimed ? kTextClaimed : kTextClaim);

  // The waiting day stands out; the others' buttons show they cannot be pressed.
  engine::Node* light = view->Find("img_light");
  const bool wasWaiting = light && light->activeSelf();
  SetImageColor(light, colors[kColorWaiting]);
  SetActive(light, waiting);
  // A highlight already breathing goes on undisturbed.
  if (!waiting || !wasWaiting) Pulse(light, waiting);
  SetActive(view->Find("img_rays"), waiting);
  engine::Node* button = view->Find("button");
  const size_t look = claimed ? 2 : waiting ? 1 : 0;
  SetImageColor(button, m_settings.buttonColors[look]);
  if (auto* b = view->GetComponent<engine::Button>()) b->SetInteractable(waiting);
}

void Activity::ShowButtons(bool waiting) {
  for (engine::Node* n : {m_claim, m_double}) {
    if (!n) continue;
    if (auto* group = n->GetComponent<engine::CanvasGroup>()) {
      group->alpha = waiting ? 1.0f : kIdleButtonAlpha;
      group->interactable = waiting;
    }
    if (auto* button = n->GetComponent<engine::Button>()) button->SetInteractable(waiting);
  }
}

int Activity::WaitingDay() {
  const int day = LoginData::GetInstance().GetWaitingDay();
  return day != 0 && DayEntry(day) ? day : 0;
}

bool Activity::Claim(int id) {
  const TActivity* entry = DayEntry(id);
  if (!entry) return false;
  // Only the waiting day pays: a day not reached yet, or one already claimed, must not.
  const std::vector<int32_t> states = LoginData::GetInstance().GetSignInData();
  if (id < 1 || static_cast<size_t>(id) > states.size() || states[id - 1] != LoginData::kWaiting)
    return false;
  LoginData::GetInstance().SetSignInData(id, LoginData::kClaimed);
  GM::GetInstance().AddDiamond(entry->Item, true);
  RefreshDot();
  return true;
}

void Activity::ShowLoginRewards() {
  if (GM::GetInstance().IsNewUser()) return;
  const std::vector<int32_t> days = LoginData::GetInstance().GetSignInData();
  if (std::find(days.begin(), days.end(), LoginData::kWaiting) == days.end()) return;
  // A game left running over several days must not stack a second sign-in over the first.
  if (DialogManager* dialogs = DialogManager::GetInstance())
    for (const DialogData& open : dialogs->childs())
      if (open.child->GetComponent<Activity>()) return;
  MadeDialog<Activity> made = MakeDialog<Activity>(kLoginRewardsTemplate, "Activity");
  if (made.component) DialogManager::GetInstance()->show(std::move(made.tree), true);
}

void Activity::RefreshDot() { LoginData::CheckDotHandle(); }

void Activity::OnClickButton(int id) {
  if (Claim(id)) ShowDays();
}

void Activity::OnClickNo() {
  const int day = WaitingDay();
  if (day == 0) return;
  OnClickButton(day);
  CloseIfDialog();
}

void Activity::OnClickVedio() {
  const int day = WaitingDay();
  if (day == 0) return;
  const int award = DayEntry(day)->Item;
  std::shared_ptr<bool> alive = m_alive;
  // The video pays `award` itself; the claim then pays it a second time.
  auto finished = [this, alive, day] {
    const bool claimed = Claim(day);
    if (!*alive) return;
    if (claimed) ShowDays();
    CloseIfDialog();
  };
  // No video to show: the manager has said so; the dialog goes and the day keeps waiting.
  auto unavailable = [this, alive] {
    if (*alive) CloseIfDialog();
  };
  AdsManager::GetInstance().Play(AdType::MultiAwards, finished, nullptr, award, unavailable);
}

void Activity::OnClickAds() {
  AdsManager::GetInstance().Play(AdType::Stimulate, nullptr, nullptr, kFreeVideoAward, nullptr);
}

void Activity::OnClickReturn() {
  // The dialog may have opened over any screen, even a running game: it only closes.
  if (IsDialog()) {
    CloseIfDialog();
    return;
  }
  GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
}

bool Activity::IsDialog() const {
  DialogManager* dialogs = DialogManager::GetInstance();
  return dialogs && dialogs->Contains(node());
}

void Activity::CloseIfDialog() {
  DialogManager* dialogs = DialogManager::GetInstance();
  if (dialogs && dialogs->Top() == node()) dialogs->Close(nullptr);
}

void RegisterActivityComponent() { engine::ComponentRegistry::Register("Activity", MakeActivity); }

}  // namespace trio
