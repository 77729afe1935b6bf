#include "platform/native_bridge.h"

namespace engine {

namespace {

// Desktop builds carry no native support library: the bridge says so and refuses every call,
// leaving the result untouched so a caller's default stands.
class AbsentNativeBridge final : public NativeBridge {
 public:
  bool Available() const override { return false; }
  bool CallSingleton(const std::string& fullClassName, const std::string& method,
                     const std::vector<NativeValue>& /*args*/, NativeValue& /*result*/,
                     std::string& error) override {
    error = fullClassName + "." + method + ": the native support library is absent on this platform";
    return false;
  }
};

NativeBridge* g_testBridge = nullptr;

}  // namespace

NativeBridge& NativeBridge::Get() {
  static AbsentNativeBridge platformBridge;
  return g_testBridge ? *g_testBridge : platformBridge;
}

void NativeBridge::SetForTesting(NativeBridge* bridge) { g_testBridge = bridge; }

}  // namespace engine
