/*
 * Binds the SDL_mixer functions at run time: a request opens the shared library, looks up each
 * field of the function table by its exported name and keeps the filled table for later requests.
 * A table is handed out only when every lookup succeeded, so its pointers need no test before a
 * call. A failure is not kept, so the next request tries again and sets its own error.
 */
#include "platform/audio/sdl_mixer_library.h"

#include <dlfcn.h>

#include <optional>

namespace engine {

namespace {

constexpr const char* kLibraryFile = "libSDL2_mixer-2.0.so.0";

template <class F>
bool Resolve(void* library, const char* name, F& out, std::string& error) {
  // F comes from the table's field, so the compiler cannot check that the name belongs to it; a
  // wrong pair would call a function with another's signature.
  out = reinterpret_cast<F>(dlsym(library, name));
  if (!out) error = std::string(kLibraryFile) + " has no " + name;
  return out != nullptr;
}

std::optional<MixerLibrary> Load(std::string& error) {
  // RTLD_NOW binds the library's own function references here, so an unresolved one fails the load
  // instead of a later call.
  void* library = dlopen(kLibraryFile, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    error = std::string("cannot load ") + kLibraryFile + ": " + (why ? why : "unknown reason");
    return std::nullopt;
  }
  MixerLibrary m{};
  // The chain stops at the first missing function, and `error` names that one.
  const bool ok = Resolve(library, "Mix_Init", m.Init, error) && Resolve(library, "Mix_Quit", m.Quit, error) &&
                  Resolve(library, "Mix_OpenAudio", m.OpenAudio, error) &&
                  Resolve(library, "Mix_CloseAudio", m.CloseAudio, error) &&
                  Resolve(library, "Mix_AllocateChannels", m.AllocateChannels, error) &&
                  Resolve(library, "Mix_LoadMUS", m.LoadMUS, error) &&
                  Resolve(library, "Mix_FreeMusic", m.FreeMusic, error) &&
                  Resolve(library, "Mix_LoadWAV", m.LoadWAV, error) &&
                  Resolve(library, "Mix_FreeChunk", m.FreeChunk, error) &&
                  Resolve(library, "Mix_PlayMusic", m.PlayMusic, error) &&
                  Resolve(library, "Mix_HaltMusic", m.HaltMusic, error) &&
                  Resolve(library, "Mix_PauseMusic", m.PauseMusic, error) &&
                  Resolve(library, "Mix_ResumeMusic", m.ResumeMusic, error) &&
                  Resolve(library, "Mix_PlayingMusic", m.PlayingMusic, error) &&
                  Resolve(library, "Mix_VolumeMusic", m.VolumeMusic, error) &&
                  Resolve(library, "Mix_Volume", m.Volume, error) &&
                  Resolve(library, "Mix_PlayChannel", m.PlayChannel, error) &&
                  Resolve(library, "Mix_HaltChannel", m.HaltChannel, error) &&
                  Resolve(library, "Mix_GroupOldest", m.GroupOldest, error);
  if (!ok) {
    dlclose(library);
    return std::nullopt;
  }
  // Kept open for the run: the mixer's threads and callbacks live as long as the process.
  return m;
}

}  // namespace

const MixerLibrary* LoadMixerLibrary(std::string& error) {
  static std::optional<MixerLibrary> library;
  if (!library) library = Load(error);
  return library ? &*library : nullptr;
}

}  // namespace engine
