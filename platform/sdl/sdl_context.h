// SDL and its companion libraries are process-wide: each part of the engine that needs one
// holds a lease on it, the first lease starts it and the last one to go shuts it down again.
#pragma once

#include <string>

namespace engine {

enum class SdlService { Video, Audio, Fonts, Images };

class SdlLease {
 public:
  SdlLease() = default;  // holds nothing
  ~SdlLease();
  SdlLease(SdlLease&& other) noexcept;
  SdlLease& operator=(SdlLease&& other) noexcept;
  SdlLease(const SdlLease&) = delete;
  SdlLease& operator=(const SdlLease&) = delete;

  // A lease that holds nothing (with `error` set) when the service cannot start.
  static SdlLease Acquire(SdlService service, std::string& error);
  bool held() const { return held_; }
  void Release();

 private:
  SdlService service_ = SdlService::Video;
  bool held_ = false;
};

}  // namespace engine
