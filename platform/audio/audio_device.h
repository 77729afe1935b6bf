// Sound output: one music source (play, stop, pause, mute, loop) and one effect source that
// plays overlapping one-shots. Clips are sound resources by path ("sounds/button"). The silent
// device keeps the same state without making a sound (headless runs, tests).
#pragma once

#include <string>
#include <string_view>

namespace engine {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Music source
  virtual void SetMusicClip(std::string_view resourcePath) = 0;
  virtual void SetMusicLoop(bool loop) = 0;
  virtual void PlayMusic() = 0;
  virtual void StopMusic() = 0;
  virtual void PauseMusic() = 0;
  virtual void SetMusicMute(bool mute) = 0;
  virtual bool IsMusicPlaying() const = 0;
  virtual bool IsMusicMuted() const = 0;
  // Effect source: false when the clip does not load.
  virtual bool PlayOneShot(std::string_view resourcePath) = 0;
  virtual void SetEffectLoop(bool loop) = 0;
  // Volumes as gains of full scale (0 silent, 1 the clips as they are); a sounding device
  // clamps values outside.
  // The output is the clamped sum of the music and every effect at these gains.
  virtual void SetMusicVolume(float gain) = 0;
  virtual void SetEffectVolume(float gain) = 0;
};

}  // namespace engine
