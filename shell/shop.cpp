/*
 * Runs the shop page: the diamond counter, the free-video button with its countdown line, and the
 * buttons that lead to other pages. The balance is polled in Update, while the countdown arrives
 * through the ads event and is kept in m_timer, so Start can draw whatever came in after Awake.
 * ShowTimer is the one place that turns this text and the ads manager's state into colours and
 * words. Page changes are only requested, by emitting global events. Both subscriptions made in
 * Awake are undone together in Unsubscribe.
 */
#include "shell/shop.h"

#include <nlohmann/json.hpp>

#include "services/ads_manager.h"
#include "core/global_event_handle.h"
#include "core/gm.h"
#include "core/language.h"
#include "ui/template_paths.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "ui/number_format.h"
#include "ui/overlay_number.h"
#include "ui/utils.h"

namespace trio {

namespace {

constexpr const char* kFreeText = "TXT_NO_50037";
constexpr const char* kNextVideoText = "TXT_NO_60043";
// The video button while a video can be watched, and while it cools down (still tappable: the
// toast then tells the player to come back later).
constexpr engine::Color kReadyColor{0x3D / 255.0f, 0xC4 / 255.0f, 0x7E / 255.0f, 1};
constexpr engine::Color kCoolingColor{0xB4 / 255.0f, 0xB1 / 255.0f, 0xC9 / 255.0f, 1};
// The line under it: green news while free, a quiet grey while counting down.
constexpr engine::Color kFreeTextColor{0x2E / 255.0f, 0x9E / 255.0f, 0x63 / 255.0f, 1};
constexpr engine::Color kWaitTextColor{0x8A / 255.0f, 0x88 / 255.0f, 0xA8 / 255.0f, 1};

std::unique_ptr<engine::Component> MakeShop(engine::Node&, const nlohmann::json& p, std::string& error) {
  Shop::Paths paths;
  if (!ReadPaths(p,
                 {{"balance", &paths.balance},
                  {"video", &paths.video},
                  {"timer", &paths.timer},
                  {"return", &paths.back},
                  {"award", &paths.award},
                  {"task", &paths.task},
                  {"achiev", &paths.achiev},
                  {"signin", &paths.signin}},
                 error))
    return nullptr;
  // The award text and the three ways to other pages are optional; the rest is required. Note that
  // the "return" key fills the field named back.
  if (paths.balance.empty() || paths.video.empty() || paths.timer.empty() || paths.back.empty()) {
    error = "Shop needs the paths \"balance\", \"video\", \"timer\" and \"return\"";
    return nullptr;
  }
  return std::make_unique<Shop>(std::move(paths));
}

}  // namespace

Shop::Shop(Paths paths) : m_paths(std::move(paths)) {}

Shop::~Shop() { Unsubscribe(); }

void Shop::Awake() {
  engine::Node& self = *node();
  m_balance = Utils::FindWidget<OverlayNumber>(self, m_paths.balance, "Shop", "balance counter");
  m_txt_timer = Utils::FindWidget<engine::Text>(self, m_paths.timer, "Shop", "countdown text");
  m_btn_video = Utils::BindButton(self, m_paths.video, "Shop", [this] { OnClickVideo(); });
  Utils::BindButton(self, m_paths.back, "Shop", [this] { OnClickReturn(); });
  // The second string is the page name sent with the event, and it is not always the JSON key: the
  // "achiev" path sends "achive" and the "signin" path sends "activity".
  const std::pair<const std::string*, const char*> ways[] = {
      {&m_paths.task, "task"}, {&m_paths.achiev, "achive"}, {&m_paths.signin, "activity"}};
  for (const auto& [path, page] : ways)
    Utils::BindButton(self, *path, "Shop", [this, name = std::string(page)] { OnClickWay(name); });
  // Shows the same constant that OnClickVideo passes on, so the number on the page and the one
  // requested cannot drift apart.
  if (auto* award = Utils::FindWidget<engine::Text>(self, m_paths.award, "Shop", "award text"))
    award->SetText(FormatBonus(kFreeVideoAward));
  GlobalEventHandle::AddAdsHandle(this, &Shop::OnRefreshAdsTimer);
  Language::GetInstance().AddEvent(this, &Shop::OnLanguageChanged);
  m_subscribed = true;
}

void Shop::Start() {
  if (m_balance) m_balance->SetStartNumber(GM::GetInstance().Diamond());
  ShowTimer(m_timer);
}

void Shop::Update(float) {
  // Diamonds come in while the page shows (the video) or while it is hidden; the counter
  // rolls to the balance either way.
  const int balance = GM::GetInstance().Diamond();
  // Compares with the number the counter is heading for, not the one on display. Going from 20 to
  // 25, setNum(25) is called once and the following frames leave the roll alone; comparing with
  // the displayed number would call it again on every frame of the roll.
  if (m_balance && m_balance->EndNumber() != balance) m_balance->setNum(balance);
  Utils::BackListener(node(), [this] { OnClickReturn(); });
}

void Shop::OnDestroy() { Unsubscribe(); }

// Reached from both OnDestroy and the destructor; the flag lets only the first call remove the
// handlers.
void Shop::Unsubscribe() {
  if (!m_subscribed) return;
  m_subscribed = false;
  GlobalEventHandle::RemoveAdsHandle(this, &Shop::OnRefreshAdsTimer);
  if (Language::HasInstance()) Language::GetInstance().RemoveEvent(this, &Shop::OnLanguageChanged);
}

void Shop::OnClickVideo() {
  AdsManager::GetInstance().Play(AdType::Stimulate, nullptr, nullptr, kFreeVideoAward, nullptr);
}

void Shop::OnClickReturn() { GlobalEventHandle::EmitDoClickBottom(); }

void Shop::OnClickWay(const std::string& name) { GlobalEventHandle::EmitClickPageButtonHandle(name, 0); }

// The text is stored before drawing. The flag argument is ignored because ShowTimer asks the ads
// manager directly.
void Shop::OnRefreshAdsTimer(const std::string& timer, bool) {
  m_timer = timer;
  ShowTimer(timer);
}

// The button is coloured before the text is checked, so a page whose countdown text was not found
// still shows whether a video is ready.
void Shop::ShowTimer(const std::string& timer) {
  const bool free = AdsManager::GetInstance().IsWatch();
  if (m_btn_video)
    if (auto* image = m_btn_video->GetComponent<engine::Image>())
      image->SetColor(free ? kReadyColor : kCoolingColor);
  if (!m_txt_timer) return;
  m_txt_timer->SetColor(free ? kFreeTextColor : kWaitTextColor);
  // An empty font name means there is none to apply, and the text keeps the font it has.
  if (const std::string& font = Language::GetFont(); !font.empty()) m_txt_timer->SetFont(font);
  if (free) {
    m_txt_timer->SetText(Language::GetText(kFreeText));
    return;
  }
  // Until the first countdown step the wait is not known yet.
  if (timer.empty()) {
    // Clears whatever the line showed before, such as the free text.
    m_txt_timer->SetText("");
    return;
  }
  std::string text = Language::GetText(kNextVideoText);
  // Only the first "{0}" is replaced, three characters long: "Next in {0}" with "04:59" becomes
  // "Next in 04:59". A translation without the placeholder is shown as it is, without the time.
  if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, timer);
  m_txt_timer->SetText(std::move(text));
}

void RegisterShopComponent() { engine::ComponentRegistry::Register("Shop", MakeShop); }

}  // namespace trio
