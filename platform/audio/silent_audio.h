// An audio device that makes no sound: headless runs and tests. It keeps the state a real
// device would have (clip, looping, playing, paused, muted) and records the one-shots it was
// asked to play, so tests can see what would have been heard. A clip plays only when its file
// exists, as on the real device. The music's starts and stops go to the developer log, so a
// headless run shows what a player would have heard.
#pragma once

#include <deque>
#include <set>
#include <string>
#include <string_view>

#include "platform/audio/audio_device.h"
#include "platform/resources/resources.h"

namespace engine {

class SilentAudio : public AudioDevice {
 public:
  static constexpr size_t kRecordedOneShots = 64;

  explicit SilentAudio(Resources resources);

  void SetMusicClip(std::string_view resourcePath) override;
  void SetMusicLoop(bool loop) override;
  // Resumes paused music, starts stopped music from the beginning and leaves playing music
  // alone. Music whose clip file is missing does not start. Without a clock, music that does
  // not loop simply stays playing.
  void PlayMusic() override;
  void StopMusic() override;
  void PauseMusic() override;
  void SetMusicMute(bool mute) override;
  bool IsMusicPlaying() const override { return playing_ && !paused_; }
  bool IsMusicMuted() const override { return muted_; }
  bool PlayOneShot(std::string_view resourcePath) override;
  void SetEffectLoop(bool loop) override { effectLoop_ = loop; }
  void SetMusicVolume(float gain) override { musicVolume_ = gain; }
  void SetEffectVolume(float gain) override { effectVolume_ = gain; }

  const std::string& musicClip() const { return musicClip_; }
  bool musicLoop() const { return musicLoop_; }
  bool IsMusicPaused() const { return playing_ && paused_; }
  bool effectLoop() const { return effectLoop_; }
  float musicVolume() const { return musicVolume_; }
  float effectVolume() const { return effectVolume_; }
  // The clips of the last one-shots that played, oldest first.
  const std::deque<std::string>& oneShots() const { return oneShots_; }
  void ClearOneShots() { oneShots_.clear(); }

 private:
  // True when the clip has a file; a missing one is logged the first time only.
  bool ClipExists(std::string_view resourcePath, std::string_view what);

  Resources resources_;
  std::string musicClip_;
  bool musicLoop_ = false;
  bool playing_ = false;
  bool paused_ = false;
  bool muted_ = false;
  bool effectLoop_ = false;
  float musicVolume_ = 1.0f;
  float effectVolume_ = 1.0f;
  std::deque<std::string> oneShots_;
  std::set<std::string, std::less<>> found_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
