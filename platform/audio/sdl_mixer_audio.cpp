#include "platform/audio/sdl_mixer_audio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "platform/audio/sdl_mixer_library.h"
#include "platform/log/dev_log.h"

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;

// SDL_mixer has one music stream and one channel set per process.
bool g_mixerOpen = false;

}  // namespace

struct SdlMixerAudio::State {
  State(const MixerLibrary& m, const Resources& r) : mix(m), resources(r) {}

  const MixerLibrary& mix;
  Resources resources;
  std::string musicClip;
  Mix_Music* music = nullptr;
  bool musicFailed = false;  // this clip did not load; logged once
  bool musicLoop = false;
  bool paused = false;
  bool muted = false;
  bool effectLoop = false;
  int musicVolume = MIX_MAX_VOLUME;
  // nullptr marks a clip that did not load, so it is tried and logged only once.
  std::map<std::string, Mix_Chunk*, std::less<>> chunks;

  std::optional<std::string> ClipFile(std::string_view path) const {
    return resources.FindFile(path, {".wav", ".ogg"});
  }

  bool LoadMusic() {
    if (music) return true;
    if (musicFailed) return false;
    std::string reason;
    if (musicClip.empty()) {
      reason = "no clip set";
    } else if (std::optional<std::string> file = ClipFile(musicClip)) {
      music = mix.LoadMUS(file->c_str());
      if (!music) reason = SDL_GetError();
    } else {
      reason = "no such sound resource";
    }
    if (!music) {
      musicFailed = true;
      DevLog::Write("audio: cannot load music \"" + musicClip + "\": " + reason);
    }
    return music != nullptr;
  }

  void FreeMusic() {
    if (!music) return;
    mix.HaltMusic();
    mix.FreeMusic(music);
    music = nullptr;
  }

  Mix_Chunk* Chunk(std::string_view path) {
    if (auto it = chunks.find(path); it != chunks.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    std::string reason = "no such sound resource";
    if (std::optional<std::string> file = ClipFile(path)) {
      chunk = mix.LoadWAV(file->c_str());
      if (!chunk) reason = SDL_GetError();
    }
    if (!chunk) DevLog::Write("audio: cannot load effect \"" + std::string(path) + "\": " + reason);
    chunks.emplace(std::string(path), chunk);
    return chunk;
  }

  void ApplyMusicVolume() const { mix.VolumeMusic(muted ? 0 : musicVolume); }
};

std::unique_ptr<SdlMixerAudio> CreateSdlMixerAudio(const Resources& resources, std::string& error) {
  if (g_mixerOpen) {
    error = "an SDL_mixer audio device is already open";
    return nullptr;
  }
  const MixerLibrary* library = LoadMixerLibrary(error);
  if (!library) return nullptr;
  const MixerLibrary& mix = *library;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  // WAV needs no decoder library; Ogg is a bonus when the mixer has it.
  if ((mix.Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    DevLog::Write(std::string("audio: Ogg clips unavailable: ") + SDL_GetError());
  if (mix.OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
    error = std::string("Mix_OpenAudio: ") + SDL_GetError();
    mix.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  mix.AllocateChannels(SdlMixerAudio::kEffectChannels);
  g_mixerOpen = true;
  auto audio =
      std::unique_ptr<SdlMixerAudio>(new SdlMixerAudio(std::make_unique<SdlMixerAudio::State>(mix, resources)));
  audio->state_->ApplyMusicVolume();
  return audio;
}

static_assert(SdlMixerAudio::kMixerFullVolume == MIX_MAX_VOLUME);

int SdlMixerAudio::MixerVolume(float gain) {
  if (!(gain > 0.0f)) return 0;  // NaN too
  return static_cast<int>(std::lround(std::min(gain, 1.0f) * kMixerFullVolume));
}

SdlMixerAudio::SdlMixerAudio(std::unique_ptr<State> state) : state_(std::move(state)) {}

SdlMixerAudio::~SdlMixerAudio() {
  const MixerLibrary& mix = state_->mix;
  // Nothing may still be mixing a chunk or the music when it is freed.
  mix.HaltChannel(-1);
  state_->FreeMusic();
  for (auto& [path, chunk] : state_->chunks)
    if (chunk) mix.FreeChunk(chunk);
  mix.CloseAudio();
  mix.Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_mixerOpen = false;
}

void SdlMixerAudio::SetMusicClip(std::string_view resourcePath) {
  State& s = *state_;
  if (resourcePath == s.musicClip) return;
  s.FreeMusic();
  s.musicClip = std::string(resourcePath);
  s.musicFailed = false;
  s.paused = false;
}

void SdlMixerAudio::SetMusicLoop(bool loop) { state_->musicLoop = loop; }

void SdlMixerAudio::PlayMusic() {
  State& s = *state_;
  const MixerLibrary& mix = s.mix;
  if (s.paused && mix.PlayingMusic()) {
    mix.ResumeMusic();
    s.paused = false;
    return;
  }
  s.paused = false;
  if (mix.PlayingMusic() || !s.LoadMusic()) return;
  if (mix.PlayMusic(s.music, s.musicLoop ? -1 : 0) != 0) {
    DevLog::Write("audio: cannot play music \"" + s.musicClip + "\": " + SDL_GetError());
    return;
  }
  s.ApplyMusicVolume();
}

void SdlMixerAudio::StopMusic() {
  const MixerLibrary& mix = state_->mix;
  mix.HaltMusic();  // the next start clears the mixer's own pause as well
  state_->paused = false;
}

void SdlMixerAudio::PauseMusic() {
  const MixerLibrary& mix = state_->mix;
  if (!mix.PlayingMusic() || state_->paused) return;
  mix.PauseMusic();
  state_->paused = true;
}

void SdlMixerAudio::SetMusicMute(bool mute) {
  state_->muted = mute;
  state_->ApplyMusicVolume();
}

bool SdlMixerAudio::IsMusicPlaying() const { return state_->mix.PlayingMusic() != 0 && !state_->paused; }

bool SdlMixerAudio::IsMusicMuted() const { return state_->muted; }

bool SdlMixerAudio::PlayOneShot(std::string_view resourcePath) {
  const MixerLibrary& mix = state_->mix;
  Mix_Chunk* chunk = state_->Chunk(resourcePath);
  if (!chunk) return false;
  int channel = mix.PlayChannel(-1, chunk, 0);
  if (channel < 0) {
    // Every channel is busy: the oldest effect gives way to the new one.
    const int oldest = mix.GroupOldest(-1);
    if (oldest >= 0) {
      mix.HaltChannel(oldest);
      channel = mix.PlayChannel(oldest, chunk, 0);
    }
  }
  if (channel < 0)
    DevLog::Write("audio: cannot play effect \"" + std::string(resourcePath) + "\": " + SDL_GetError());
  return channel >= 0;
}

void SdlMixerAudio::SetEffectLoop(bool loop) { state_->effectLoop = loop; }

void SdlMixerAudio::SetMusicVolume(float gain) {
  state_->musicVolume = MixerVolume(gain);
  state_->ApplyMusicVolume();
}

void SdlMixerAudio::SetEffectVolume(float gain) { state_->mix.Volume(-1, MixerVolume(gain)); }

}  // namespace engine
