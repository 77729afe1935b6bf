// SDL2_mixer, loaded when the first audio device opens instead of being linked: the mixer
// brings some fifteen decoder and sound-server libraries whose loading and set-up cost every
// start of the program about 9 ms, headless runs that never play a sound included.
#pragma once

#include <SDL2/SDL_mixer.h>

#include <string>

namespace engine {

// The mixer functions the audio device calls, named as in SDL_mixer without "Mix_".
struct MixerLibrary {
  decltype(&Mix_Init) Init;
  decltype(&Mix_Quit) Quit;
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_LoadMUS) LoadMUS;
  decltype(&Mix_FreeMusic) FreeMusic;
  decltype(&Mix_LoadWAV) LoadWAV;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_PlayMusic) PlayMusic;
  decltype(&Mix_HaltMusic) HaltMusic;
  decltype(&Mix_PauseMusic) PauseMusic;
  decltype(&Mix_ResumeMusic) ResumeMusic;
  decltype(&Mix_PlayingMusic) PlayingMusic;
  decltype(&Mix_VolumeMusic) VolumeMusic;
  decltype(&Mix_Volume) Volume;
  decltype(&Mix_PlayChannel) PlayChannel;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_GroupOldest) GroupOldest;
};

// The library, loaded on the first call and kept for the rest of the run; null (with `error`
// saying why, each call) when it is not installed or lacks a function.
const MixerLibrary* LoadMixerLibrary(std::string& error);

}  // namespace engine
