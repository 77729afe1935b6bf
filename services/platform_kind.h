// Which kind of device the game runs on. The video and share bridges behave differently on
// each: Android has the native support library, an iPhone build has no video at all, and
// everything else (the desktop) plays the simulated video. Tests pretend to be another kind.
#pragma once

#include <optional>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace trio {

enum class PlatformKind { Android, IPhone, Other };

namespace platform_kind_detail {
inline std::optional<PlatformKind>& Override() {
  static std::optional<PlatformKind> kind;
  return kind;
}
}  // namespace platform_kind_detail

// The kind this build was made for.
constexpr PlatformKind BuildPlatformKind() {
#if defined(__ANDROID__)
  return PlatformKind::Android;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
  return PlatformKind::IPhone;
#else
  return PlatformKind::Other;
#endif
}

// The kind in effect: the build's, unless a test set another.
inline PlatformKind CurrentPlatformKind() {
  return platform_kind_detail::Override().value_or(BuildPlatformKind());
}

// std::nullopt returns to the build's own kind.
inline void SetPlatformKindForTesting(std::optional<PlatformKind> kind) {
  platform_kind_detail::Override() = kind;
}

}  // namespace trio
