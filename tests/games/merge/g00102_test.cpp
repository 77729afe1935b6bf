// The result panel of the number-merge game: what its start ends, the doubling continue price,
// the continues, the way home, a new game and the once-a-day share reward.
#include "games/merge/g00102.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/java_invoke_cshape.h"
#include "games/merge/result_dialog_world.h"
#include "platform/tween/tween_engine.h"
#include "platform/widgets/image.h"

namespace trio::testing {
namespace {

// Opens the result panel with a chosen score and best, taps its buttons by node path and reads the
// effects from the model, the stored game, the diamond balance, the open dialogs and the recorded
// pages. Each test calls StartModel first, because opening the panel ends the saved game and the
// continues refill that model's queue. The continue price follows a consume count kept in GM, so
// it outlives a single panel: a diamond continue raises it, and going home or playing again clears
// it. Price and Share work on the top dialog, so a panel has to be open when they run.
class G00102Test : public ResultDialogWorld {
 protected:
  G00102* Open(int score = 120, int best = 450) {
    return Show<G00102>("Prefabs/G00102", true, [&](G00102& panel) { panel.Load(score, best); });
  }
  std::string Price() { return TextOf(*TopDialog(), "m_btn_diamond/price/m_txt_needGEM"); }
  // Zero marks an empty slot, so {1, 0, 0, 0, 0} counts as 1. Negative entries are numbers too and
  // are counted.
  int QueueNumbers() const {
    int n = 0;
    for (int v : model->BloodList()) n += v != 0;
    return n;
  }
  // Plays both halves of a share: the tap, then the success answer fed in by hand. A failed ASSERT
  // here leaves this helper but not the test that called it.
  void Share() {
    ASSERT_TRUE(Tap(*TopDialog(), "row/m_btn_share"));
    JavaInvokeCShape::GetInstance()->OnShareSuccess("facebook");
    Frame();
  }
};

TEST_F(G00102Test, StartingEndsTheSavedGameAndPlaysTheVictorySound) {
  M001& m = StartModel();
  // Starts from a count other than zero, so the zero expected after opening proves a reset.
  m.SetFinishCount(37);
  ASSERT_EQ(SavedGameId(), 1);
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(SavedGameId(), 0);
  EXPECT_EQ(StoredScore(1), 0);
  EXPECT_EQ(m.FinishCount(), 0);
  const std::vector<std::string> sounds = Sounds();
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.back(), "sounds/victory");
  // The model keeps the score it showed; only the store forgets the game.
  EXPECT_EQ(m.Score(), 120);
}

TEST_F(G00102Test, ShowsScoresGroupedFromOneThousandOn) {
  struct Case {
    int score, best;
    const char* scoreText;
    const char* bestText;
  };
  StartModel();
  // 999 is the largest value without a separator and 1,000 the smallest with one; 1,234,567 needs
  // two.
  for (const Case c : {Case{999, 1000, "999", "1,000"}, Case{0, 1234567, "0", "1,234,567"}}) {
    SCOPED_TRACE(c.scoreText);
    ASSERT_NE(Open(c.score, c.best), nullptr);
    EXPECT_EQ(TextOf(*TopDialog(), "box/score/m_txt_score_value"), c.scoreText);
    EXPECT_EQ(TextOf(*TopDialog(), "box/record/m_txt_record_value"), c.bestText);
    Dialogs().Close();
    Frame();
  }
}

TEST_F(G00102Test, EachDiamondContinueDoublesTheNextPrice) {
  StartModel();
  // Enough for all three continues: 1000 - 100 = 900, 900 - 200 = 700, 700 - 400 = 300.
  SetDiamonds(1000);
  struct Step {
    const char* price;
    int left;
  };
  for (const Step s : {Step{"100", 900}, Step{"200", 700}, Step{"400", 300}}) {
    SCOPED_TRACE(s.price);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Price(), s.price);
    // The counter runs on through the loop, so each pass compares with its own starting value.
    const int before = fillLifes;
    ASSERT_TRUE(Tap(*TopDialog(), "m_btn_diamond"));
    EXPECT_EQ(GM::GetInstance().Diamond(), s.left);
    // Opening the panel set the saved game to 0; the paid continue has to make game 1 the saved
    // one again.
    EXPECT_EQ(SavedGameId(), 1);
    EXPECT_EQ(QueueNumbers(), 5);
    EXPECT_EQ(fillLifes, before + 1);
    EXPECT_TRUE(OpenDialogs().empty());
    model->bloodList = {};  // the queue runs out again
    Frame();
  }
  // Going home returns the price to 100.
  ASSERT_NE(Open(), nullptr);
  // After three continues the price stands at 800, so the 100 read from the next panel has to come
  // from a reset.
  ASSERT_TRUE(Tap(*TopDialog(), "row/m_btn_home"));
  Frame();
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(Price(), "100");
}

TEST_F(G00102Test, ADiamondContinueBeyondTheBalanceOnlyToasts) {
  StartModel();
  GM::GetInstance().AddConsumeCount();  // the price is 200
  // One diamond short of the price, the closest balance that must still be refused.
  SetDiamonds(199);
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(Tap(*TopDialog(), "m_btn_diamond"));
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Not enough diamonds!"});
  EXPECT_EQ(GM::GetInstance().Diamond(), 199);
  // A refused continue must not raise the next price, so the count stays at the 1 set above.
  EXPECT_EQ(GM::GetInstance().ConsumeCount(), 1);
  EXPECT_EQ(QueueNumbers(), 0);
  EXPECT_EQ(SavedGameId(), 0);
  EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"G00102"});
}

TEST_F(G00102Test, AHugeConsumeCountNeverMakesTheContinueAffordable) {
  StartModel();
  // 100 doubled forty times is about 1.1e14, far beyond a 32-bit int. Cut down to 32 bits it would
  // be 0, a free continue, so the price has to stay above the balance instead of wrapping.
  for (int i = 0; i < 40; ++i) GM::GetInstance().AddConsumeCount();
  SetDiamonds(2000000000);
  G00102* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_GT(panel->NeedGEM(), 2000000000);
  ASSERT_TRUE(Tap(*TopDialog(), "m_btn_diamond"));
  EXPECT_EQ(GM::GetInstance().Diamond(), 2000000000);
  EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"G00102"});
}

TEST_F(G00102Test, TheAdvertisementContinueIsFree) {
  StartModel();
  // Less than the first price of 100, so this balance could not have paid for a diamond continue.
  SetDiamonds(40);
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(Tap(*TopDialog(), "m_btn_ads"));
  EXPECT_EQ(GM::GetInstance().Diamond(), 40);
  // The free continue leaves the count alone, so the next diamond continue would still cost 100.
  EXPECT_EQ(GM::GetInstance().ConsumeCount(), 0);
  EXPECT_EQ(SavedGameId(), 1);
  EXPECT_EQ(QueueNumbers(), 5);
  EXPECT_EQ(fillLifes, 1);
  EXPECT_TRUE(OpenDialogs().empty());
}

TEST_F(G00102Test, HomeForgetsTheGameAndReturnsToTheMainPage) {
  M001& m = StartModel();
  GM::GetInstance().AddConsumeCount();
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(Tap(*TopDialog(), "row/m_btn_home"));
  // Going home clears the model's score as well, whereas opening the panel clears just the stored
  // one.
  EXPECT_EQ(m.Score(), 0);
  EXPECT_EQ(StoredScore(1), 0);
  EXPECT_EQ(SavedGameId(), 0);
  EXPECT_EQ(GM::GetInstance().ConsumeCount(), 0);
  EXPECT_TRUE(OpenDialogs().empty());
  EXPECT_EQ(pages, std::vector<std::string>{"main:0"});
}

TEST_F(G00102Test, AgainDealsANewGame) {
  M001& m = StartModel();
  int refreshes = 0;
  // Counts the model's refresh events; the new game has to announce itself exactly once.
  m.DoRefreshHandle.Add([&] { ++refreshes; });
  GM::GetInstance().AddConsumeCount();
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(Tap(*TopDialog(), "row/m_btn_again"));
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(m.Score(), 0);
  EXPECT_EQ(StoredScore(1), 0);
  EXPECT_EQ(QueueNumbers(), 5);
  // The new game is the saved game now.
  EXPECT_EQ(SavedGameId(), 1);
  EXPECT_EQ(GM::GetInstance().ConsumeCount(), 0);
  EXPECT_TRUE(OpenDialogs().empty());
  // Playing again stays on the current page, where going home would have recorded "main:0".
  EXPECT_TRUE(pages.empty());
}

TEST_F(G00102Test, ShareRewardsTwentyDiamondsOnceUntilTheFlagIsCleared) {
  StartModel();
  SetDiamonds(10);
  ASSERT_NE(Open(), nullptr);
  Share();
  EXPECT_EQ(GM::GetInstance().Diamond(), 30);
  EXPECT_FALSE(GM::GetInstance().isFirstShare());
  // The second share succeeds as well, but the cleared first-share flag keeps the balance at 30.
  Share();
  EXPECT_EQ(GM::GetInstance().Diamond(), 30);
  // A new day clears the flag: the next share pays again.
  GM::GetInstance().ResetFirstShare(0);
  Share();
  EXPECT_EQ(GM::GetInstance().Diamond(), 50);
  // Sharing leaves the panel open.
  EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"G00102"});
}

TEST_F(G00102Test, AShareAnsweredAfterThePanelClosedStillPays) {
  StartModel();
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(Tap(*TopDialog(), "row/m_btn_share"));
  // Closes the panel between the tap and the answer, so paying the reward cannot depend on the
  // panel still being there.
  ASSERT_TRUE(Tap(*TopDialog(), "row/m_btn_home"));
  Frame();
  JavaInvokeCShape::GetInstance()->OnShareSuccess("facebook");
  EXPECT_EQ(GM::GetInstance().Diamond(), 20);
}

TEST_F(G00102Test, TheCircleStopsWithThePanel) {
  StartModel();
  G00102* panel = Open();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->m_img_circle, nullptr);
  // Faded to 0.3 by the end of the first second, back to opaque by the end of the next.
  Wait(0.9f);
  EXPECT_NEAR(panel->m_img_circle->alpha(), 0.3f, 0.03f);
  Wait(1.0f);
  EXPECT_NEAR(panel->m_img_circle->alpha(), 1.0f, 0.03f);
  Dialogs().Close();
  Frame();
  // Nothing of the panel plays on once it is gone.
  Wait(0.5f);
  // The count covers the whole tween engine, so a leftover tween of any node would fail here.
  EXPECT_EQ(world_.tweens->ActiveCount(), 0u);
}

}  // namespace
}  // namespace trio::testing
