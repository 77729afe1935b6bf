/*
 * Plays music and effects through SDL_mixer, with the device's own state in one State object and a
 * process-wide flag that admits one device at a time. Clip paths become files through Resources;
 * music loads at its first start and an effect at its first one-shot, and both remember a failed
 * load. Creation brings up SDL audio, the decoders and then the output; the destructor halts all
 * sound, frees the clips and takes those three down in reverse order. Whether music is active is
 * asked of the mixer, while pausing and muting are tracked here.
 */
#include "platform/audio/sdl_mixer_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "platform/log/dev_log.h"

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
// 1024 frames at 44100 per second are about 23 ms of sound: a smaller buffer shortens an effect's
// delay but leaves less time to refill it.
constexpr int kBufferFrames = 1024;

// SDL_mixer has one music stream and one channel set per process.
bool g_mixerOpen = false;

}  // namespace

struct SdlMixerAudio::State {
  explicit State(const Resources& r) : resources(r) {}

  Resources resources;
  std::string musicClip;
  Mix_Music* music = nullptr;
  bool musicFailed = false;  // this clip did not load; logged once
  bool musicLoop = false;
  // Tracked here because Mix_PlayingMusic still counts paused music as playing.
  bool paused = false;
  bool muted = false;
  bool effectLoop = false;
  int musicVolume = MIX_MAX_VOLUME;
  // nullptr marks a clip that did not load, so it is tried and logged only once.
  std::map<std::string, Mix_Chunk*, std::less<>> chunks;

  std::optional<std::string> ClipFile(std::string_view path) const {
    return resources.FindFile(path, {".wav", ".ogg"});
  }

  // Loads the clip when music first starts and keeps it for later starts. After a failure it
  // returns false without another search until SetMusicClip names a different clip.
  bool LoadMusic() {
    if (music) return true;
    if (musicFailed) return false;
    std::string reason;
    if (musicClip.empty()) {
      reason = "no clip set";
    } else if (std::optional<std::string> file = ClipFile(musicClip)) {
      music = Mix_LoadMUS(file->c_str());
      if (!music) reason = Mix_GetError();
    } else {
      reason = "no such sound resource";
    }
    if (!music) {
      musicFailed = true;
      DevLog::Write("audio: cannot load music \"" + musicClip + "\": " + reason);
    }
    return music != nullptr;
  }

  // Clearing the pointer makes the next LoadMusic load whatever clip is set by then.
  void FreeMusic() {
    if (!music) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music);
    music = nullptr;
  }

  Mix_Chunk* Chunk(std::string_view path) {
    if (auto it = chunks.find(path); it != chunks.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    std::string reason = "no such sound resource";
    if (std::optional<std::string> file = ClipFile(path)) {
      chunk = Mix_LoadWAV(file->c_str());
      if (!chunk) reason = Mix_GetError();
    }
    if (!chunk) DevLog::Write("audio: cannot load effect \"" + std::string(path) + "\": " + reason);
    chunks.emplace(std::string(path), chunk);
    return chunk;
  }

  // Muting is a mixer volume of 0; musicVolume keeps the wanted level, so a volume set while muted
  // is not lost.
  void ApplyMusicVolume() const { Mix_VolumeMusic(muted ? 0 : musicVolume); }
};

std::unique_ptr<SdlMixerAudio> CreateSdlMixerAudio(const Resources& resources, std::string& error) {
  if (g_mixerOpen) {
    error = "an SDL_mixer audio device is already open";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  // WAV needs no decoder library; Ogg is a bonus when the mixer has it.
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    DevLog::Write(std::string("audio: Ogg clips unavailable: ") + Mix_GetError());
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
    error = std::string("Mix_OpenAudio: ") + Mix_GetError();
    // Undoes the earlier steps in reverse; g_mixerOpen is still false, so another attempt can
    // start from the beginning.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(SdlMixerAudio::kEffectChannels);
  g_mixerOpen = true;
  auto audio =
      std::unique_ptr<SdlMixerAudio>(new SdlMixerAudio(std::make_unique<SdlMixerAudio::State>(resources)));
  audio->state_->ApplyMusicVolume();
  return audio;
}

static_assert(SdlMixerAudio::kMixerFullVolume == MIX_MAX_VOLUME);

// A gain of 0.5 gives 64, 0.3 gives 38.4 and so 38, and 1.7 is first cut to 1 and gives 128.
int SdlMixerAudio::MixerVolume(float gain) {
  if (!(gain > 0.0f)) return 0;  // NaN too
  return static_cast<int>(std::lround(std::min(gain, 1.0f) * kMixerFullVolume));
}

SdlMixerAudio::SdlMixerAudio(std::unique_ptr<State> state) : state_(std::move(state)) {}

SdlMixerAudio::~SdlMixerAudio() {
  // Nothing may still be mixing a chunk or the music when it is freed.
  Mix_HaltChannel(-1);
  state_->FreeMusic();
  for (auto& [path, chunk] : state_->chunks)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_mixerOpen = false;
}

void SdlMixerAudio::SetMusicClip(std::string_view resourcePath) {
  State& s = *state_;
  // Naming the current clip again neither interrupts it nor retries a failed load.
  if (resourcePath == s.musicClip) return;
  s.FreeMusic();
  s.musicClip = std::string(resourcePath);
  s.musicFailed = false;
  s.paused = false;
}

void SdlMixerAudio::SetMusicLoop(bool loop) { state_->musicLoop = loop; }

void SdlMixerAudio::PlayMusic() {
  State& s = *state_;
  // Only music the mixer still holds can be resumed; otherwise the flag is dropped and the clip
  // starts from the beginning.
  if (s.paused && Mix_PlayingMusic()) {
    Mix_ResumeMusic();
    s.paused = false;
    return;
  }
  s.paused = false;
  if (Mix_PlayingMusic() || !s.LoadMusic()) return;
  // A count of -1 repeats the clip until it is halted; 0 plays it through once.
  if (Mix_PlayMusic(s.music, s.musicLoop ? -1 : 0) != 0) {
    DevLog::Write("audio: cannot play music \"" + s.musicClip + "\": " + Mix_GetError());
    return;
  }
  s.ApplyMusicVolume();
}

void SdlMixerAudio::StopMusic() {
  Mix_HaltMusic();  // the next start clears the mixer's own pause as well
  state_->paused = false;
}

void SdlMixerAudio::PauseMusic() {
  // Without active music the flag stays clear, so a pause before the first start has no effect on
  // that start.
  if (!Mix_PlayingMusic() || state_->paused) return;
  Mix_PauseMusic();
  state_->paused = true;
}

void SdlMixerAudio::SetMusicMute(bool mute) {
  state_->muted = mute;
  state_->ApplyMusicVolume();
}

bool SdlMixerAudio::IsMusicPlaying() const { return Mix_PlayingMusic() != 0 && !state_->paused; }

bool SdlMixerAudio::IsMusicMuted() const { return state_->muted; }

bool SdlMixerAudio::PlayOneShot(std::string_view resourcePath) {
  Mix_Chunk* chunk = state_->Chunk(resourcePath);
  if (!chunk) return false;
  // Channel -1 asks for the first free channel, and the last 0 means no repeats.
  int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel < 0) {
    // Every channel is busy: the oldest effect gives way to the new one.
    const int oldest = Mix_GroupOldest(-1);
    if (oldest >= 0) {
      Mix_HaltChannel(oldest);
      // Halting has freed this channel, so the new effect is started on that very number.
      channel = Mix_PlayChannel(oldest, chunk, 0);
    }
  }
  if (channel < 0)
    DevLog::Write("audio: cannot play effect \"" + std::string(resourcePath) + "\": " + Mix_GetError());
  return channel >= 0;
}

void SdlMixerAudio::SetEffectLoop(bool loop) { state_->effectLoop = loop; }

void SdlMixerAudio::SetMusicVolume(float gain) {
  state_->musicVolume = MixerVolume(gain);
  state_->ApplyMusicVolume();
}

void SdlMixerAudio::SetEffectVolume(float gain) { Mix_Volume(-1, MixerVolume(gain)); }

}  // namespace engine
