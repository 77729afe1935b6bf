// Sharing: only Android asks the native library; everywhere the finish callback waits on the
// receiver for the share's answer.
#include "services/facebook_util.h"

#include "bridge_test_world.h"
#include "ui/utils.h"

namespace trio {
namespace {

using testing_support::BridgeWorld;

// Follows a share from the request to its outcome: the return value comes back at once, while the
// finish callback runs when the receiver is told the result.
class FacebookUtilTest : public BridgeWorld {};

TEST_F(FacebookUtilTest, OnAndroidShareCallsTheFirstNetworkAndReturnsItsCode) {
  UseFakeBridge(PlatformKind::Android);
  // Nine differs from the 0 returned on other platforms, so getting it back shows the bridge's
  // answer was passed on.
  bridge_.answers = {{"FacebookHelper.share", 9}};
  int shared = 0, cancelled = 0;
  EXPECT_EQ(FacebookUtil::Share([&] { ++shared; }, [&] { ++cancelled; }), 9);
  ASSERT_EQ(bridge_.calls.size(), 1u);
  EXPECT_EQ(bridge_.calls[0].fullClassName, Utils::NativePackage() + ".FacebookHelper");
  EXPECT_EQ(bridge_.calls[0].method, "share");
  EXPECT_EQ(bridge_.calls[0].argCount, 0u);

  receiver()->OnShareSuccess("fb");
  EXPECT_EQ(shared, 1);
  EXPECT_EQ(cancelled, 0);
}

TEST_F(FacebookUtilTest, ElsewhereShareReturnsZeroWithoutANativeCallButKeepsTheHandler) {
  for (PlatformKind kind : {PlatformKind::Other, PlatformKind::IPhone}) {
    UseFakeBridge(kind);
    // The bridge is one fixture member shared by both passes, so it is emptied to make the check
    // below speak for this platform alone.
    bridge_.calls.clear();
    int shared = 0;
    EXPECT_EQ(FacebookUtil::Share([&] { ++shared; }, nullptr), 0);
    EXPECT_TRUE(bridge_.calls.empty());
    EXPECT_FALSE(dialogs()->IsShow());
    receiver()->OnShareSuccess("x");
    EXPECT_EQ(shared, 1);
  }
}

}  // namespace
}  // namespace trio
