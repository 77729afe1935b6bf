// The receiver of the native answers: each answer runs the handler its request left, once;
// the share answer always toasts; the receiver is the scene's and leaves with it.
#include "services/java_invoke_cshape.h"

#include "services/ads_util.h"
#include "services/facebook_util.h"
#include "bridge_test_world.h"

namespace trio {
namespace {

using testing_support::BridgeWorld;

class JavaInvokeCShapeTest : public BridgeWorld {};

TEST_F(JavaInvokeCShapeTest, AShareAnswerWithoutAHandlerStillToastsShareSucess) {
  receiver()->OnShareSuccess("fb");
  EXPECT_EQ(NewestToast(), "share sucess");
  ASSERT_NE(ToastManager::GetInstance(), nullptr);
  EXPECT_EQ(ToastManager::GetInstance()->ToastList().size(), 1u);
}

TEST_F(JavaInvokeCShapeTest, AShareAnswerToastsBeforeItsHandlerAndRunsItOnce) {
  std::string toastWhenRun;
  int shared = 0;
  FacebookUtil::Share(
      [&] {
        ++shared;
        toastWhenRun = NewestToast();
      },
      nullptr);
  receiver()->OnShareSuccess("fb");
  receiver()->OnShareSuccess("fb");  // a repeated answer: toasted, not paid twice
  EXPECT_EQ(shared, 1);
  EXPECT_EQ(toastWhenRun, "share sucess");
  EXPECT_EQ(ToastManager::GetInstance()->ToastList().size(), 2u);
}

TEST_F(JavaInvokeCShapeTest, AnswersWithoutHandlersDoNothing) {
  receiver()->OnAdsComplateCallback("fb");
  receiver()->OnAdsCancelCallback("fb");
  Advance(0.1f);
  EXPECT_FALSE(dialogs()->IsShow());
  EXPECT_TRUE(ToastManager::GetInstance()->ToastList().empty());
}

TEST_F(JavaInvokeCShapeTest, TheFirstAnswerSettlesTheVideoSoALateOneFindsNothing) {
  UseFakeBridge(PlatformKind::Android);
  int done = 0, cancelled = 0;
  AdsUtil::showRewardAds([&] { ++done; }, [&] { ++cancelled; });
  receiver()->OnAdsComplateCallback("fb");
  receiver()->OnAdsCancelCallback("fb");  // the network's "closed" after its "rewarded"
  receiver()->OnAdsComplateCallback("fb");
  EXPECT_EQ(done, 1);
  EXPECT_EQ(cancelled, 0);
}

TEST_F(JavaInvokeCShapeTest, AHandlerThatStartsANewRequestKeepsTheNewHandlers) {
  UseFakeBridge(PlatformKind::Android);
  int retried = 0;
  AdsUtil::showRewardAds(nullptr, [&] { AdsUtil::showRewardISAds([&] { ++retried; }, nullptr); });
  receiver()->OnAdsCancelCallback("fb");
  receiver()->OnAdsComplateCallback("is");
  EXPECT_EQ(retried, 1);
}

TEST_F(JavaInvokeCShapeTest, TheReceiverLeavesWithItsSceneAndRequestsStillWorkWithoutIt) {
  engine::Node* services = runtime_->scene()->Find("services");
  ASSERT_NE(services, nullptr);
  EXPECT_EQ(services->GetComponent<JavaInvokeCShape>(), receiver());
  services->Destroy();
  runtime_->Frame(kFrame);
  EXPECT_EQ(receiver(), nullptr);

  // Nobody hears the outcome, but the simulator still runs its course and goes.
  int done = 0;
  AdsUtil::showRewardAds([&] { ++done; }, nullptr);
  ASSERT_NE(TopSimulator(), nullptr);
  Advance(5.5f);
  EXPECT_FALSE(dialogs()->IsShow());
  EXPECT_EQ(done, 0);
  EXPECT_EQ(FacebookUtil::Share(nullptr, nullptr), 0);
}

}  // namespace
}  // namespace trio
