// The game list as the main scene holds it: the real "Prefabs/gamelist" under a page node of a
// headless scene that also has the dialog stack, the toasts and the back-key router, after the
// game's own start-up on an in-memory store (English, 2026-12-23 10:00).
#include "shell/game_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "services/ads_manager.h"
#include "core/global_event_handle.h"
#include "core/gm.h"
#include "core/stored_keys.h"
#include "games/drop/g00201.h"
#include "games/merge/g00101.h"
#include "games/merge/m001.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/template_loader.h"
#include "platform/widgets/text.h"
#include "services/achive_data.h"
#include "ui/confirm.h"
#include "ui/dialog_manager.h"
#include "shell/page_view.h"
#include "support/headless_world.h"

namespace trio {
namespace {

// Runs the real list page inside a small main scene and checks it from outside. A test seeds the
// store first, because Start runs the start-up sequence and builds the page from what is saved,
// then listens for go-home and page events and runs one frame. After that the tests drive the page
// through its own methods, global events, back presses and taps, and let time pass with Frame and
// Wait before reading its nodes. A saved game must therefore be written before Start, while
// records may change afterwards to check that the page refreshes itself.
class GameListTest : public testing_support::HeadlessWorld {
 protected:
  GameListTest() : HeadlessWorld(testing_support::WorldSetup().TablesByStartUp()) {}

  // The start-up sequence, then the scene with the game list and its first frame.
  void Start() {
    // A fatal failure inside StartUp only leaves StartUp; the wrapper makes Start return too, so
    // no scene is loaded on a half-finished start-up.
    ASSERT_NO_FATAL_FAILURE(StartUp());
    // Named as the main scene: the start-up component ticks the play-time tracker only there.
    runtime_->RegisterScene("MainScene", [](std::string& error) -> std::unique_ptr<engine::Node> {
      namespace layers = testing_support::layers;
      auto root = std::make_unique<engine::Node>("MainScene");
      layers::Sounds(*root);
      engine::Node* content = layers::Stretched(*root, "panel_content");
      // A prefab that cannot be built gives up the whole scene, and the reason travels out through
      // error to the assertion on LoadScene below.
      if (!engine::Templates::Instantiate("Prefabs/gamelist", content, error)) return nullptr;
      layers::Effects(*root);
      layers::Dialogs(*root);
      layers::Toasts(*root);
      layers::BackKey(*root);
      return root;
    });
    std::string error;
    ASSERT_TRUE(runtime_->LoadScene("MainScene", error)) << error;
    // The listeners are attached after the scene has loaded, so goHomes and pages count nothing
    // that was emitted during loading.
    ListenToGoHome();
    ListenToPageClicks();
    Frame();
    ASSERT_NE(GameList::GetInstance(), nullptr);
  }

  void Tap(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    TapCentre(*node);
  }

  GameList& List() { return *GameList::GetInstance(); }
  // A saved game of game 1 as the store holds it: a board without any merge group.
  void SaveGame1() {
    // Read as five rows of five, rows of 1 and 2 alternate with rows of 3 and 4, so no two
    // neighbours are equal. The numbering is from zero: index 0 holds 1 and index 6 holds 4, which
    // the resume test reads back.
    Store().SetString(StoredKeys::OldGame.name(), "1,2,1,2,1,3,4,3,4,3,1,2,1,2,1,3,4,3,4,3,1,2,1,2,1");
    Store().SetString(StoredKeys::OldLife.name(), "1,2,1,2,1");
    Store().SetString(StoredKeys::OldScore.name(), "120,0,0");
    WriteInt(Store(), StoredKeys::GuideGame0102, 1);
    WriteInt(Store(), StoredKeys::GameId, 1);
  }
  // Returns the last Confirm found under the dialog layer, or null when none is there. A closed
  // question may be followed by a new one, so callers fetch it again after each back press instead
  // of keeping the pointer.
  Confirm* OpenConfirm() {
    std::vector<Confirm*> found;
    runtime_->scene()->Find("panel_dialog")->GetComponentsInChildren(found);
    return found.empty() ? nullptr : found.back();
  }
};

// The baseline for the other tests: with nothing saved, no play screen is created and the card
// pages open at index 1.
TEST_F(GameListTest, WithoutASavedGameTheCardListShowsAndTheTopRowIsHidden) {
  Start();
  EXPECT_TRUE(List().gamelist->activeSelf());
  EXPECT_FALSE(List().content->activeSelf());
  EXPECT_FALSE(List().m_btn_return->activeSelf());
  EXPECT_FALSE(List().m_video->activeSelf());
  EXPECT_TRUE(List().m_gameDict.empty());
  ASSERT_NE(List().GetPageView(), nullptr);
  EXPECT_EQ(List().GetPageView()->PageIdx(), 1);
  EXPECT_EQ(List().m_txt_maxScore01->text(), "0");
  EXPECT_EQ(List().m_txt_maxScore02->text(), "0");
}

TEST_F(GameListTest, ASavedGameOfGame1ResumesInTheContainerWithoutThePopIn) {
  // Without the play screen's template the test is reported as skipped, not failed, since nothing
  // could be resumed.
  if (!HasTemplate("Prefabs/G001")) GTEST_SKIP() << "the number-merge play screen is not in the build yet";
  SaveGame1();
  Start();
  EXPECT_FALSE(List().gamelist->activeSelf());
  EXPECT_TRUE(List().content->activeSelf());
  ASSERT_EQ(List().m_gameDict.size(), 1u);
  ASSERT_TRUE(List().m_gameDict.count(1));
  EXPECT_EQ(List().m_gameDict[1]->parent(), List().content);
  // A pop-in would start at scale 0.3, as the next test shows, so a scale of exactly 1 here and
  // again one frame later proves that none was started.
  EXPECT_EQ(List().content->localScale().x, 1.0f);  // no pop-in
  Frame();
  EXPECT_EQ(List().content->localScale().x, 1.0f);
  EXPECT_TRUE(List().m_btn_return->activeSelf());
  ASSERT_NE(M001::GetInstance(), nullptr);
  EXPECT_EQ(M001::GetInstance()->GetNumber(0), 1);  // the saved board, not a new deal
  EXPECT_EQ(M001::GetInstance()->GetNumber(6), 4);
}

TEST_F(GameListTest, StartingAGamePopsItInAndASecondStartReusesItsScreen) {
  if (!HasTemplate("Prefabs/G001")) GTEST_SKIP() << "the number-merge play screen is not in the build yet";
  WriteInt(Store(), StoredKeys::GuideGame0102, 1);
  Start();
  List().OnClickStartGame(1);
  EXPECT_EQ(GM::GetInstance().GameId(), 1);
  EXPECT_FALSE(List().gamelist->activeSelf());
  EXPECT_FLOAT_EQ(List().content->localScale().x, 0.3f);
  Wait(0.3f);
  EXPECT_NEAR(List().content->localScale().x, 1.1f, 0.02f);
  Wait(0.1f);
  EXPECT_FLOAT_EQ(List().content->localScale().x, 1.0f);
  // The node's address is kept because the size of the dictionary alone would not reveal a screen
  // that was replaced under the same key.
  engine::Node* screen = List().m_gameDict.at(1);

  // Puts the page back into its card-list state by hand, without the return button, so that the
  // play screen stays in the dictionary for the second start.
  List().HideTopBtn();
  List().content->SetActive(false);
  List().gamelist->SetActive(true);
  List().OnClickStartGame(1);
  EXPECT_EQ(List().m_gameDict.size(), 1u);
  EXPECT_EQ(List().m_gameDict.at(1), screen);
  EXPECT_TRUE(screen->activeSelf());
}

// One row pairs a stored record with the number its card must show, for both games. Game 1 never
// shows less than 5 and game 2 never less than 64: records 0 and 32 of game 2 both give 64, while
// 128 gives 128.
struct RecordCase {
  int game1Highest, expected01;
  int game2Highest, expected02;
};

class GameListRecords : public GameListTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(GameListRecords, CardTilesShowTheHighestMergedNumbersWithTheirFloors) {
  const RecordCase c = GetParam();
  Start();
  // The records are added after the page is up and no frame runs before the checks, so the tiles
  // have to be refreshed within the Add call itself. Type 3 feeds the card of game 1 and type 6
  // the card of game 2.
  AchiveData::GetInstance().Add(3, c.game1Highest, false);
  AchiveData::GetInstance().Add(6, c.game2Highest, false);
  EXPECT_EQ(List().m_maxNumber01->Number(), c.expected01);
  EXPECT_EQ(List().m_record_number, c.expected02);
  EXPECT_EQ(List().m_maxNumber02->Number(), c.expected02);
  EXPECT_EQ(List().m_maxNumber03->Number(), c.expected02);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameListRecords,
                         ::testing::Values(RecordCase{0, 5, 0, 64}, RecordCase{5, 5, 32, 64},
                                           RecordCase{6, 6, 64, 64}, RecordCase{11, 11, 128, 128}));

// One cycle lasts 4.8 s. The waits add up to 2.9 s (still 64), 3.1 s (merged to 128), 3.5 s (the
// merged tile is enlarged) and 4.9 s, which is 0.1 s into the next cycle, where number, scale and
// label must all be back at their start.
TEST_F(GameListTest, TheGame2DemonstrationDoublesTheRecordAtItsMergeStepAndStartsAgain) {
  Start();
  G00201& top = *List().m_maxNumber02;
  EXPECT_EQ(top.Number(), 64);
  Wait(2.9f);
  EXPECT_EQ(top.Number(), 64);
  Wait(0.2f);  // the moving tile has landed at 3.0 s
  EXPECT_EQ(top.Number(), 128);
  EXPECT_EQ(List().m_maxNumber03->Number(), 128);
  EXPECT_FALSE(List().m_maxNumber03->txt_number->node()->activeSelf());
  Wait(0.4f);
  EXPECT_GT(List().m_maxNumber03->node()->localScale().x, 1.2f);
  Wait(1.4f);  // the cycle of 4.8 s starts again
  EXPECT_EQ(top.Number(), 64);
  EXPECT_EQ(List().m_maxNumber03->node()->localScale().x, 1.0f);
  EXPECT_TRUE(List().m_maxNumber03->txt_number->node()->activeSelf());

  // A new record changes what the demonstration doubles: 256 becomes 512. The wait of 3.1 s passes
  // the landing at 3.0 s whether the cycle carries on from 0.1 s or starts afresh.
  AchiveData::GetInstance().Add(6, 256, false);
  Wait(3.1f);
  EXPECT_EQ(top.Number(), 512);
}

// The swing has a period of 2 s: +5 degrees at 0.5 s, -5 at 1.5 s and level again at 2.0 s. The
// tolerance of half a degree absorbs the frame steps.
TEST_F(GameListTest, TheGame1CardTileWigglesAboutItsHolder) {
  Start();
  Wait(0.5f);
  EXPECT_NEAR(List().m_node001->rotation(), 5.0f, 0.5f);
  Wait(1.0f);
  EXPECT_NEAR(List().m_node001->rotation(), -5.0f, 0.5f);
  Wait(0.5f);
  EXPECT_NEAR(List().m_node001->rotation(), 0.0f, 0.5f);
}

TEST_F(GameListTest, NoDemonstrationRunsWhileTheCardListIsHidden) {
  Start();
  List().gamelist->SetActive(false);
  List().LoadGame(0, 0, false);  // restarts the demonstrations, which now stay still
  const float rotation = List().m_node001->rotation();
  // Long enough to pass the merge step at 3.0 s, so a demonstration that was still running would
  // have turned the 64 into 128.
  Wait(3.5f);
  EXPECT_EQ(List().m_node001->rotation(), rotation);
  EXPECT_EQ(List().m_maxNumber02->Number(), 64);
}

// A stored checkpoint and its label. Checkpoints count up from 30001, so 30057 reads 57/300 and
// 30300 reads 300/300; the smaller values 0 and 31 read as no progress.
struct ProgressCase {
  const char* record;
  const char* shown;
};

class GameListProgress : public GameListTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(GameListProgress, Game3ShowsTheNumberOfItsHighestCheckpointOutOf300) {
  Start();
  // The list is positional: its entries go to the labels of games 1, 2 and 3 in that order. Only
  // the third is converted, the first two are shown as they come.
  GlobalEventHandle::EmitRefreshMaxScoreHandle({"1200", "64", GetParam().record});
  EXPECT_EQ(List().m_txt_maxScore01->text(), "1200");
  EXPECT_EQ(List().m_txt_maxScore02->text(), "64");
  EXPECT_EQ(List().m_txt_maxScore03->text(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameListProgress,
                         ::testing::Values(ProgressCase{"0", "0/300"}, ProgressCase{"31", "0/300"},
                                           ProgressCase{"30001", "1/300"}, ProgressCase{"30057", "57/300"},
                                           ProgressCase{"30300", "300/300"}));

// Unlike the cases above, no score event is sent by the test, so this covers the label the page
// has from start-up alone.
TEST_F(GameListTest, AFreshStartReadsNoCheckpointAsZeroOf300) {
  Start();
  EXPECT_EQ(List().m_txt_maxScore03->text(), "0/300");
}

// The same key has two effects: with no dialog open it asks the question, and with the question
// open it closes it. Neither press may request the end of the program.
TEST_F(GameListTest, BackKeyOnTheCardListAsksToLeaveAndBackAgainClosesTheQuestion) {
  Start();
  PressBack();
  ASSERT_TRUE(DialogManager::GetInstance()->IsShow());
  Confirm* question = OpenConfirm();
  ASSERT_NE(question, nullptr);
  Frame();
  EXPECT_EQ(question->m_txt_content->text(), Language::GetText("TXT_NO_50052"));
  EXPECT_TRUE(question->m_btn_ok->activeSelf());
  EXPECT_TRUE(question->m_btn_cancel->activeSelf());
  PressBack();
  Frame();
  EXPECT_FALSE(DialogManager::GetInstance()->IsShow());
  EXPECT_FALSE(runtime_->quitRequested());
}

TEST_F(GameListTest, TheLeaveQuestionsOkEndsTheProgramAndCancelOnlyCloses) {
  Start();
  PressBack();
  Wait(0.4f);  // popped in
  Tap(OpenConfirm()->m_btn_cancel);
  EXPECT_FALSE(DialogManager::GetInstance()->IsShow());
  EXPECT_FALSE(runtime_->quitRequested());

  // This press opens a second question only because Cancel has emptied the dialog stack; with the
  // first one still open it would merely close it.
  PressBack();
  Wait(0.4f);
  Tap(OpenConfirm()->m_btn_ok);
  EXPECT_TRUE(runtime_->quitRequested());
}

TEST_F(GameListTest, ReturnWithNoGameRunningGoesHome) {
  Start();
  // With no game running the top row is hidden, so it is shown by hand to give the tap a visible
  // button.
  List().ShowTopBtn();
  Frame();
  Tap(List().m_btn_return);
  EXPECT_EQ(goHomes, 1);
  EXPECT_EQ(pages, std::vector<std::string>{"main:0"});
  EXPECT_FALSE(List().m_btn_return->activeSelf());
  EXPECT_FALSE(List().m_video->activeSelf());
  EXPECT_TRUE(List().gamelist->activeSelf());  // the home state
}

TEST_F(GameListTest, BackKeyInsideARunningGameHandsOverToTheGame) {
  if (!HasTemplate("Prefabs/G001")) GTEST_SKIP() << "the number-merge play screen is not in the build yet";
  SaveGame1();
  Start();
  int handed = 0;
  // Replaces the game's own return handler with a counter. The list must call it once with its own
  // node and must not go home by itself, which the zero in goHomes confirms.
  M001::GetInstance()->OnClickReturnHandle = [&](engine::Node* list) {
    ++handed;
    EXPECT_EQ(list, List().node());
  };
  PressBack();
  EXPECT_EQ(handed, 1);
  EXPECT_EQ(goHomes, 0);
}

TEST_F(GameListTest, AGameWithoutAScreenLeavesTheCardListAndIsReportedOnce) {
  WriteInt(Store(), StoredKeys::GameId, 7);  // a saved game this build cannot open
  Start();
  EXPECT_TRUE(List().gamelist->activeSelf());
  EXPECT_FALSE(List().content->activeSelf());
  EXPECT_FALSE(List().IsGameRunning());
  // The second attempt to open game 7, after the one at start-up. The log must still hold a single
  // line about it, and the failed attempt must leave the card list showing.
  List().LoadGame(7, 0, true);
  EXPECT_TRUE(List().m_gameDict.empty());
  EXPECT_TRUE(List().gamelist->activeSelf());
  EXPECT_EQ(LogLinesWith("game 7 has no play screen"), 1u);
  // on the card list the back key still asks to leave
  PressBack();
  EXPECT_NE(OpenConfirm(), nullptr);
}

// The cool-down is ten minutes: 600 s less the 30 s already gone leaves 570 s, shown as 09:30, and
// a further second gives 09:29.
TEST_F(GameListTest, TheCountdownFollowsTheCoolDownOnlyWhileTheContainerShows) {
  // A free-diamond video was watched 30 s ago: the cool-down counts down.
  Store().SetString(StoredKeys::PreVedioTime.name(), std::to_string(AdsManager::GetTimeStamp() - 30));
  Start();
  const std::string onCards = List().m_videoTimer->text();
  Frame(3);
  EXPECT_EQ(List().m_videoTimer->text(), onCards);  // the card list shows no countdown

  List().OnClickStartGame(7);  // the container is up although game 7 has nothing to show
  EXPECT_TRUE(List().m_btn_return->activeSelf());
  EXPECT_TRUE(List().m_video->activeSelf());
  Frame();
  EXPECT_EQ(List().m_videoTimer->text(), "09:30");
  Wait(1.0f);
  EXPECT_EQ(List().m_videoTimer->text(), "09:29");
  // While the cool-down runs the icon rests at its normal size; it pulses only when a video can be
  // watched.
  EXPECT_FLOAT_EQ(List().m_video->Find("icon")->localScale().x, 1.0f);
}

TEST_F(GameListTest, TheVideoIconCallsForAttentionWhileAVideoWaits) {
  Start();  // a fresh install: the free video can be watched from the first frame
  ASSERT_TRUE(AdsManager::GetInstance().IsWatch());
  List().OnClickStartGame(7);
  EXPECT_EQ(List().m_videoTimer->text(), Language::GetText("TXT_NO_50037"));
  engine::Node* icon = List().m_video->Find("icon");
  // The attention animation is sampled twice: at 0.5 s inside the pulse and at 2.1 s inside the
  // shake. The shake turns both ways, hence the absolute value.
  Wait(0.5f);
  EXPECT_GT(icon->localScale().x, 1.05f);
  Wait(1.6f);
  EXPECT_GT(std::abs(icon->rotation()), 1.0f);  // the shake after the pulse

  // The event for a running cool-down must reset size and angle at once, with no frame between.
  // Another 0.5 s, the point where the pulse was visible before, then shows that the animation has
  // really stopped.
  GlobalEventHandle::EmitAdsHandle("09:59", false);
  EXPECT_EQ(icon->localScale().x, 1.0f);
  EXPECT_EQ(icon->rotation(), 0.0f);
  Wait(0.5f);
  EXPECT_EQ(icon->localScale().x, 1.0f);
}

TEST_F(GameListTest, DestroyingThePageRemovesItsSubscriptions) {
  Start();
  // The sizes are compared before and after because other parts of the scene may subscribe too;
  // the page has to take away exactly one entry from each list.
  const size_t achive = GlobalEventHandle::OnRefreshAchiveHandle.size();
  const size_t scores = GlobalEventHandle::OnRefreshMaxScoreHandle.size();
  runtime_->scene()->Find("panel_content/gamelist")->Destroy();
  Frame();
  EXPECT_EQ(GameList::GetInstance(), nullptr);
  EXPECT_EQ(GlobalEventHandle::OnRefreshAchiveHandle.size(), achive - 1);
  EXPECT_EQ(GlobalEventHandle::OnRefreshMaxScoreHandle.size(), scores - 1);
  // Sent with the page gone, these events must find no handler that still refers to it. The count
  // of one shows that the fixture's own listener was still reached.
  GlobalEventHandle::EmitDoGoHome();
  GlobalEventHandle::EmitAdsHandle("09:30", false);
  EXPECT_EQ(goHomes, 1);
}

}  // namespace
}  // namespace trio
