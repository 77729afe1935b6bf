// The number-merge screen around the moves: the hand-over when the queue runs out, the idle
// offer's counted time, the periodic interstitial and the pause dialog's three ways on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/stored_keys.h"
#include "g001_world.h"
#include "games/common/finish.h"

namespace trio::testing {
namespace {

// Runs the number-merge screen from a saved game and checks what happens around the moves. Each
// test saves a board and a queue before opening the screen, then drags, waits or taps and reads
// the dialogs, the model and the store. An emptied queue leads to the continue dialog or straight
// to the result panel; idle seconds add up in m_tips_time while m_markTips is set. This 5 by 5
// board alternates the rows 1 2 1 2 1 and 3 4 3 4 3, so no two neighbours are equal and its
// highest number is 4.
const std::vector<int> kQuiet = {1, 2, 1, 2, 1, 3, 4, 3, 4, 3, 1, 2, 1, 2, 1, 3, 4, 3, 4, 3, 1, 2, 1, 2, 1};

class G001FlowTest : public G001World {
 protected:
  // Marks the guide as done before a test body runs, so the screen opens on the ordinary game.
  G001FlowTest() { GuideDone(); }
  // Places the next number on cell 0 (1 + 1 beside a 2 and a 3: no merge) and lets it land.
  void PlaceQuietly() {
    DragToCell(0);
    // The move resolves over several frames; what it leads to can be read once the screen has
    // settled.
    ASSERT_TRUE(Settle());
  }
  int SavedGameId() { return ReadInt(Store(), StoredKeys::GameId); }
};

TEST_F(G001FlowTest, TheLastNumberOpensTheContinueDialogWithTheHighestNumber) {
  // A single number is left, so one placement empties the queue.
  SaveGame(kQuiet, {1, 0, 0, 0, 0});
  G001& screen = OpenScreen();
  PlaceQuietly();
  EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"finish"});
  EXPECT_TRUE(Dialogs().isIgnoreBack());
  Finish* finish = Dialogs().Top()->GetComponent<Finish>();
  ASSERT_NE(finish, nullptr);
  EXPECT_EQ(finish->GameID(), 1);
  // Cell 0 rises from 1 to 2, so the highest number is still the 4 already on the board.
  EXPECT_EQ(finish->Number(), 4);
  EXPECT_EQ(Model().FinishCount(), 1);
  EXPECT_EQ(screen.interstitialRequests(), 1);
  EXPECT_FALSE(screen.m_markTips);
  // The continue dialog ends the saved game until a continue restores it.
  EXPECT_EQ(SavedGameId(), 0);
}

TEST_F(G001FlowTest, AContinueRebuildsTheQueueAndPlayGoesOn) {
  SaveGame(kQuiet, {1, 0, 0, 0, 0});
  OpenScreen();
  PlaceQuietly();
  ASSERT_EQ(OpenDialogs(), std::vector<std::string>{"finish"});
  // Calls the dialog's continue step directly instead of tapping its button.
  Dialogs().Top()->GetComponent<Finish>()->replayed();
  Frame();
  EXPECT_TRUE(OpenDialogs().empty());
  for (int slot = 0; slot < 5; ++slot) {
    ASSERT_NE(Queue(slot), nullptr) << slot;
    // Compares each shown tile with the model's slot, so a queue refilled in the model but not on
    // the screen would fail.
    EXPECT_EQ(Queue(slot)->Number(), Model().BloodList()[static_cast<size_t>(slot)]);
  }
  EXPECT_TRUE(Screen().m_markTips);
}

TEST_F(G001FlowTest, AfterAThousandOffersTheResultPanelOpensDirectly) {
  SaveGame(kQuiet, {1, 0, 0, 0, 0}, 1500);
  G001& screen = OpenScreen();
  // Puts the count exactly at the limit, where the continue dialog must no longer be offered.
  Model().SetFinishCount(G001::kMaxFinishOffers);
  PlaceQuietly();
  EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"G00102"});
  EXPECT_TRUE(Dialogs().isIgnoreBack());
  EXPECT_EQ(TextOf(Dialogs().Top()->FindDeep("m_txt_score_value")), "1,500");
  // The direct way to the result panel asks for no interstitial, while the continue dialog asks
  // for one.
  EXPECT_EQ(screen.interstitialRequests(), 0);
  EXPECT_FALSE(screen.m_markTips);
}

TEST_F(G001FlowTest, TheIdleOfferWaitsForThirtyCountedSecondsWithAtMostOneNumberLeft) {
  struct Case {
    std::vector<int> queue;
    bool opens;
  };
  for (const Case& c :
       {Case{{1, 1, 0, 0, 0}, false}, Case{{1, 0, 0, 0, 0}, true}, Case{{3, 3, 3, 3, 3}, false}}) {
    // Labels the case by its first two slots: 11, 10 or 33.
    SCOPED_TRACE(c.queue[0] * 10 + c.queue[1]);
    SaveGame(kQuiet, c.queue);
    G001& screen = OpenScreen();
    // Stops half a second before the thirty-second mark; the next wait ends half a second after
    // it, which leaves room for frame rounding.
    Wait(29.5f);
    EXPECT_TRUE(OpenDialogs().empty());
    Wait(1.0f);
    EXPECT_EQ(OpenDialogs(), c.opens ? std::vector<std::string>{"G00106"} : std::vector<std::string>{});
    // Looks at the back key just for the case that opens the offer; for the others the condition
    // is false from the start.
    EXPECT_FALSE(c.opens && Dialogs().isIgnoreBack());
    while (Dialogs().IsShow()) Dialogs().Close();
    // Removes this screen before the next case saves its own game and opens another.
    screen.node()->Destroy();
    Frame();
  }
}

TEST_F(G001FlowTest, TheIdleTimeSurvivesInterruptions) {
  SaveGame(kQuiet, {1, 0, 0, 0, 0});
  G001& screen = OpenScreen();
  Wait(20);
  // The pause dialog stops the count; continuing counts on from where it stood.
  screen.OnClickReturn();
  Frame();
  ASSERT_EQ(OpenDialogs(), std::vector<std::string>{"pause"});
  // If the pause were counted, the idle time would reach 40 seconds and the offer would be due.
  Wait(20);
  Tap(NodePoint(Dialogs().Top()->Find("m_btn_continue")));
  EXPECT_TRUE(OpenDialogs().empty());
  // A drag that lets go off the board stops and restarts the count too.
  Drag(NodePoint(Queue(0)->node()), {320, 120});
  // 20 seconds before the pause plus 9.5 make 29.5, still too early; one more second makes 30.5. A
  // count restarted from zero by the pause or the drag would not get there.
  Wait(9.5f);
  EXPECT_TRUE(OpenDialogs().empty());
  Wait(1.0f);
  EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"G00106"});
  // Opening the offer sets the idle time back to zero.
  EXPECT_EQ(screen.m_tips_time, 0);
}

TEST_F(G001FlowTest, TheIdleOffersButtonsArmTheBombOrCountAgain) {
  SaveGame(kQuiet, {1, 0, 0, 0, 0});
  G001& screen = OpenScreen();
  Wait(30.5f);
  ASSERT_EQ(OpenDialogs(), std::vector<std::string>{"G00106"});
  Tap(NodePoint(Dialogs().Top()->Find("m_btn_ads")));
  EXPECT_TRUE(OpenDialogs().empty());
  EXPECT_EQ(Model().CurPropId(), 1);
  EXPECT_FALSE(screen.m_markTips);
  // Longer than the thirty seconds that would otherwise bring the offer back.
  Wait(40);
  EXPECT_TRUE(OpenDialogs().empty());  // not counted while the bomb waits

  screen.OnClickProp(1);  // put the bomb down again; this counts idle time again
  ASSERT_EQ(Model().CurPropId(), 0);
  Wait(30.5f);
  ASSERT_EQ(OpenDialogs(), std::vector<std::string>{"G00106"});
  Tap(NodePoint(Dialogs().Top()->Find("header/m_btn_close")));
  EXPECT_TRUE(OpenDialogs().empty());
  EXPECT_TRUE(screen.m_markTips);
  // Closing the offer starts a full new count, so it returns after another thirty seconds.
  Wait(30.5f);
  EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"G00106"});
}

TEST_F(G001FlowTest, AnInterstitialIsAskedForEveryMinuteEvenWhileTheScreenIsHidden) {
  // A full queue keeps the idle offer away during the two minutes of waiting.
  SaveGame(kQuiet, {1, 1, 1, 1, 1});
  G001& screen = OpenScreen();
  Wait(59.5f);
  EXPECT_EQ(screen.interstitialRequests(), 0);
  Wait(1);
  EXPECT_EQ(screen.interstitialRequests(), 1);
  screen.node()->SetActive(false);
  // The total is now 120.5 seconds, just past the second minute, and the last 60 of them passed
  // with the screen inactive.
  Wait(60);
  EXPECT_EQ(screen.interstitialRequests(), 2);
}

TEST_F(G001FlowTest, TheReturnButtonIsIgnoredWhileAMoveResolves) {
  SaveGame(kQuiet, {1, 1, 0, 0, 0});
  G001& screen = OpenScreen();
  // Does not wait for the move to settle, so the screen is still busy when the return button is
  // pressed. A second number in the queue keeps the continue dialog from opening.
  DragToCell(0);
  ASSERT_TRUE(screen.IsBusy());
  screen.OnClickReturn();
  Frame();
  EXPECT_TRUE(OpenDialogs().empty());
}

TEST_F(G001FlowTest, ThePauseDialogsHomeAbandonsTheGame) {
  SaveGame(kQuiet, {1, 1, 0, 0, 0}, 730);
  G001& screen = OpenScreen();
  // Raises the count so that the zero expected after going home shows a reset.
  GM::GetInstance().AddConsumeCount();
  screen.OnClickReturn();
  Frame();
  ASSERT_EQ(OpenDialogs(), std::vector<std::string>{"pause"});
  EXPECT_FALSE(Dialogs().isIgnoreBack());
  EXPECT_EQ(TextOf(Dialogs().Top()->Find("box/m_lb_score_value")), "730");
  Tap(NodePoint(Dialogs().Top()->Find("m_btn_home")));
  EXPECT_TRUE(OpenDialogs().empty());
  EXPECT_EQ(Model().Score(), 0);
  EXPECT_EQ(GM::GetInstance().GetScore(1), 0);
  EXPECT_EQ(SavedGameId(), 0);
  EXPECT_EQ(GM::GetInstance().ConsumeCount(), 0);
  EXPECT_EQ(goHomes, 1);
  EXPECT_EQ(pages, std::vector<std::string>{"main:0"});
}

TEST_F(G001FlowTest, ThePauseDialogsRestartDealsANewGame) {
  // This queue differs from the five ones of a new game, so the check below can tell a fresh deal
  // from the old queue.
  SaveGame(kQuiet, {3, 0, 0, 0, 0}, 730);
  G001& screen = OpenScreen();
  // Short enough to bring no offer, but long enough to leave idle time for the restart to clear.
  Wait(12);
  GM::GetInstance().AddConsumeCount();
  screen.OnClickReturn();
  Frame();
  Tap(NodePoint(Dialogs().Top()->Find("m_btn_refresh")));
  EXPECT_TRUE(OpenDialogs().empty());
  EXPECT_EQ(Model().Score(), 0);
  EXPECT_EQ(SavedGameId(), 1);
  EXPECT_EQ(GM::GetInstance().ConsumeCount(), 0);
  EXPECT_EQ(Model().BloodList(), (M001::Queue{1, 1, 1, 1, 1}));
  EXPECT_NE(Board(), kQuiet);
  // The tiles on the screen have to follow the new board, not just the model.
  EXPECT_EQ(Shown(), Board());
  EXPECT_EQ(TextOf(Find("score/txt_score")), "0");
  EXPECT_EQ(screen.m_tips_time, 0);
  EXPECT_TRUE(screen.m_markTips);
  EXPECT_TRUE(pages.empty());
}

}  // namespace
}  // namespace trio::testing
