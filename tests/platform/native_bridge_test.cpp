// The desktop has no native support library: the bridge says so, refuses every call without
// touching the caller's result, and a test's fake can stand in and be removed again.
#include "platform/native_bridge.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class OneAnswerBridge : public NativeBridge {
 public:
  bool Available() const override { return true; }
  bool CallSingleton(const std::string&, const std::string&, const std::vector<NativeValue>&,
                     NativeValue& result, std::string&) override {
    result = 7;
    return true;
  }
};

TEST(NativeBridgeTest, TheDesktopBridgeReportsTheLibraryAbsentAndRefusesCalls) {
  NativeBridge& bridge = NativeBridge::Get();
  EXPECT_FALSE(bridge.Available());
  NativeValue result = 42;
  std::string error;
  EXPECT_FALSE(bridge.CallSingleton("com.example.FacebookHelper", "share", {}, result, error));
  EXPECT_NE(error.find("the native support library is absent on this platform"), std::string::npos) << error;
  EXPECT_NE(error.find("FacebookHelper.share"), std::string::npos) << error;
  EXPECT_EQ(std::get<int>(result), 42);
}

TEST(NativeBridgeTest, AFakeStandsInUntilItIsRemoved) {
  OneAnswerBridge fake;
  NativeBridge::SetForTesting(&fake);
  NativeValue result;
  std::string error;
  EXPECT_TRUE(NativeBridge::Get().Available());
  EXPECT_TRUE(NativeBridge::Get().CallSingleton("a.B", "c", {}, result, error));
  EXPECT_EQ(std::get<int>(result), 7);

  NativeBridge::SetForTesting(nullptr);
  EXPECT_FALSE(NativeBridge::Get().Available());
}

}  // namespace
}  // namespace engine
