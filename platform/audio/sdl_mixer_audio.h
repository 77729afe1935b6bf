// The audio device on SDL2_mixer: the music source streams one clip (Mix_Music), the effect
// source plays each one-shot on a free mixer channel, so effects overlap. Clips are cached
// per resource path; one that fails to load is logged once and then plays nothing.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/audio_device.h"
#include "platform/resources/resources.h"

namespace engine {

class SdlMixerAudio : public AudioDevice {
 public:
  // Mixer channels for one-shots; when all are busy the oldest effect gives way.
  static constexpr int kEffectChannels = 16;
  // SDL_mixer's volume scale: a gain of 1 is 128 steps.
  static constexpr int kMixerFullVolume = 128;

  // The mixer volume for a gain, to the nearest step (clamped to 0 .. kMixerFullVolume).
  static int MixerVolume(float gain);

  ~SdlMixerAudio() override;
  SdlMixerAudio(const SdlMixerAudio&) = delete;
  SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

  // A different clip stops the music; looping applies from the next start.
  void SetMusicClip(std::string_view resourcePath) override;
  void SetMusicLoop(bool loop) override;
  // Resumes paused music, starts stopped music from the beginning and leaves playing music
  // alone.
  void PlayMusic() override;
  void StopMusic() override;
  void PauseMusic() override;
  // Muting silences the music without stopping it; unmuting restores its volume.
  void SetMusicMute(bool mute) override;
  bool IsMusicPlaying() const override;
  bool IsMusicMuted() const override;
  bool PlayOneShot(std::string_view resourcePath) override;
  // One-shots always play once; the flag is kept as the effect source's setting.
  void SetEffectLoop(bool loop) override;
  // The music's volume applies at once, or at the unmute while muted; the effects' applies to
  // every channel, the playing ones included.
  void SetMusicVolume(float gain) override;
  void SetEffectVolume(float gain) override;

 private:
  friend std::unique_ptr<SdlMixerAudio> CreateSdlMixerAudio(const Resources& resources, std::string& error);
  struct State;
  explicit SdlMixerAudio(std::unique_ptr<State> state);

  std::unique_ptr<State> state_;
};

// Opens the default audio output (SDL's audio subsystem and the mixer). Null with `error` set
// when no device opens, or when another mixer device is already open in this process, so the
// caller can fall back to the silent device.
std::unique_ptr<SdlMixerAudio> CreateSdlMixerAudio(const Resources& resources, std::string& error);

}  // namespace engine
