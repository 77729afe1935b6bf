// The one entry point for every offer made in exchange for watching a video. The purpose of a
// request decides what happens: the free-diamond video (subject to a ten-minute cool-down), the
// doubled reward and the skin unlock show a rewarded video of one of two networks; every other
// purpose runs its success step at once. The manager also runs the cool-down countdown that the
// screens with a free-diamond button show.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/ad_type.h"
#include "core/stored_keys.h"

namespace trio {

class AdsManager {
 public:
  using Callback = std::function<void()>;

  // Seconds between two free-diamond videos.
  static constexpr int64_t kCoolDownSeconds = 600;
  // The daily task counting watched free-diamond videos.
  static constexpr int kVideoTaskId = 100105;

  // Creates the manager at start-up (replacing any earlier one): the cool-down resumes from the
  // stored completion time and the start is stored as the last interstitial time.
  static void Initialize();
  // The manager; an empty one (no video ever watched) when Initialize has not run.
  static AdsManager& GetInstance();
  static void ResetInstance();

  // Whether the free-diamond video may be watched now (its cool-down is over).
  bool IsWatch() const { return m_isWatch; }

  // The countdown step, once per frame: emits AdsHandle("mm:ss", false) on every frame of the
  // cool-down and AdsHandle(text, true) once on the frame it ends; nothing while a video is
  // available.
  void Update();

  // One offer of purpose `type`. Every callback may be empty. `unLoadCallfunc` runs (after a
  // toast) when no network has a video; success and cancel then do not run. A value outside
  // AdType does nothing.
  void Play(AdType type, Callback finishCallback, Callback cancelCallback, int awardValue,
            Callback unLoadCallfunc);

  // Whole seconds since 1970-01-01 00:00 UTC.
  static int64_t GetTimeStamp();
  // The stored completion time of the last free-diamond video; 0 when there is none, or when the
  // stored text is not a time stamp or one before 1970 (logged once).
  int64_t GetPreVedioTime();
  // The cool-down restarts now (stored).
  void SaveVedioTime();
  // Called when the application is paused.
  void SaveInsertTime();

  int64_t preVedioTime() const { return m_preVedioTime; }
  int64_t preInsertTime() const { return m_preInsertTime; }

 private:
  // Shows a rewarded video of the first network that has one; false when neither has.
  static bool ShowRewardVideo(Callback finishCallback, Callback cancelCallback);
  // What a completed free-diamond video does.
  static void OnStimulateComplete(int awardValue);

  static std::unique_ptr<AdsManager> s_instance;

  int64_t m_preVedioTime = 0;
  bool m_isWatch = false;
  int64_t m_preInsertTime = 0;
  // Damaged stored values, reported once per key.
  StoredValueReport m_report;
};

}  // namespace trio
