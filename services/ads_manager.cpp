#include "services/ads_manager.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "services/ads_util.h"
#include "core/global_event_handle.h"
#include "core/gm.h"
#include "core/stored_keys.h"
#include "core/stored_lists.h"
#include "platform/world.h"
#include "services/task_data.h"
#include "ui/toast_manager.h"

namespace trio {

std::unique_ptr<AdsManager> AdsManager::s_instance;

namespace {

engine::KeyValueStore& Store() { return *engine::World::Get().store; }

// Toasted when a free-diamond video is asked for during its cool-down.
constexpr const char* kTextCoolingDown = "TXT_NO_50013";
// Toasted when neither network has a video to show.
constexpr const char* kTextNoVideo = "TXT_NO_50014";

void ToastText(const char* textId) { ToastManager::Show(textId, true); }

// "mm:ss" of the seconds left ("{0:D2}:{1:D2}": 599 reads 09:59).
std::string CountdownText(int64_t secondsLeft) {
  const long long left = std::max<int64_t>(secondsLeft, 0);
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", left / 60, left % 60);
  return text;
}

}  // namespace

void AdsManager::Initialize() {
  s_instance = std::make_unique<AdsManager>();
  s_instance->m_preVedioTime = s_instance->GetPreVedioTime();
  s_instance->SaveInsertTime();
}

AdsManager& AdsManager::GetInstance() {
  if (!s_instance) s_instance = std::make_unique<AdsManager>();
  return *s_instance;
}

void AdsManager::ResetInstance() { s_instance.reset(); }

void AdsManager::Update() {
  if (m_isWatch) return;
  const int64_t now = GetTimeStamp();
  // A completion time in the future means the clock was set back: the cool-down starts again
  // from now instead of lasting until the clock catches up (which could be days).
  if (now < m_preVedioTime) {
    m_preVedioTime = now;
    WriteTimeStamp(Store(), StoredKeys::PreVedioTime, m_preVedioTime);
  }
  // The stored time is read as no earlier than 1970 and is now no later than now: the difference
  // lies between 0 and now and cannot overflow.
  const int64_t left = kCoolDownSeconds - (now - m_preVedioTime);
  if (left <= 0) m_isWatch = true;
  GlobalEventHandle::EmitAdsHandle(CountdownText(left), m_isWatch);
}

void AdsManager::Play(AdType type, Callback finishCallback, Callback cancelCallback, int awardValue,
                      Callback unLoadCallfunc) {
  bool shown = true;
  switch (type) {
    case AdType::Stimulate:
      if (!m_isWatch) {
        ToastText(kTextCoolingDown);
        return;
      }
      // A cancelled free video changes nothing: it stays available.
      shown = ShowRewardVideo([awardValue] { OnStimulateComplete(awardValue); }, nullptr);
      break;
    case AdType::MultiAwards:
      shown = ShowRewardVideo(
          [awardValue, finish = std::move(finishCallback)] {
            GM::GetInstance().AddDiamond(awardValue, true);
            if (finish) finish();
          },
          std::move(cancelCallback));
      break;
    case AdType::Skin:
      shown = ShowRewardVideo(std::move(finishCallback), std::move(cancelCallback));
      break;
    case AdType::GotoMainPage:
    case AdType::GetTask:
    case AdType::GetAchiev:
    case AdType::ResetLife:
    case AdType::UseProp:
    case AdType::Refresh:
    case AdType::Continue:
    case AdType::Finish:
    case AdType::ForceGround:
    case AdType::ResetLife2:
      if (finishCallback) finishCallback();
      return;
    default:
      return;
  }
  if (shown) return;
  ToastText(kTextNoVideo);
  if (unLoadCallfunc) unLoadCallfunc();
}

bool AdsManager::ShowRewardVideo(Callback finishCallback, Callback cancelCallback) {
  if (AdsUtil::isRewardAdsLoaded()) {
    AdsUtil::showRewardAds(std::move(finishCallback), std::move(cancelCallback));
    return true;
  }
  if (AdsUtil::isRewardISAdsLoaded()) {
    AdsUtil::showRewardISAds(std::move(finishCallback), std::move(cancelCallback));
    return true;
  }
  return false;
}

void AdsManager::OnStimulateComplete(int awardValue) {
  AdsManager& manager = GetInstance();
  manager.m_isWatch = false;
  manager.SaveVedioTime();
  GM::GetInstance().AddDiamond(awardValue, true);
  TaskData::GetInstance().Add(kVideoTaskId, 1, true);
}

int64_t AdsManager::GetTimeStamp() { return engine::World::Get().clock->UtcNowSeconds(); }

int64_t AdsManager::GetPreVedioTime() { return ReadTimeStamp(Store(), StoredKeys::PreVedioTime, m_report); }

void AdsManager::SaveVedioTime() {
  m_preVedioTime = GetTimeStamp();
  WriteTimeStamp(Store(), StoredKeys::PreVedioTime, m_preVedioTime);
}

void AdsManager::SaveInsertTime() {
  m_preInsertTime = GetTimeStamp();
  WriteTimeStamp(Store(), StoredKeys::PreInsertTime, m_preInsertTime);
}

}  // namespace trio
