/*
 * Drives the world's audio device from two stored switches and the sound table. Awake publishes
 * the component as the shared instance and sets up the music source; Start then runs Init, which
 * reads the switches and starts or stops the music. An effect goes from PlaySoundEffect through
 * that instance to a lookup in Configs::TSounds, so the tables have to be loaded before an id can
 * be found. The store and the device are fetched from the current world on each use, and either
 * may be null.
 */
#include "core/audio_manager.h"

#include <nlohmann/json.hpp>

#include "core/configs.h"
#include "core/stored_keys.h"
#include "platform/log/dev_log.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/world.h"

namespace trio {

AudioManager* AudioManager::g_intance = nullptr;

namespace {

engine::KeyValueStore* Store() {
  engine::World* world = engine::World::TryGet();
  return world ? world->store.get() : nullptr;
}

// A switch is on (1) or off (0); anything else reads as the key's default, logged.
int ReadSwitch(const StoredKey& key) {
  engine::KeyValueStore* store = Store();
  StoredValueReport report;
  return store ? ReadIntInRange(*store, key, {0, 1}, report) : key.IntDefault();
}

void WriteSwitch(const StoredKey& key, int value) {
  if (engine::KeyValueStore* store = Store()) store->SetInt(key.name(), value);
}

std::unique_ptr<engine::Component> MakeAudioManager(engine::Node&, const nlohmann::json& params,
                                                    std::string& error) {
  std::string music;
  bool loop = true;
  if (!engine::CheckMembers(params, {"music", "loop"}, error) ||
      !engine::ReadMember(params, "music", music, error) || !engine::ReadMember(params, "loop", loop, error))
    return nullptr;
  // `music` starts out empty, so this catches a clip name that was never set as well as one given
  // as empty text.
  if (music.empty()) {
    error = "AudioManager needs the music clip in \"music\"";
    return nullptr;
  }
  return std::make_unique<AudioManager>(std::move(music), loop);
}

}  // namespace

AudioManager::AudioManager(std::string musicClip, bool musicLoop)
    : m_musicClip(std::move(musicClip)), m_musicLoop(musicLoop) {}

AudioManager::~AudioManager() {
  // Cleared only when it still points here: a newer manager may have taken the instance over
  // before this one is destroyed.
  if (g_intance == this) g_intance = nullptr;
}

AudioManager* AudioManager::GetInstance() { return g_intance; }

engine::AudioDevice* AudioManager::audio_bg() {
  engine::World* world = engine::World::TryGet();
  return world ? world->audio.get() : nullptr;
}

void AudioManager::Awake() {
  // The latest manager to awake wins. If B awakes while A still exists, A's later OnDestroy sees B
  // here and leaves the music alone.
  g_intance = this;
  if (engine::AudioDevice* bg = audio_bg()) {
    bg->SetMusicClip(m_musicClip);
    bg->SetMusicLoop(m_musicLoop);
    bg->SetMusicVolume(kMusicVolume);
    bg->SetEffectVolume(kEffectVolume);
  }
}

void AudioManager::OnDestroy() {
  if (g_intance != this) return;  // a newer scene's manager owns the music now
  g_intance = nullptr;
  StopBgMusic();
}

void AudioManager::Init() {
  // The switches are read before PlayBgMusic tests switch_bg; in the other order its initial 1
  // would start the music for a player who had turned it off.
  switch_bg = ReadSwitch(StoredKeys::Music);
  switch_eff = ReadSwitch(StoredKeys::Effect);
  PlayBgMusic();
}

void AudioManager::PlayBgMusic() {
  engine::AudioDevice* bg = audio_bg();
  if (!bg) return;
  if (switch_bg == 1)
    bg->PlayMusic();
  else
    bg->StopMusic();
}

void AudioManager::StopBgMusic() {
  if (engine::AudioDevice* bg = audio_bg()) bg->StopMusic();
}

void AudioManager::PauseBgMusic() {
  if (engine::AudioDevice* bg = audio_bg()) bg->PauseMusic();
}

void AudioManager::MuteBgMusic(bool mute) {
  if (engine::AudioDevice* bg = audio_bg()) bg->SetMusicMute(mute);
}

void AudioManager::PlayEffect(std::string_view idx) {
  // Looked up before the switch is tested, so an unknown id is logged even while effects are off.
  const TSound* sound = Configs::TSounds.Find(idx);
  if (!sound) {
    // A content slip, reported once per id; the player simply hears nothing.
    if (m_unknownIds.insert(std::string(idx)).second)
      engine::DevLog::Write("AudioManager: no sound record \"" + std::string(idx) + "\"");
    return;
  }
  if (switch_eff != 1) return;
  engine::AudioDevice* eff = audio_eff();
  if (!eff) return;
  eff->SetEffectLoop(false);
  eff->PlayOneShot(sound->Path);  // a clip that does not load is logged by the device
}

// Pass 0 or 1: the value is stored as given, while ReadSwitch accepts only those two and otherwise
// falls back to the key's default. Call PlayBgMusic afterwards to make the change audible.
void AudioManager::SetMusicSwitch(int _switch) {
  switch_bg = _switch;
  WriteSwitch(StoredKeys::Music, _switch);
}

void AudioManager::SetEffectSwitch(int _switch) {
  switch_eff = _switch;
  WriteSwitch(StoredKeys::Effect, _switch);
}

void RegisterAudioManagerComponent() {
  engine::ComponentRegistry::Register("AudioManager", MakeAudioManager);
}

void PlaySoundEffect(std::string_view id) {
  if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayEffect(id);
}

}  // namespace trio
