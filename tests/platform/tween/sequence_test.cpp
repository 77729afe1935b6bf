/*
 * Checks how sequences lay tweens, intervals, callbacks and other sequences on one timeline and
 * play them. The tests build a sequence through its handle, step the fixture's engine and look at
 * three plain floats and at a log of callback names, which shows order as well as count. They
 * cover placement, looping and yoyo passes, nesting and early kills. Building has to finish before
 * the first update, because a sequence that has started takes no more children and a tween that
 * has started cannot be added.
 */
#include "platform/tween/sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/dev_log.h"
#include "platform/tween/tween_engine.h"
#include "platform/tween/tweens.h"

namespace engine {
namespace {

class SequenceTest : public testing::Test {
 protected:
  // A linear tween of `v` to `end`.
  TweenRef Move(float& v, float end, float duration) {
    // The getter reads the variable when the tween starts, not when it is made, so a child picks
    // up what earlier children left there. The variable is held by reference and must outlive the
    // tween.
    return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration, tweens)
        .SetEase(Ease::Linear);
  }
  // Makes a callback that appends its name to the log. The name is captured by copy because the
  // callback runs long after this call returns.
  Tween::Callback Log(std::string what) {
    return [this, what] { log.push_back(what); };
  }
  void Advance(float dt) { tweens.Update(dt, dt); }

  TweenEngine tweens;
  std::vector<std::string> log;
  float a = 0, b = 0, c = 0;
};

TEST_F(SequenceTest, AppendJoinAndInsertPlaceTweensOnOneTimeline) {
  SequenceRef seq = Tweens::Sequence(tweens);
  seq.Append(Move(a, 10, 1))         // 0..1
      .Join(Move(b, 10, 0.5f))       // 0..0.5, with the previous
      .Append(Move(c, 10, 1))        // 1..2
      .Insert(0.5f, Move(b, 0, 1));  // 0.5..1.5: takes b back from where the join left it
  // The latest end among the children, which is c's at 2. The inserted tween ends at 1.5 and does
  // not lengthen the timeline.
  EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);
  Advance(0.25f);
  EXPECT_FLOAT_EQ(a, 2.5f);
  EXPECT_FLOAT_EQ(b, 5.0f);
  EXPECT_EQ(c, 0.0f);
  // This step crosses 0.5, where one tween of b ends and the next begins. The first must reach 10
  // before the second takes its start: half way from 10 to 0 is the 5 expected, while starting
  // from the old 5 would give 2.5.
  Advance(0.75f);
  EXPECT_FLOAT_EQ(a, 10.0f);
  EXPECT_FLOAT_EQ(b, 5.0f);
  EXPECT_EQ(c, 0.0f);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(b, 0.0f);
  EXPECT_FLOAT_EQ(c, 5.0f);
  Advance(0.5f);
  EXPECT_EQ(c, 10.0f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, CallbacksFireInTimeThenInsertionOrderAcrossOneBigStep) {
  Tweens::Sequence(tweens)
      .AppendCallback(Log("first"))
      .Append(Move(a, 1, 1))
      .InsertCallback(0.5f, Log("half"))
      .AppendInterval(0.5f)
      .AppendCallback(Log("end"))
      .InsertCallback(0.5f, Log("half again"))
      .InsertCallback(0.25f, Log("quarter"))
      .OnComplete(Log("complete"));
  // Covers the whole 1.5 seconds at once, so the order must come from each callback's place on the
  // timeline. The two at 0.5 keep the order in which they were added, though another callback was
  // added between them.
  Advance(10);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "quarter", "half", "half again", "end", "complete"}));
  EXPECT_EQ(a, 1.0f);
}

TEST_F(SequenceTest, ACallbackFiresOncePerPassHoweverTheTimeIsCut) {
  for (const float dt : {1.0f / 60, 0.5f, 0.25f, 10.0f}) {
    int count = 0;
    Tweens::Sequence(tweens).AppendInterval(1).InsertCallback(0.5f, [&] { ++count; }).SetLoops(3);
    // Runs past the 3 seconds of the three passes, so rounding in small steps cannot cut the last
    // one short and the sequence ends before the counter it refers to goes away. Steps of 0.5 and
    // 0.25 land exactly on the callback's time, which must not fire it in both neighbouring steps.
    for (float t = 0; t < 3.5f; t += dt) Advance(dt);
    EXPECT_EQ(count, 3) << "steps of " << dt;
  }
}

TEST_F(SequenceTest, CallbacksAtTheEdgesOfLoopingPassesFireOncePerPass) {
  int atStart = 0, atEnd = 0;
  SequenceRef seq =
      Tweens::Sequence(tweens).AppendCallback([&] { ++atStart; }).AppendInterval(0.5f).AppendCallback([&] {
        ++atEnd;
      });
  seq.SetLoops(-1);
  for (int i = 0; i < 10; ++i) Advance(0.25f);  // 2.5 s: five passes begun and ended
  EXPECT_EQ(atEnd, 5);
  // At exactly 2.5 the fifth pass has ended, but the start callback of the sixth waits until time
  // moves into that pass.
  EXPECT_EQ(atStart, 5);
  Advance(0.25f);
  EXPECT_EQ(atStart, 6);
  seq.Kill();
  Advance(5);
  EXPECT_EQ(atStart, 6);
  EXPECT_EQ(atEnd, 5);
}

TEST_F(SequenceTest, ANestedSequencePlaysAtItsPlace) {
  SequenceRef inner = Tweens::Sequence(tweens);
  inner.AppendInterval(0.5f).AppendCallback(Log("inner")).Append(Move(b, 10, 1));
  Tweens::Sequence(tweens).Append(Move(a, 10, 1)).Append(inner).AppendCallback(Log("outer"));
  // The inner sequence sits at 1..2.5 of the outer one, so its callback is due at 1.5 and its
  // tween runs from 1.5 to 2.5. At 1.6 that tween is a tenth of the way, at 1.
  Advance(1.4f);
  EXPECT_TRUE(log.empty());
  Advance(0.2f);
  EXPECT_EQ(log, (std::vector<std::string>{"inner"}));
  EXPECT_NEAR(b, 1.0f, 1e-4f);
  Advance(1);
  EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer"}));
  EXPECT_EQ(b, 10.0f);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// A repeating glow: set at once, then fade while growing, then wait.
TEST_F(SequenceTest, EveryRestartPassLooksLikeTheFirst) {
  float scale = 1, alpha = 1;
  auto set = [&] {
    scale = 0.8f;
    alpha = 1;
  };
  Tweens::Sequence(tweens)
      .AppendCallback(set)
      .Append(Move(alpha, 0, 1))
      .Join(Move(scale, 1.2f, 1))
      .AppendInterval(1)
      .SetLoops(-1);
  // The callback at 0 must run before the tweens take their starts. From 0.8 to 1.2 the scale is
  // 1.0 half way; starting from the initial 1 it would be 1.1.
  Advance(0.5f);
  EXPECT_FLOAT_EQ(scale, 1.0f);
  EXPECT_FLOAT_EQ(alpha, 0.5f);
  Advance(1);
  EXPECT_FLOAT_EQ(scale, 1.2f);
  EXPECT_FLOAT_EQ(alpha, 0.0f);
  Advance(1);  // 2.5: half way through the second pass
  EXPECT_NEAR(scale, 1.0f, 1e-5f);
  EXPECT_NEAR(alpha, 0.5f, 1e-5f);
}

TEST_F(SequenceTest, RestartPassesPutLateChildrenBackToTheirStart) {
  Tweens::Sequence(tweens).AppendInterval(1).Append(Move(a, 10, 1)).SetLoops(2);
  Advance(2);
  EXPECT_EQ(a, 10.0f);
  // At 2.5 the second pass is half a second in and the tween is not due until a second in. The
  // value must already be back at 0 instead of holding the first pass's 10.
  Advance(0.5f);  // second pass, before the tween's place
  EXPECT_EQ(a, 0.0f);
  Advance(1);
  EXPECT_FLOAT_EQ(a, 5.0f);
}

TEST_F(SequenceTest, YoyoPassesPlayTheTimelineBackwards) {
  Tweens::Sequence(tweens)
      .Append(Move(a, 10, 1))
      .Append(Move(b, 10, 1))
      .InsertCallback(1.5f, Log("mid b"))
      .SetLoops(2, LoopType::Yoyo);
  Advance(2.25f);  // back pass: b is being undone
  // A pass lasts 2 seconds, so 2.25 is position 1.75 on the way back, where b is three quarters
  // along.
  EXPECT_FLOAT_EQ(b, 7.5f);
  EXPECT_EQ(a, 10.0f);
  Advance(1);  // 3.25: b is back at its start, a on its way
  EXPECT_EQ(b, 0.0f);
  EXPECT_FLOAT_EQ(a, 7.5f);
  Advance(1);
  EXPECT_EQ(a, 0.0f);
  // Fired at 1.5 going forwards and again at 2.5, when the backward pass crosses the same
  // position.
  EXPECT_EQ(log, (std::vector<std::string>{"mid b", "mid b"}));
}

TEST_F(SequenceTest, ChildrenStartFromWhereEarlierOnesLeftTheValue) {
  // The second tween starts from the 10 the first one left and adds 10 to it. With an absolute end
  // of 10 it would not move at all.
  Tweens::Sequence(tweens).Append(Move(a, 10, 1)).Append(Move(a, 10, 1).SetRelative()).SetDelay(0.5f);
  Advance(0.5f);
  EXPECT_EQ(a, 0.0f);
  Advance(1.5f);
  EXPECT_FLOAT_EQ(a, 15.0f);
  Advance(1);
  EXPECT_EQ(a, 20.0f);
}

TEST_F(SequenceTest, PrependIntervalShiftsEverythingAddedSoFar) {
  // Callback and tween both move from 0 to 0.5, so after one second the tween is half way.
  Tweens::Sequence(tweens).AppendCallback(Log("was at 0")).Append(Move(a, 10, 1)).PrependInterval(0.5f);
  Advance(0.4f);
  EXPECT_TRUE(log.empty());
  Advance(0.6f);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_FLOAT_EQ(a, 5.0f);
}

TEST_F(SequenceTest, ChildrenPlayOnlyThroughTheirSequence) {
  SequenceRef seq = Tweens::Sequence(tweens);
  TweenRef child = Move(a, 10, 1);
  seq.Append(child);
  // Appending hands the tween over to the sequence, so the engine counts one item, not two.
  EXPECT_EQ(tweens.ActiveCount(), 1u);
  seq.Pause();
  Advance(0.5f);
  EXPECT_EQ(a, 0.0f);
  seq.Play();
  Advance(0.5f);
  EXPECT_FLOAT_EQ(a, 5.0f);
  EXPECT_TRUE(child.get()->InSequence());
  seq.Kill();
  // A child ends with its sequence, and its own handle shows it.
  EXPECT_FALSE(child.IsActive());
}

TEST_F(SequenceTest, RefusedAdditionsAreLoggedAndTheTweenPlaysOnItsOwn) {
  // The log is shared by the whole program, so entries from earlier tests must go before counting.
  DevLog::ClearRecent();
  SequenceRef seq = Tweens::Sequence(tweens);
  SequenceRef other = Tweens::Sequence(tweens);
  SequenceRef outer = Tweens::Sequence(tweens);
  TweenRef shared = Move(a, 10, 1);
  other.Append(shared);
  seq.Append(shared);  // already in another sequence
  seq.Append(seq);     // itself
  // Accepted, and needed for the next line, which would otherwise not close a loop.
  outer.Append(seq);
  seq.Append(outer);  // contains seq
  TweenRef running = Move(b, 10, 1);
  SequenceRef late = Tweens::Sequence(tweens);
  late.AppendInterval(1);
  Advance(0.5f);
  late.Append(Move(c, 10, 1));  // late has started
  SequenceRef fresh = Tweens::Sequence(tweens);
  fresh.Append(running);  // running has started
  // Five refusals: the shared tween, the sequence in itself, the loop, the addition to a started
  // sequence and the started tween.
  EXPECT_EQ(DevLog::Recent().size(), 5u);
  Advance(0.5f);
  EXPECT_EQ(b, 10.0f);
  // Refused at 0.5, this tween stayed with the engine and has played for half a second since.
  EXPECT_FLOAT_EQ(c, 5.0f);
  EXPECT_EQ(seq.get()->ChildCount(), 0u);
  EXPECT_EQ(late.get()->ChildCount(), 0u);
  EXPECT_EQ(fresh.get()->ChildCount(), 0u);
}

TEST_F(SequenceTest, KillingTheSequenceFromItsCallbackStopsTheRestOfThatStep) {
  SequenceRef seq = Tweens::Sequence(tweens);
  seq.AppendCallback(Log("a")).AppendInterval(0.1f).AppendCallback([&] {
    log.push_back("b");
    // The step of 1 would also reach the callback at 0.2 and the completion. Killing at 0.1 must
    // drop both within the same step.
    seq.Kill();
  });
  seq.AppendInterval(0.1f).AppendCallback(Log("c")).OnComplete(Log("complete"));
  Advance(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(SequenceTest, KillWithCompleteRunsWhatRemainsInOrder) {
  SequenceRef seq = Tweens::Sequence(tweens);
  seq.Append(Move(a, 10, 1)).AppendCallback(Log("end")).OnComplete(Log("complete"));
  Advance(0.5f);
  seq.Kill(true);
  EXPECT_EQ(a, 10.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"end", "complete"}));
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(SequenceTest, AnEndlessChildPlaysOnce) {
  SequenceRef seq = Tweens::Sequence(tweens);
  // Inside a sequence an endless tween counts as a single pass; otherwise nothing placed after it
  // could be reached.
  seq.Append(Move(a, 10, 1).SetLoops(-1)).AppendCallback(Log("after"));
  Advance(2);
  EXPECT_EQ(a, 10.0f);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_FALSE(seq.IsActive());
}

}  // namespace
}  // namespace engine
