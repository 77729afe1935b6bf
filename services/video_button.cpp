/*
 * Connects one button to two events, the video timer and the language, which both end in
 * ShowTimer. OnRefresh keeps the last timer text, so a language change can redraw the label
 * without waiting for a tick. Bind only stores the widgets; nothing is followed until Subscribe.
 */
#include "services/video_button.h"

#include "core/global_event_handle.h"
#include "core/language.h"
#include "platform/widgets/text.h"
#include "services/ads_manager.h"

namespace trio {

namespace {

constexpr const char* kFreeText = "TXT_NO_50037";

}  // namespace

void VideoButton::Bind(engine::Node* icon, engine::Text* countdown, std::function<void(engine::Node*)> onChanged) {
  m_icon = icon;
  m_countdown = countdown;
  m_onChanged = std::move(onChanged);
}

void VideoButton::Subscribe() {
  if (m_subscribed) return;
  m_subscribed = true;
  m_timerToken = GlobalEventHandle::AddAdsHandle(
      [this](const std::string& timer, bool isWatch) { OnRefresh(timer, isWatch); });
  m_languageToken = Language::GetInstance().AddEvent([this] { ShowTimer(); });
}

// Both callbacks hold `this`, so they must be gone before the button is; the destructor calls this
// too, and the flag makes a second call do nothing.
void VideoButton::Unsubscribe() {
  if (!m_subscribed) return;
  m_subscribed = false;
  GlobalEventHandle::RemoveAdsHandle(m_timerToken);
  if (Language::HasInstance()) Language::GetInstance().RemoveEvent(m_languageToken);
}

void VideoButton::OnRefresh(const std::string& timer, bool isWatch) {
  m_timer = timer;
  ShowTimer();
  if (isWatch)
    m_tip.Play(m_icon);
  else
    m_tip.Stop(m_icon);
}

void VideoButton::ShowTimer() {
  if (!m_countdown) return;
  if (const std::string& font = Language::GetFont(); !font.empty() && font != m_countdown->font())
    m_countdown->SetFont(font);
  std::string shown = AdsManager::GetInstance().IsWatch() ? Language::GetText(kFreeText) : m_timer;
  // An unchanged text ends here, so the page's callback runs only for a new one.
  if (shown == m_countdown->text()) return;
  m_countdown->SetText(std::move(shown));
  if (m_onChanged) m_onChanged(m_countdown->node());
}

void VideoButton::ShowIfWaiting() {
  if (!AdsManager::GetInstance().IsWatch()) return;
  ShowTimer();
  m_tip.Play(m_icon);
}

}  // namespace trio
