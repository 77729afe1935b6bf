// The continue dialog: what it shows for each game, its ring and buttons, the continues for
// diamonds and through the advertisement button, and the way to the result panel.
#include "games/common/finish.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "games/common/game_module.h"
#include "games/drop/g00201.h"
#include "games/drop/m002.h"
#include "games/merge/g00101.h"
#include "games/merge/g00102.h"
#include "games/merge/result_dialog_world.h"
#include "platform/log/dev_log.h"
#include "platform/widgets/image.h"

namespace trio::testing {
namespace {

// The advertisement request is replaced by a recorder, so a test sees which type was asked for and
// decides when the answer comes.
class FinishTest : public ResultDialogWorld {
 protected:
  // A continue dialog of `gameId` with `number`, shown as the play screens show it; ad requests
  // are recorded, and answered at once unless `holdAds`.
  Finish* Open(int gameId, int number) {
    return Show<Finish>("Prefabs/finish", true, [&](Finish& f) {
      f.Load(gameId, number);
      // The lambda captures the fixture, not the dialog, and a held answer is kept in the fixture,
      // so a test can still give it after the dialog has closed.
      f.m_playAd = [this](AdType type, AdsManager::Callback finished) {
        requests.push_back(type);
        if (holdAds)
          held = std::move(finished);
        else if (finished)
          finished();
      };
    });
  }
  // Past the decline button's wait and growth.
  void WaitForDecline() { Wait(2.3f); }

  // Zeros are empty places of the queue and don't count. A used-up queue gives 0, a refilled one
  // 5.
  int QueueNumbers() const {
    int n = 0;
    for (int v : model->BloodList()) n += v != 0;
    return n;
  }

  std::vector<AdType> requests;
  // Set this before the button is tapped; otherwise the answer runs inside the tap.
  bool holdAds = false;
  // Can be empty if the dialog passed no callback, so tests check it before calling it.
  AdsManager::Callback held;
};

TEST_F(FinishTest, ShowsTheHighestNumberOnTheTileOfItsGame) {
  struct Case {
    int gameId;
    int number;
  };
  for (const Case c : {Case{1, 9}, Case{2, 64}}) {
    SCOPED_TRACE(c.gameId);
    // A game and a score are saved first, so that the zeros checked below prove that opening the
    // dialog cleared them.
    GM::GetInstance().SetSavedGameID(c.gameId);
    GM::GetInstance().SaveScore(c.gameId, 780);
    Finish* finish = Open(c.gameId, c.number);
    ASSERT_NE(finish, nullptr);
    ASSERT_NE(finish->m_g00101, nullptr);
    ASSERT_NE(finish->m_g00201, nullptr);
    // A closed application no longer resumes this game.
    EXPECT_EQ(SavedGameId(), 0);
    EXPECT_EQ(StoredScore(c.gameId), 0);
    EXPECT_EQ(finish->GameID(), c.gameId);
    EXPECT_EQ(finish->Number(), c.number);
    // The dialog holds the tiles of both games and switches on only the one that belongs to its
    // game.
    EXPECT_EQ(finish->m_g00101->node()->activeSelf(), c.gameId == 1);
    EXPECT_EQ(finish->m_g00201->node()->activeSelf(), c.gameId == 2);
    // Each tile class has its own txt_number, so the tile is cast to the class of the game; only
    // the matching branch is evaluated.
    const auto* shown = c.gameId == 1 ? dynamic_cast<G00101*>(finish->m_g00101)->txt_number
                                      : dynamic_cast<G00201*>(finish->m_g00201)->txt_number;
    EXPECT_EQ(shown->text(), std::to_string(c.number));
    // The next case needs an empty dialog stack, and the frame lets the closed dialog go.
    Dialogs().Close();
    Frame();
  }
}

// The checks follow one clock, at 1, 2, 2.25, 5 and 5.5 s after opening. The ring empties in 10 s,
// and the coin button swings from 1.0 to 1.1 and back every 2 s.
TEST_F(FinishTest, StartsTheRingThePulseAndTheLateDeclineButton) {
  // Half speed is set beforehand so that the check below shows that opening the dialog restores
  // normal speed.
  world_.frame.timeScale = 0.5f;
  StartModel();
  Finish* finish = Open(1, 7);
  ASSERT_NE(finish, nullptr);
  EXPECT_EQ(world_.frame.timeScale, 1.0f);
  EXPECT_EQ(Finish::instance, finish);
  EXPECT_EQ(FinishDialogsCounted(), 1);
  EXPECT_FALSE(finish->m_btn_continue->activeSelf());
  EXPECT_TRUE(finish->m_btn_coins->activeSelf());
  EXPECT_EQ(finish->m_btn_no->localScale().x, 0.0f);

  Wait(1.0f);
  EXPECT_NEAR(finish->m_btn_coins->localScale().x, 1.1f, 0.01f);
  // One of ten seconds has passed, which leaves 0.9 of the ring.
  EXPECT_NEAR(finish->m_progress->fillAmount(), 0.9f, 0.01f);
  // The decline button waits 2 s before it grows.
  EXPECT_EQ(finish->m_btn_no->localScale().x, 0.0f);
  Wait(1.0f);
  EXPECT_NEAR(finish->m_btn_coins->localScale().x, 1.0f, 0.01f);
  // Makes 2.25 s in all, by which time the button has its full size; WaitForDecline waits slightly
  // longer.
  Wait(0.25f);
  EXPECT_FLOAT_EQ(finish->m_btn_no->localScale().x, 1.0f);
  // Makes 5 s in all, half of the ring.
  Wait(2.75f);
  EXPECT_NEAR(finish->m_progress->fillAmount(), 0.5f, 0.01f);
  // The pulse goes on for as long as the dialog is open.
  Wait(0.5f);
  // At 5.5 s the pulse is about halfway down from its third peak, well above the resting size.
  EXPECT_GT(finish->m_btn_coins->localScale().x, 1.02f);
}

TEST_F(FinishTest, TheBackKeyCannotDismissIt) {
  StartModel();
  ASSERT_NE(Open(1, 7), nullptr);
  PressBack();
  EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"finish"});
}

// The price is 100, and having exactly that much is enough; the next test covers 99.
TEST_F(FinishTest, CoinContinueWithExactlyOneHundredDiamondsRefillsTheQueue) {
  M001& m = StartModel();
  // Copied before the tap, to compare with the board after the continue.
  const M001::Board board = m.Map();
  SetDiamonds(100);
  Finish* finish = Open(1, 7);
  ASSERT_NE(finish, nullptr);
  ASSERT_TRUE(Tap(*finish->node(), "m_btn_coins"));

  EXPECT_EQ(GM::GetInstance().Diamond(), 0);
  EXPECT_EQ(consumed, std::vector<int>{100});
  // Opening the dialog had cleared the saved game; the continue sets it again so that a restart
  // can resume it.
  EXPECT_EQ(SavedGameId(), 1);
  EXPECT_EQ(QueueNumbers(), 5);
  EXPECT_EQ(fillLifes, 1);
  // The board and the score stay; the score is saved again for a restart.
  EXPECT_EQ(m.Map(), board);
  EXPECT_EQ(StoredScore(1), 120);
  EXPECT_TRUE(OpenDialogs().empty());
  // The instance pointer is checked after a frame, once the closed dialog has been destroyed.
  Frame();
  EXPECT_EQ(Finish::instance, nullptr);
}

// A refusal must change nothing: the diamonds stay, the saved game stays cleared, and the dialog
// remains open for another answer.
TEST_F(FinishTest, CoinContinueWithoutEnoughDiamondsOnlyToasts) {
  StartModel();
  SetDiamonds(99);
  Finish* finish = Open(1, 7);
  ASSERT_NE(finish, nullptr);
  ASSERT_TRUE(Tap(*finish->node(), "m_btn_coins"));

  EXPECT_EQ(Toasts(), std::vector<std::string>{"Not enough diamonds!"});
  EXPECT_EQ(GM::GetInstance().Diamond(), 99);
  EXPECT_TRUE(consumed.empty());
  EXPECT_EQ(SavedGameId(), 0);
  EXPECT_EQ(QueueNumbers(), 0);
  EXPECT_EQ(fillLifes, 0);
  EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"finish"});
}

TEST_F(FinishTest, ContinuesOfGameTwoRaiseTheModelsRefreshAfterClosing) {
  struct Case {
    const char* button;
    // Starting from 250, the coin button leaves 150 and the advertisement button 250; the second
    // value also marks the advertisement case below.
    int diamondsLeft;
  };
  for (const Case c : {Case{"m_btn_coins", 150}, Case{"m_btn_ads", 250}}) {
    SCOPED_TRACE(c.button);
    // Both cases run in one fixture, so the requests of the first would otherwise count in the
    // second.
    requests.clear();
    SetDiamonds(250);
    M002 drop;
    std::vector<size_t> openAtRefresh;
    // Records how many dialogs are open at each refresh. The single entry 0 expected below shows
    // that the refresh came once, and only after the dialog had closed.
    drop.DoVedioRefresh.Add([&] { openAtRefresh.push_back(Dialogs().Count()); });
    Finish* finish = Open(2, 64);
    ASSERT_NE(finish, nullptr);
    ASSERT_TRUE(Tap(*finish->node(), c.button));

    EXPECT_EQ(openAtRefresh, std::vector<size_t>{0});
    EXPECT_EQ(SavedGameId(), 2);
    EXPECT_EQ(GM::GetInstance().Diamond(), c.diamondsLeft);
    // Game two asks with ResetLife2, whereas game one uses ResetLife.
    const std::vector<AdType> asked =
        c.diamondsLeft == 250 ? std::vector<AdType>{AdType::ResetLife2} : std::vector<AdType>{};
    EXPECT_EQ(requests, asked);
    Frame();
  }
}

TEST_F(FinishTest, AdvertisementContinueOfGameOneIsFreeAndRefillsTheQueue) {
  StartModel();
  SetDiamonds(30);
  Finish* finish = Open(1, 7);
  ASSERT_NE(finish, nullptr);
  ASSERT_TRUE(Tap(*finish->node(), "m_btn_ads"));

  EXPECT_EQ(requests, std::vector<AdType>{AdType::ResetLife});
  EXPECT_EQ(GM::GetInstance().Diamond(), 30);
  EXPECT_EQ(SavedGameId(), 1);
  EXPECT_EQ(QueueNumbers(), 5);
  EXPECT_EQ(fillLifes, 1);
  EXPECT_TRUE(OpenDialogs().empty());
}

// The dialog is built by hand because Open would replace m_playAd, and this test needs the one the
// dialog comes with.
TEST_F(FinishTest, TheRealRewardAdManagerGrantsTheContinueAtOnce) {
  StartModel();
  std::string error;
  std::unique_ptr<engine::Node> made = engine::Templates::Create("Prefabs/finish", error);
  ASSERT_NE(made, nullptr) << error;
  made->GetComponent<Finish>()->Load(1, 4);
  // Ownership moves to the dialog stack here, so only the returned pointer may be used from now
  // on.
  engine::Node* dialog = Dialogs().show(std::move(made), true);
  Frame();
  ASSERT_TRUE(Tap(*dialog, "m_btn_ads"));
  EXPECT_EQ(QueueNumbers(), 5);
  EXPECT_TRUE(OpenDialogs().empty());
}

// The first dialog counted asks for no advertisement on declining; later ones do, as the next test
// shows.
TEST_F(FinishTest, TheFirstDialogEverDeclinesStraightToTheResultPanel) {
  StartModel(1234, 5678);
  Finish* finish = Open(1, 7);
  ASSERT_NE(finish, nullptr);
  // The decline button has scale 0 for the first 2 s, so the tap has to wait until it has grown.
  WaitForDecline();
  ASSERT_TRUE(Tap(*finish->node(), "m_btn_no"));

  EXPECT_TRUE(requests.empty());
  ASSERT_EQ(OpenDialogs(), std::vector<std::string>{"G00102"});
  EXPECT_EQ(TextOf(*TopDialog(), "box/score/m_txt_score_value"), "1,234");
  EXPECT_EQ(TextOf(*TopDialog(), "box/record/m_txt_record_value"), "5,678");
  PressBack();  // the result panel ignores the back key too
  EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"G00102"});
}

TEST_F(FinishTest, FromTheSecondDialogOnTheDeclinePassesThroughTheRewardAdManager) {
  StartModel();
  ASSERT_NE(Open(1, 7), nullptr);
  Dialogs().Close();  // the first one was answered somehow
  Frame();

  // Holding the answer makes the moment between request and result panel visible.
  holdAds = true;
  Finish* second = Open(1, 7);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(FinishDialogsCounted(), 2);
  WaitForDecline();
  ASSERT_TRUE(Tap(*second->node(), "m_btn_no"));
  EXPECT_EQ(requests, std::vector<AdType>{AdType::Finish});
  // The result panel waits for the manager's answer.
  EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"finish"});
  ASSERT_TRUE(held);
  held();
  Frame();
  EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"G00102"});
}

// At 9.9 s about a hundredth of the ring is left; the next 0.2 s pass the 10 s mark and decline
// without a tap.
TEST_F(FinishTest, TheRingRunningOutDeclinesAfterTenSeconds) {
  StartModel();
  Finish* finish = Open(1, 7);
  ASSERT_NE(finish, nullptr);
  Wait(9.9f);
  EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"finish"});
  EXPECT_GT(finish->m_progress->fillAmount(), 0.0f);
  Wait(0.2f);
  EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"G00102"});
  // Only one result panel, however long it is left.
  Wait(11.0f);
  EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"G00102"});
}

TEST_F(FinishTest, AContinueStopsTheRingSoItNeverDeclinesLater) {
  StartModel();
  SetDiamonds(500);
  Finish* finish = Open(1, 7);
  ASSERT_NE(finish, nullptr);
  // One second before the ring would run out; the 3 s after the tap go past that moment.
  Wait(9.0f);
  ASSERT_TRUE(Tap(*finish->node(), "m_btn_coins"));
  Wait(3.0f);
  EXPECT_TRUE(OpenDialogs().empty());
  // 500 less one price of 100; the continue is paid once.
  EXPECT_EQ(GM::GetInstance().Diamond(), 400);
}

TEST_F(FinishTest, ADoubleAnswerInOneFrameCountsOnce) {
  StartModel();
  SetDiamonds(500);
  // Another dialog below must survive: a second close would take it.
  engine::Node* below = runtime_->scene()->CreateChild("below");
  Dialogs().show(below, false);
  Finish* finish = Open(1, 7);
  ASSERT_NE(finish, nullptr);
  // The first call pays and closes. The other three come before the next frame, while the object
  // still exists, and must do nothing: a second payment would leave 300, a second close would take
  // "below".
  finish->OnClickCoin();
  finish->OnClickCoin();
  finish->replayed();
  finish->OnClickAgain();
  Frame();
  EXPECT_EQ(GM::GetInstance().Diamond(), 400);
  EXPECT_EQ(fillLifes, 1);
  EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"below"});
}

TEST_F(FinishTest, AnAdvertisementAnswerAfterAnotherContinueGrantsNothingMore) {
  StartModel();
  SetDiamonds(100);
  holdAds = true;
  Finish* finish = Open(1, 7);
  ASSERT_NE(finish, nullptr);
  ASSERT_TRUE(Tap(*finish->node(), "m_btn_ads"));
  ASSERT_TRUE(held);
  // The coin button still works while an advertisement answer is pending, and this continue is the
  // one that counts.
  ASSERT_TRUE(Tap(*finish->node(), "m_btn_coins"));
  // Copied after the refill, so that a second refill by the late answer would show as a
  // difference.
  const M001::Queue queue = model->BloodList();
  held();  // the answer arrives once the dialog has gone
  EXPECT_EQ(fillLifes, 1);
  EXPECT_EQ(model->BloodList(), queue);
  Frame();
  EXPECT_TRUE(OpenDialogs().empty());
}

TEST_F(FinishTest, TheDeclineOfGameTwoOpensItsResultPanelWithTheModelsScores) {
  // Nobody hands this model to the dialog; the panel must find its score and record through the
  // game. The number 32 given to Open plays no part in them.
  M002 drop;
  drop.m_score = 1450;
  drop.m_maxScore = 2300;
  Finish* finish = Open(2, 32);
  ASSERT_NE(finish, nullptr);
  WaitForDecline();
  ASSERT_TRUE(Tap(*finish->node(), "m_btn_no"));
  Frame();
  ASSERT_EQ(OpenDialogs(), std::vector<std::string>{"G00203"});
  EXPECT_EQ(TextOf(*TopDialog(), "box/score/m_txt_score_value"), "1,450");
  EXPECT_EQ(TextOf(*TopDialog(), "box/record/m_txt_record_value"), "2,300");
}

// A game whose result panel cannot be made.
class BrokenPanelGame : public GameModule {
 public:
  // The id given to Open in the test below, which is how the dialog gets to this module.
  int Id() const override { return 7; }
  std::string ScreenTemplate() const override { return "Prefabs/G007"; }
  void StartNewGame(int) override {}
  bool TakeReturn(engine::Node*) override { return false; }
  // The log line counted in the test must contain this name.
  std::string ResultTemplate() const override { return "Prefabs/G00703"; }
};

TEST_F(FinishTest, ADeclineWhosePanelCannotBeMadeLogsItAndShowsNothingMore) {
  engine::DevLog::ClearRecent();
  GameModules::Register(std::make_unique<BrokenPanelGame>());
  Finish* finish = Open(7, 32);
  ASSERT_NE(finish, nullptr);
  // Called directly, so neither the decline button's wait nor an advertisement comes in between.
  finish->ShowFinish();
  Frame();
  // The dialog closes even though no panel takes its place.
  EXPECT_TRUE(OpenDialogs().empty());
  EXPECT_EQ(LogLinesWith("Prefabs/G00703"), 1u);
}

// A second dialog doesn't replace the registered one, and after both have closed the pointer must
// be null rather than point to a destroyed dialog.
TEST_F(FinishTest, TheRegisteredInstanceIsTheFirstAndIsForgottenWithIt) {
  StartModel();
  Finish* first = Open(1, 7);
  Finish* second = Open(1, 8);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Finish::instance, first);
  // One close for each of the two open dialogs.
  Dialogs().Close();
  Dialogs().Close();
  Frame();
  EXPECT_EQ(Finish::instance, nullptr);
}

}  // namespace
}  // namespace trio::testing
