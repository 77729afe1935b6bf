#include "platform/sdl/sdl_context.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <array>

#include "platform/log/dev_log.h"

namespace engine {

namespace {

// SDL itself is global state, so the count of holders per service is too. Main thread only.
std::array<int, 4> leaseCounts{};

int& CountOf(SdlService service) { return leaseCounts[static_cast<size_t>(service)]; }

bool Start(SdlService service, std::string& error) {
  switch (service) {
    case SdlService::Video:
    case SdlService::Audio: {
      SDL_SetMainReady();
      const Uint32 flags = service == SdlService::Video ? SDL_INIT_VIDEO : SDL_INIT_AUDIO;
      if (SDL_InitSubSystem(flags) != 0) {
        error = SDL_GetError();
        return false;
      }
      return true;
    }
    case SdlService::Fonts:
      if (TTF_Init() != 0) {
        error = TTF_GetError();
        return false;
      }
      return true;
    case SdlService::Images:
      // SVG support is built in; PNG needs its library. A missing one only fails PNG files,
      // which then report their own error, so this is logged rather than refused.
      if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        DevLog::Write(std::string("images: PNG support unavailable: ") + IMG_GetError());
      return true;
  }
  return false;
}

void Stop(SdlService service) {
  switch (service) {
    case SdlService::Video:
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      break;
    case SdlService::Audio:
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      break;
    case SdlService::Fonts:
      TTF_Quit();
      break;
    case SdlService::Images:
      IMG_Quit();
      break;
  }
}

}  // namespace

SdlLease SdlLease::Acquire(SdlService service, std::string& error) {
  SdlLease lease;
  int& count = CountOf(service);
  if (count == 0 && !Start(service, error)) return lease;
  ++count;
  lease.service_ = service;
  lease.held_ = true;
  return lease;
}

void SdlLease::Release() {
  if (!held_) return;
  held_ = false;
  int& count = CountOf(service_);
  if (--count == 0) Stop(service_);
}

SdlLease::~SdlLease() { Release(); }

SdlLease::SdlLease(SdlLease&& other) noexcept : service_(other.service_), held_(other.held_) {
  other.held_ = false;
}

SdlLease& SdlLease::operator=(SdlLease&& other) noexcept {
  if (this != &other) {
    Release();
    service_ = other.service_;
    held_ = other.held_;
    other.held_ = false;
  }
  return *this;
}

}  // namespace engine
