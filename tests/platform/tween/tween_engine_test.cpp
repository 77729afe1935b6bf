/*
 * Checks the engine's own bookkeeping: which tweens it counts, and what happens when callbacks
 * create tweens, kill them or call Update while the engine is at work. The tests fill the
 * fixture's engine with short linear tweens to 1, step or kill them, and compare the active count
 * and the number of callbacks fired.
 */
#include "platform/tween/tween_engine.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/tween/tweens.h"

namespace engine {
namespace {

class TweenEngineTest : public testing::Test {
 protected:
  TweenRef Count(float& v, float duration) {
    return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1, duration, tweens)
        .SetEase(Ease::Linear);
  }
  void Advance(float dt) { tweens.Update(dt, dt); }

  TweenEngine tweens;
  float a = 0, b = 0;
};

TEST_F(TweenEngineTest, ActiveCountFollowsTweensOnTheirOwn) {
  Count(a, 1);
  Count(b, 2).SetDelay(1);
  Tweens::Sequence(tweens).Append(Count(a, 1)).Append(Count(b, 1));
  // A sequence counts as one and its two children not at all.
  EXPECT_EQ(tweens.ActiveCount(), 3u);
  Advance(1.5f);
  // The delayed tween needs 1 + 2 seconds and the sequence 2, so both outlast the first tween.
  EXPECT_EQ(tweens.ActiveCount(), 2u);
  Advance(2);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenEngineTest, KillAllWithCompleteEndsEverythingOnce) {
  int done = 0;
  Count(a, 1).OnComplete([&] { ++done; });
  Tweens::Sequence(tweens).Append(Count(b, 1)).AppendCallback([&] { ++done; }).OnComplete([&] { ++done; });
  Count(b, 1).SetLoops(-1).OnComplete([&] { ++done; });
  Advance(0.5f);
  tweens.KillAll(true);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 1.0f);
  // One from the first tween, two from the sequence (its callback, then its completion) and one
  // from the endless tween, which completing ends at its current pass.
  EXPECT_EQ(done, 4);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  Advance(1);
  EXPECT_EQ(done, 4);
}

TEST_F(TweenEngineTest, TweensMadeWhileKillingCompleteArePlayedNextUpdate) {
  int target = 0;
  Count(a, 1).SetTarget(&target).OnComplete([&] { Count(b, 1).SetTarget(&target); });
  EXPECT_EQ(tweens.Kill(&target, true), 1);
  EXPECT_EQ(tweens.ActiveCount(), 1u);  // the new one, with the same target, survives this kill
  Advance(0.5f);
  EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(TweenEngineTest, UpdateFromInsideACallbackDoesNotAdvanceTwice) {
  Count(a, 1).OnUpdate([&] { tweens.Update(10, 10); });
  Advance(0.25f);
  // The nested call is ignored. Had it run, its step of 10 would have taken the value to 1.
  EXPECT_FLOAT_EQ(a, 0.25f);
}

TEST_F(TweenEngineTest, ManyTweensCreatedAndKilledInCallbacksStayConsistent) {
  std::vector<TweenRef> made;
  int finished = 0;
  for (int i = 0; i < 50; ++i)
    Count(a, 0.01f * (i + 1)).OnComplete([&, i] {
      ++finished;
      if (i % 2 == 0) made.push_back(Count(b, 0.1f).OnComplete([&] { ++finished; }));
      if (!made.empty()) made.front().Kill();
    });
  for (int i = 0; i < 100; ++i) Advance(0.05f);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  // Only follow-ups are ever killed, so the 50 outer tweens each finish once. Follow-ups that
  // finish add to that, hence a lower bound.
  EXPECT_GE(finished, 50);
}

}  // namespace
}  // namespace engine
