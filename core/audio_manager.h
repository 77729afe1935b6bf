// The game's sound: the looping background music and the one-shot effects, named by sound id
// ("sound_eff_button", ...) and found through the sound table. It keeps the music and effect
// switches the settings change (1 = on, any other value = off), stored across runs. It sits on
// a node of the main scene, whose template sets the music clip and its looping; the music and
// effect sources are the world's audio device.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "platform/audio/audio_device.h"
#include "platform/scene/component.h"

namespace trio {

class AudioManager : public engine::Component {
 public:
  // The mixer sums the music and every playing effect and clamps the sum. Effect clips crest at
  // -6 dBTP at most (0.5 of full scale) and the music under -11 dBTP (0.28), so the music with
  // three effects at once could reach 1.78 of full scale: at 0.54 each the worst case stays
  // under 0 dBFS. One gain for both keeps the music 6 LU under the effects, as the clips are
  // levelled. A test renders that worst case from the shipped clips with these gains.
  static constexpr float kMusicVolume = 0.54f;
  static constexpr float kEffectVolume = 0.54f;

  AudioManager(std::string musicClip, bool musicLoop);
  ~AudioManager() override;
  std::string_view ClassName() const override { return "AudioManager"; }

  // The manager of the running scene, null when there is none.
  static AudioManager* GetInstance();

  // Becomes the instance and sets the music source's clip, looping and both volumes.
  void Awake() override;
  void Start() override { Init(); }
  // Stops the music it owns and gives up the instance.
  void OnDestroy() override;

  int Switch_bg() const { return switch_bg; }
  int Switch_eff() const { return switch_eff; }

  // Reads the switches from the store, then starts or stops the music.
  void Init();
  // Plays the music when the music switch is on, stops it otherwise.
  void PlayBgMusic();
  void StopBgMusic();
  void PauseBgMusic();
  // Plays effect `idx` once, over any effect still sounding; nothing when the effect switch is
  // off or the id has no sound record.
  void PlayEffect(std::string_view idx);
  // Set the switch and store it; neither starts nor stops anything by itself.
  void SetMusicSwitch(int _switch);
  void SetEffectSwitch(int _switch);
  // Silences or restores the music without stopping it (the main scene's start cover).
  void MuteBgMusic(bool mute);

  const std::string& musicClip() const { return m_musicClip; }
  bool musicLoop() const { return m_musicLoop; }

 private:
  // Both sources live on the world's audio device; null when the world has none.
  static engine::AudioDevice* audio_bg();
  static engine::AudioDevice* audio_eff() { return audio_bg(); }

  static AudioManager* g_intance;

  std::string m_musicClip;
  bool m_musicLoop;
  int switch_bg = 1;
  int switch_eff = 1;
  std::set<std::string, std::less<>> m_unknownIds;  // logged once each
};

// Lets templates place the manager: {"type": "AudioManager", "music": "sounds/music_bg",
// "loop": true}.
void RegisterAudioManagerComponent();

// Plays the effect `id` through the scene's audio manager; nothing when the scene has none (a
// screen made on its own).
void PlaySoundEffect(std::string_view id);

}  // namespace trio
