/*
 * Checks a single tween's life from creation to its end, mostly on one float that the fixture
 * owns. A tween made by the helper does nothing until the next update; it then waits out its
 * delay, reads its start value, and writes eased values until it completes or is killed. The tests
 * step the engine by fixed amounts and check the value, the order and number of callbacks, and
 * what the handle reports afterwards. Loops, pausing, time scale and calls made from inside
 * callbacks are covered too.
 */
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween/tween_engine.h"
#include "platform/tween/tweens.h"

namespace engine {
namespace {

// One animated number and the engine that plays it.
class ValueTweenTest : public testing::Test {
 protected:
  // Reads and writes the fixture's value through this, so a test may change it by hand between
  // creation and start to see when the start is taken.
  TweenRef Value(float end, float duration) {
    return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration, tweens);
  }
  void Advance(float dt) { tweens.Update(dt, dt); }

  TweenEngine tweens;
  float value = 0;
};

TEST_F(ValueTweenTest, ShowsTheEasedValueAfterExactlyTheTimeAdvanced) {
  Value(10, 1).SetEase(Ease::Linear);
  Advance(0.25f);
  EXPECT_FLOAT_EQ(value, 2.5f);
  Advance(0.25f);
  EXPECT_FLOAT_EQ(value, 5.0f);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(ValueTweenTest, WithoutAnEaseFollowsOutQuad) {
  Value(10, 1);
  Advance(0.5f);
  // OutQuad at one half is 1 - 0.5 * 0.5 = 0.75.
  EXPECT_FLOAT_EQ(value, 7.5f);
}

TEST_F(ValueTweenTest, PlaysFromTheNextUpdateAndTakesItsStartThen) {
  TweenRef t = Value(10, 1).SetEase(Ease::Linear);
  value = 4;  // changed after creation, before the first update: this is the start
  EXPECT_FALSE(t.get()->IsStarted());
  Advance(0.5f);
  // Half way from the late start: 4 + (10 - 4) * 0.5.
  EXPECT_FLOAT_EQ(value, 7.0f);
}

TEST_F(ValueTweenTest, OvershootingLandsExactlyOnTheEndAndCompletesOnce) {
  int completed = 0;
  // OutBack runs past 10 before it settles, so the exact check at the end fails if the last eased
  // value is kept in place of the end value.
  TweenRef t = Value(10, 0.3f).SetEase(Ease::OutBack).OnComplete([&] { ++completed; });
  Advance(0.2f);
  Advance(5);
  Advance(1);
  EXPECT_EQ(value, 10.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.IsActive());
  // The handle still tells a finished tween apart after the engine has dropped it.
  EXPECT_TRUE(t.IsComplete());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(ValueTweenTest, FramesOfASixtiethAddUpToTheDuration) {
  int completed = 0;
  Value(1, 0.2f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  // Twelve float steps of 1/60 need not add up to exactly 0.2, yet the twelfth has to finish the
  // tween without needing a thirteenth.
  for (int i = 0; i < 12; ++i) Advance(1.0f / 60);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(completed, 1);
}

TEST_F(ValueTweenTest, ZeroDurationLandsOnTheNextUpdate) {
  // Nothing is written at creation, even with no time to play. The end value arrives with the
  // first update.
  Value(3, 0);
  EXPECT_EQ(value, 0.0f);
  Advance(1.0f / 60);
  EXPECT_EQ(value, 3.0f);
}

TEST_F(ValueTweenTest, DelayWaitsThenStartsFromTheValueAtThatMoment) {
  std::vector<std::string> events;
  Value(10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] {
    events.push_back("start@" + std::to_string(value));
  });
  Advance(0.25f);
  value = 2;  // someone else moved it during the delay
  Advance(0.2f);
  EXPECT_EQ(value, 2.0f);
  EXPECT_TRUE(events.empty());
  Advance(0.3f);  // 0.05 past the delay
  ASSERT_EQ(events.size(), 1u);
  // The start callback runs before the first write, so it still sees the 2 set during the delay.
  EXPECT_EQ(events[0], "start@" + std::to_string(2.0f));
  // The steps add up to 0.75, of which 0.25 lies after the delay: a quarter of the way from 2 to
  // 10.
  EXPECT_NEAR(value, 2 + 8 * 0.25f, 1e-5f);
}

TEST_F(ValueTweenTest, StartUpdateCompleteComeInOrderAndOnce) {
  std::vector<std::string> events;
  Value(1, 0.5f)
      .OnStart([&] { events.push_back("start"); })
      .OnUpdate([&] {
        // Folds a run of updates into one entry, so the list shows order and not frame count.
        // Reading the last entry relies on the start callback having filled the list first.
        if (events.back() != "update") events.push_back("update");
      })
      .OnComplete([&] { events.push_back("complete"); });
  // Runs far beyond the half second of the tween, so a callback that fired again after completion
  // would add an entry.
  for (int i = 0; i < 40; ++i) Advance(0.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "update", "complete"}));
}

// One loop type with the values expected after 1.25 seconds, after 2.5 seconds and at the end, for
// a linear tween from 0 to 10 with passes of one second.
struct LoopCase {
  const char* name;
  LoopType type;
  int loops;
  float at1_25, at2_5, atEnd;
};

class LoopTest : public ValueTweenTest, public testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTest, PassesPlayAsTheirTypeSays) {
  const LoopCase& c = GetParam();
  int steps = 0, completed = 0;
  Value(10, 1)
      .SetEase(Ease::Linear)
      .SetLoops(c.loops, c.type)
      .OnStepComplete([&] { ++steps; })
      .OnComplete([&] { ++completed; });
  Advance(1.25f);
  EXPECT_NEAR(value, c.at1_25, 1e-4f);
  Advance(1.25f);
  EXPECT_NEAR(value, c.at2_5, 1e-4f);
  EXPECT_EQ(steps, 2);
  Advance(10);
  EXPECT_NEAR(value, c.atEnd, 1e-4f);
  EXPECT_EQ(steps, c.loops);
  EXPECT_EQ(completed, 1);
}

// At 1.25 the second pass is a quarter in: Restart shows 2.5, Yoyo runs back to 7.5 and
// Incremental goes on from 10 to 12.5. An even number of Yoyo passes ends at the start value, an
// odd number at 10.
INSTANTIATE_TEST_SUITE_P(Types, LoopTest,
                         testing::Values(LoopCase{"Restart", LoopType::Restart, 3, 2.5f, 5, 10},
                                         LoopCase{"YoyoOdd", LoopType::Yoyo, 3, 7.5f, 5, 10},
                                         LoopCase{"YoyoEven", LoopType::Yoyo, 4, 7.5f, 5, 0},
                                         LoopCase{"Incremental", LoopType::Incremental, 3, 12.5f, 25, 30}),
                         [](const testing::TestParamInfo<LoopCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ValueTweenTest, OneAdvanceOverSeveralPassesCountsEachPass) {
  int steps = 0;
  Value(10, 1).SetEase(Ease::Linear).SetLoops(5, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
  Advance(3.5f);
  // The single step crosses the pass ends at 1, 2 and 3, and each must fire the callback.
  EXPECT_EQ(steps, 3);
  EXPECT_NEAR(value, 5.0f, 1e-4f);  // the fourth pass runs backwards
}

TEST_F(ValueTweenTest, EndlessLoopsRunUntilKilledWithoutCompleting) {
  int completed = 0;
  TweenRef t = Value(10, 1).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] { ++completed; });
  for (int i = 0; i < 103; ++i) Advance(0.1f);
  EXPECT_NEAR(value, 3.0f, 1e-3f);
  EXPECT_TRUE(t.IsActive());
  // 103 steps of 0.1 make 10.3 seconds: ten whole passes and 0.3 of the next, which also explains
  // the value of 3.
  EXPECT_EQ(t.CompletedLoops(), 10);
  t.Kill();
  Advance(0.5f);
  EXPECT_NEAR(value, 3.0f, 1e-3f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(ValueTweenTest, KillWithCompleteJumpsToTheEndAndFiresOnce) {
  int completed = 0;
  TweenRef t = Value(10, 1).SetDelay(2).OnComplete([&] { ++completed; });
  Advance(0.5f);  // still in the delay: the start is taken on the way to the end
  t.Kill(true);
  EXPECT_EQ(value, 10.0f);
  EXPECT_EQ(completed, 1);
  // The tween has already ended, so a second kill must not fire the completion again.
  t.Kill(true);
  Advance(1);
  EXPECT_EQ(completed, 1);
}

TEST_F(ValueTweenTest, KillWithoutCompleteLeavesTheValueAndFiresNothing) {
  int completed = 0;
  TweenRef t = Value(10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  Advance(0.5f);
  t.Kill();
  Advance(1);
  EXPECT_FLOAT_EQ(value, 5.0f);
  EXPECT_EQ(completed, 0);
}

TEST_F(ValueTweenTest, CompletingAnEndlessTweenEndsItsCurrentPass) {
  int completed = 0;
  TweenRef t =
      Value(10, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completed; });
  Advance(1.5f);  // halfway back
  t.Complete();
  // An endless tween has no last pass, so the current one is ended. It runs backwards here, and
  // its end is the start value, 0.
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(ValueTweenTest, IgnoringTimeScaleUsesTheUnscaledTime) {
  float other = 0;
  Value(1, 1).SetEase(Ease::Linear).SetUpdate(true);
  Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1, 1, tweens).SetEase(Ease::Linear);
  // The first argument is scaled time and the second unscaled. Only the tween with SetUpdate(true)
  // moves by the 0.5.
  tweens.Update(0.1f, 0.5f);
  EXPECT_FLOAT_EQ(value, 0.5f);
  EXPECT_FLOAT_EQ(other, 0.1f);
}

TEST_F(ValueTweenTest, RelativeEndIsAnOffsetFromTheStart) {
  value = 5;
  Value(10, 1).SetRelative();
  Advance(2);
  EXPECT_EQ(value, 15.0f);
}

TEST_F(ValueTweenTest, PausedTweensHoldTheirPlace) {
  TweenRef t = Value(10, 1).SetEase(Ease::Linear);
  Advance(0.25f);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  Advance(0.5f);
  EXPECT_FLOAT_EQ(value, 2.5f);
  t.Play();
  Advance(0.25f);
  EXPECT_FLOAT_EQ(value, 5.0f);
  // Time spent paused does not count: two steps of 0.25 were played and the 0.5 between them was
  // not.
  EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
}

TEST_F(ValueTweenTest, ATweenMadeInACallbackPlaysFromTheNextUpdate) {
  float second = 0;
  TweenRef follow;
  Value(1, 0.1f).OnComplete([&] {
    follow =
        Tweens::To([&] { return second; }, [&](float v) { second = v; }, 10, 1, tweens).SetEase(Ease::Linear);
  });
  Advance(0.5f);  // the first ends 0.4 s early; the second must not get that time
  ASSERT_TRUE(follow.IsActive());
  EXPECT_EQ(second, 0.0f);
  // Still unstarted, so it will take its start value in the next update.
  EXPECT_FALSE(follow.get()->IsStarted());
  Advance(0.25f);
  EXPECT_FLOAT_EQ(second, 2.5f);
}

TEST_F(ValueTweenTest, CallbacksMayKillTweensOfTheSameUpdate) {
  float other = 0;
  // Declared before the killer so that its callback can refer to the handle, which is filled in
  // afterwards. The killer is made first because this test needs it to run first.
  TweenRef victim;
  Value(1, 0.1f).OnComplete([&] { victim.Kill(); });
  victim = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1, 1, tweens).SetEase(Ease::Linear);
  Advance(0.5f);  // the killer runs first in this update
  EXPECT_EQ(other, 0.0f);
  EXPECT_FALSE(victim.IsActive());
}

TEST_F(ValueTweenTest, ATweenMayKillOrCompleteItselfFromItsOwnCallbacks) {
  int completed = 0;
  TweenRef self = Value(10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  self.OnUpdate([&] {
    // The first step puts the value at 5, so the tween completes itself in the middle of its own
    // update. The engine must then not complete it a second time.
    if (value > 2) self.Kill(true);
  });
  Advance(0.5f);
  EXPECT_EQ(value, 10.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(self.IsActive());
}

TEST_F(ValueTweenTest, HandlesStaySafeAfterTheEnd) {
  TweenRef t = Value(1, 0.1f);
  Advance(1);
  // Calls on the handle of an ended tween do nothing, even a kill that asks for completion.
  t.SetEase(Ease::Linear).SetDelay(1).OnComplete([] {}).Kill(true);
  t.Complete();
  EXPECT_FALSE(t.IsActive());

  TweenRef empty;
  // A handle that was never given a tween takes the same calls.
  empty.SetLoops(-1).Kill();
  EXPECT_FALSE(empty.IsActive());
  EXPECT_FALSE(static_cast<bool>(empty));
}

TEST_F(ValueTweenTest, VirtualHelpersCarryTheirOwnValues) {
  std::vector<float> seen;
  int fired = 0;
  Tweens::Float(
      10, 20, 1, [&](float v) { seen.push_back(v); }, tweens)
      .SetEase(Ease::Linear);
  Tweens::Delay(
      0.75f, [&] { ++fired; }, tweens);
  Advance(0.5f);
  EXPECT_EQ(fired, 0);
  Advance(0.5f);
  // One call per update and none at creation. The helper holds its own range, so there is no
  // variable to read a start from.
  EXPECT_EQ(seen, (std::vector<float>{15, 20}));
  EXPECT_EQ(fired, 1);
}

TEST(ColorTween, ChannelsMoveTogetherAndStayInRange) {
  TweenEngine tweens;
  Color c{0, 0, 1, 1};
  Tweens::To([&] { return c; }, [&](Color v) { c = v; }, Color{1, 1, 0, 0}, 1, tweens).SetEase(Ease::OutBack);
  tweens.Update(0.5f, 0.5f);  // OutBack is past the end here
  // OutBack's factor is above 1 here, so red would pass 1 while blue and alpha would fall below 0.
  // Each channel is held at its limit.
  EXPECT_EQ(c.r, 1.0f);
  EXPECT_EQ(c.b, 0.0f);
  EXPECT_EQ(c.a, 0.0f);
  tweens.Update(0.5f, 0.5f);
  EXPECT_EQ(c, (Color{1, 1, 0, 0}));
}

}  // namespace
}  // namespace engine
