// The rewarded videos of the two networks: the desktop plays the five-second simulator for
// either, Android asks the native support library, an iPhone has none; whatever the platform,
// the request's callbacks end up on the answer receiver.
#include "services/ads_util.h"

#include <functional>
#include <string>
#include <variant>

#include "bridge_test_world.h"
#include "platform/widgets/button.h"
#include "platform/widgets/text.h"
#include "ui/utils.h"

namespace trio {
namespace {

using testing_support::BridgeWorld;

using ShowFn = int (*)(AdsUtil::Callback, AdsUtil::Callback);

// The callbacks point back to this object, so it has to stay where it is and live as long as a
// request may still answer. The tests keep it as a local variable and do not copy it.
struct Counts {
  int done = 0;
  int cancelled = 0;
  AdsUtil::Callback Done() {
    return [this] { ++done; };
  }
  AdsUtil::Callback Cancelled() {
    return [this] { ++cancelled; };
  }
};

class AdsUtilTest : public BridgeWorld {};

TEST_F(AdsUtilTest, OnTheDesktopEitherNetworkShowsTheSimulatorWithoutTouchingTheNativeSide) {
  engine::NativeBridge::SetForTesting(&bridge_);  // would record any call
  ASSERT_EQ(CurrentPlatformKind(), PlatformKind::Other);
  EXPECT_TRUE(AdsUtil::isRewardAdsLoaded());
  EXPECT_TRUE(AdsUtil::isRewardISAdsLoaded());

  // Both entry points share one signature, so the same checks run for each network. The return
  // value 0 is the desktop's answer although a video is shown, so it does not mean that nothing
  // opened.
  for (ShowFn show : {&AdsUtil::showRewardAds, &AdsUtil::showRewardISAds}) {
    Counts counts;
    EXPECT_EQ(show(counts.Done(), counts.Cancelled()), 0);
    ASSERT_NE(TopSimulator(), nullptr);
    EXPECT_EQ(dialogs()->Count(), 1u);
    EXPECT_FALSE(dialogs()->isIgnoreBack());  // the back key may close it
    TopSimulator()->OnClickClose();
    // The cancellation is looked at after a frame, so this test does not demand that it run inside
    // the click.
    runtime_->Frame(kFrame);
    EXPECT_EQ(counts.cancelled, 1);
    EXPECT_FALSE(dialogs()->IsShow());
  }
  // The bridge was installed before the first call, so an empty list covers the loaded questions
  // as well as both showings.
  EXPECT_TRUE(bridge_.calls.empty());
}

TEST_F(AdsUtilTest, TheSimulatorCountsFourThreeTwoOneZeroThenRunsTheCompletionOnce) {
  Counts counts;
  std::string shownWhenDone;
  AdsUtil::showRewardAds(
      [&] {
        ++counts.done;
        // Taken at the moment the completion runs, as a look after the countdown could not tell
        // which came first. A reward that opens a dialog of its own needs the simulator off the
        // stack by then.
        shownWhenDone = TopSimulator() ? "still open" : "closed";
      },
      counts.Cancelled());
  ADSimulator* simulator = TopSimulator();
  ASSERT_NE(simulator, nullptr);
  ASSERT_NE(simulator->m_timer, nullptr);
  engine::Text* timer = simulator->m_timer;
  EXPECT_EQ(timer->text(), "5");

  // Starting half a second in puts each later look in the middle of a second, away from the moment
  // the number changes: 4 at 1.5 s, 3 at 2.5 s, 2 at 3.5 s, 1 at 4.5 s, and the completion by 5.5
  // s.
  Advance(0.5f);
  EXPECT_EQ(timer->text(), "5");
  for (const char* expected : {"4", "3", "2", "1"}) {
    Advance(1.0f);
    EXPECT_EQ(timer->text(), expected);
    EXPECT_EQ(counts.done, 0);
  }
  EXPECT_EQ(simulator->m_count, 1);
  Advance(1.0f);  // 5.5 s
  EXPECT_EQ(counts.done, 1);
  EXPECT_EQ(shownWhenDone, "closed");  // the simulator has left the stack before the reward
  EXPECT_FALSE(dialogs()->IsShow());

  // Longer than a complete countdown, so a timer still running would be noticed as a second
  // completion.
  Advance(6.0f);
  EXPECT_EQ(counts.done, 1);
  EXPECT_EQ(counts.cancelled, 0);
}

TEST_F(AdsUtilTest, ClosingTheSimulatorEarlyRunsTheCancellationOnceAndNeverTheCompletion) {
  Counts counts;
  AdsUtil::showRewardISAds(counts.Done(), counts.Cancelled());
  Advance(2.5f);
  ADSimulator* simulator = TopSimulator();
  ASSERT_NE(simulator, nullptr);
  engine::Node* close = simulator->node()->Find("btn_close");
  ASSERT_NE(close, nullptr);
  ASSERT_NE(close->GetComponent<engine::Button>(), nullptr);
  close->GetComponent<engine::Button>()->Click();
  // The second click uses the same button, so the node has to outlast the first click until the
  // frame ends. The dialog has left the stack by then, and the cancellation must not run twice.
  close->GetComponent<engine::Button>()->Click();  // a second tap in the same frame
  EXPECT_EQ(counts.cancelled, 1);
  EXPECT_FALSE(dialogs()->IsShow());

  // Half of the countdown had passed at the close; six more seconds show that its rest does not
  // lead to a reward.
  Advance(6.0f);
  EXPECT_EQ(counts.cancelled, 1);
  EXPECT_EQ(counts.done, 0);
}

TEST_F(AdsUtilTest, TheBackKeyClosingTheSimulatorCountsAsACancellation) {
  Counts counts;
  AdsUtil::showRewardAds(counts.Done(), counts.Cancelled());
  Advance(1.5f);
  // The dialog closes at once, and the cancellation is expected shortly afterwards rather than
  // within the call.
  Utils::AndroidBack(nullptr);
  EXPECT_FALSE(dialogs()->IsShow());
  Advance(0.1f);
  EXPECT_EQ(counts.cancelled, 1);

  Advance(6.0f);
  EXPECT_EQ(counts.cancelled, 1);
  EXPECT_EQ(counts.done, 0);
}

TEST_F(AdsUtilTest, ASecondRequestReplacesTheHandlersSoOnlyItsOwnRun) {
  Counts first, second;
  AdsUtil::showRewardAds(first.Done(), first.Cancelled());
  // There is one pair of handlers for both networks, so this call overwrites the first request's
  // pair while its simulator stays open beneath.
  AdsUtil::showRewardISAds(second.Done(), second.Cancelled());
  EXPECT_EQ(dialogs()->Count(), 2u);

  Advance(5.5f);  // both simulators count down; each answers once, the handlers are the second's
  EXPECT_EQ(first.done + first.cancelled, 0);
  // Two simulators finish but the completion runs once, so the handlers are used up by the first
  // answer and the second finds none.
  EXPECT_EQ(second.done, 1);
  EXPECT_EQ(second.cancelled, 0);
  EXPECT_FALSE(dialogs()->IsShow());
}

TEST_F(AdsUtilTest, ACountdownEndingUnderAnotherDialogClosesTheSimulatorAndLeavesTheOtherOpen) {
  Counts counts;
  AdsUtil::showRewardAds(counts.Done(), counts.Cancelled());
  // This dialog now lies on top of the simulator. Closing whatever is on top when the countdown
  // ends would remove the wrong one.
  engine::Node* other = dialogs()->show(std::make_unique<engine::Node>("signin"), true);
  ASSERT_NE(other, nullptr);

  Advance(5.5f);
  EXPECT_EQ(counts.done, 1);
  EXPECT_EQ(dialogs()->Count(), 1u);
  EXPECT_EQ(dialogs()->Top(), other);
}

// expected is a number for both kinds of call: the loaded questions are cast from true and false
// to 1 and 0, while the showing calls pass on the native number, such as 3.
struct NativeCase {
  const char* name;
  std::function<int()> call;
  const char* shortClass;
  const char* method;
  engine::NativeValue answer;
  int expected;
};

TEST_F(AdsUtilTest, OnAndroidEachCallReachesItsNetworkWithTheRightMethodAndResult) {
  UseFakeBridge(PlatformKind::Android);
  Counts counts;
  const NativeCase cases[] = {
      {"first loaded", [] { return static_cast<int>(AdsUtil::isRewardAdsLoaded()); }, "FacebookHelper",
       "isRewardVedioAdLoaded", true, 1},
      {"second loaded", [] { return static_cast<int>(AdsUtil::isRewardISAdsLoaded()); }, "IronsourceHelper",
       "isRewardVedioAdLoaded", true, 1},
      {"first not loaded", [] { return static_cast<int>(AdsUtil::isRewardAdsLoaded()); }, "FacebookHelper",
       "isRewardVedioAdLoaded", false, 0},
      {"first show", [&] { return AdsUtil::showRewardAds(counts.Done(), counts.Cancelled()); },
       "FacebookHelper", "showRewardVideoAds", 3, 3},
      {"second show", [&] { return AdsUtil::showRewardISAds(counts.Done(), counts.Cancelled()); },
       "IronsourceHelper", "showRewardVideoAds", 4, 4},
  };
  for (const NativeCase& c : cases) {
    SCOPED_TRACE(c.name);
    bridge_.calls.clear();
    // The fake finds its answer by short class and method, while the recorded call carries the
    // full name with the package in front. Each row replaces the answers, so a call to the wrong
    // network would not find one.
    bridge_.answers = {{std::string(c.shortClass) + "." + c.method, c.answer}};
    EXPECT_EQ(c.call(), c.expected);
    ASSERT_EQ(bridge_.calls.size(), 1u);
    EXPECT_EQ(bridge_.calls[0].fullClassName, Utils::NativePackage() + "." + c.shortClass);
    EXPECT_EQ(bridge_.calls[0].method, c.method);
    EXPECT_EQ(bridge_.calls[0].argCount, 0u);
  }
  EXPECT_FALSE(dialogs()->IsShow());  // the native side shows its own video

  // Its answers run the last request's handlers.
  receiver()->OnAdsComplateCallback("is");
  EXPECT_EQ(counts.done, 1);
}

TEST_F(AdsUtilTest, OnAndroidAFailingOrOddlyTypedNativeCallReadsAsNoVideo) {
  UseFakeBridge(PlatformKind::Android);
  Counts counts;
  // No answer has been set up yet, so the call fails as it would for an unknown method; the
  // failure becomes false here and 0 for the showing below.
  EXPECT_FALSE(AdsUtil::isRewardAdsLoaded());  // no such method
  EXPECT_EQ(AdsUtil::showRewardISAds(counts.Done(), counts.Cancelled()), 0);
  // Neither answer is a true or false value: one is a text and the other a number. Even the 1 is
  // not taken for true.
  bridge_.answers = {{"FacebookHelper.isRewardVedioAdLoaded", std::string("yes")},
                     {"IronsourceHelper.isRewardVedioAdLoaded", 1}};
  EXPECT_FALSE(AdsUtil::isRewardAdsLoaded());
  EXPECT_FALSE(AdsUtil::isRewardISAdsLoaded());

  // The handlers are in place all the same.
  receiver()->OnAdsCancelCallback("is");
  EXPECT_EQ(counts.cancelled, 1);
}

TEST_F(AdsUtilTest, OnAnIPhoneThereIsNoVideoYetTheHandlersAreSet) {
  UseFakeBridge(PlatformKind::IPhone);
  Counts counts;
  EXPECT_FALSE(AdsUtil::isRewardAdsLoaded());
  EXPECT_FALSE(AdsUtil::isRewardISAdsLoaded());
  EXPECT_EQ(AdsUtil::showRewardAds(counts.Done(), counts.Cancelled()), 0);
  EXPECT_EQ(AdsUtil::showRewardISAds(counts.Done(), counts.Cancelled()), 0);
  EXPECT_TRUE(bridge_.calls.empty());
  EXPECT_FALSE(dialogs()->IsShow());
  // Two requests were made, but the receiver runs one pair of handlers, so the count is 1 and not
  // 2.
  receiver()->OnAdsComplateCallback("x");
  EXPECT_EQ(counts.done, 1);
}

}  // namespace
}  // namespace trio
