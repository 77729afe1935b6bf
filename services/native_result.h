// Reading the typed result of a call into the native support library: a call that failed, or
// answered with another type, reads as the caller's default (no video, result code 0).
#pragma once

#include <variant>

#include "platform/native_bridge.h"

namespace trio {

inline bool NativeBool(const engine::NativeValue& value) {
  const bool* b = std::get_if<bool>(&value);
  return b && *b;
}

inline int NativeInt(const engine::NativeValue& value) {
  const int* i = std::get_if<int>(&value);
  return i ? *i : 0;
}

}  // namespace trio
