// Sound and music through Web Audio (web_audio.js). The clips are the same .wav files as on
// desktop, fetched by the page and decoded by the browser.
#include <algorithm>

#include "platform/log/dev_log.h"
#include "platform/web/web_devices.h"
#include "platform/web/web_js_text.h"

extern "C" {
int trio_audio_open();
void trio_audio_set_music(const char* path, size_t pathLength);
void trio_audio_set_music_loop(int loop);
void trio_audio_play_music();
void trio_audio_stop_music();
void trio_audio_pause_music();
int trio_audio_music_playing();
void trio_audio_set_gains(double music, double effects);
int trio_audio_play_effect(const char* path, size_t pathLength);
void* trio_media_failures();
}

namespace engine {

namespace {

using web::JsData;

// Gains outside 0 .. 1 (NaN too) are clamped, as the desktop device does.
float Clamped(float gain) { return gain > 0.0f ? std::min(gain, 1.0f) : 0.0f; }

class WebAudio final : public AudioDevice {
 public:
  WebAudio() { ApplyGains(); }
  ~WebAudio() override { trio_audio_stop_music(); }

  void SetMusicClip(std::string_view resourcePath) override {
    trio_audio_set_music(JsData(resourcePath), resourcePath.size());
  }
  void SetMusicLoop(bool loop) override { trio_audio_set_music_loop(loop ? 1 : 0); }
  void PlayMusic() override {
    ReportFailures();
    trio_audio_play_music();
  }
  void StopMusic() override { trio_audio_stop_music(); }
  void PauseMusic() override { trio_audio_pause_music(); }
  void SetMusicMute(bool mute) override {
    muted_ = mute;
    ApplyGains();
  }
  bool IsMusicPlaying() const override { return trio_audio_music_playing() != 0; }
  bool IsMusicMuted() const override { return muted_; }
  bool PlayOneShot(std::string_view resourcePath) override {
    ReportFailures();
    if (trio_audio_play_effect(JsData(resourcePath), resourcePath.size())) return true;
    DevLog::Write("audio: cannot load effect \"" + std::string(resourcePath) + "\": no such sound resource");
    return false;
  }
  void SetEffectLoop(bool loop) override { effectLoop_ = loop; }
  void SetMusicVolume(float gain) override {
    musicGain_ = Clamped(gain);
    ApplyGains();
  }
  void SetEffectVolume(float gain) override {
    effectGain_ = Clamped(gain);
    ApplyGains();
  }

 private:
  // Clips are fetched and decoded in the background: what failed since is said when sound is next asked for.
  static void ReportFailures() {
    if (const std::optional<std::string> failures = web::TakeJsText(trio_media_failures()))
      DevLog::Write("audio: the page could not load: " + *failures);
  }

  void ApplyGains() const { trio_audio_set_gains(muted_ ? 0.0 : musicGain_, effectGain_); }

  bool muted_ = false;
  bool effectLoop_ = false;  // kept like the desktop device's; one-shots play once
  float musicGain_ = 1.0f;
  float effectGain_ = 1.0f;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateWebAudio(std::string& error) {
  if (!trio_audio_open()) {
    error = "the browser has no Web Audio";
    return nullptr;
  }
  return std::make_unique<WebAudio>();
}

}  // namespace engine
