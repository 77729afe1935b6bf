// Calls into the device's native support library: a static "getInstance" of a class named by
// its full name, then a method on that singleton, with a typed result. Only phones have the
// library; on the desktop the bridge reports that it is absent and every call fails.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using NativeValue = std::variant<std::monostate, bool, int, std::string>;

class NativeBridge {
 public:
  virtual ~NativeBridge() = default;
  // Whether the native library is there at all.
  virtual bool Available() const = 0;
  // Calls `method` on the singleton of `fullClassName`; false (with `error`) when it cannot.
  virtual bool CallSingleton(const std::string& fullClassName, const std::string& method,
                             const std::vector<NativeValue>& args, NativeValue& result, std::string& error) = 0;

  // The bridge of this platform (the desktop's reports the library absent).
  static NativeBridge& Get();
  // Tests put a fake in place; nullptr restores the platform's own.
  static void SetForTesting(NativeBridge* bridge);
};

}  // namespace engine
