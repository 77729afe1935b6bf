// The result panel of the column-drop game: what its start ends, the scores it shows, its four
// actions, the share reward paid once, and the tips the circle walks through.
#include "games/drop/g00203.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/language.h"
#include "games/drop/m002.h"
#include "games/merge/result_dialog_world.h"
#include "platform/tween/tween_engine.h"
#include "platform/widgets/image.h"
#include "services/java_invoke_cshape.h"

namespace trio::testing {
namespace {

class G00203Test : public ResultDialogWorld {
 protected:
  ~G00203Test() override {
    runtime_.reset();  // the panel goes before the model it reaches
    drop.reset();
  }

  // A column-drop game as its play screen holds it at game over: started, with a board, a
  // score and a record; continues are counted.
  M002& StartDrop(int score = 340, int best = 1200) {
    drop = std::make_unique<M002>();
    drop->Start();
    drop->setNumber(6, 2, 16);
    drop->m_score = score;
    drop->m_maxScore = best;
    drop->m_finishCount = 4;
    drop->SaveGame();
    drop->DoVedioRefresh.Add([this] { openAtRefresh.push_back(Dialogs().Count()); });
    drop->DoRefreshHandle.Add([this] { ++refreshes; });
    return *drop;
  }
  G00203* Open(int score = 340, int best = 1200) {
    return Show<G00203>("Prefabs/G00203", true, [&](G00203& panel) { panel.Load(score, best); });
  }
  void Share() {
    ASSERT_TRUE(Tap(*TopDialog(), "row/m_btn_share"));
    JavaInvokeCShape::GetInstance()->OnShareSuccess("facebook");
    Frame();
  }
  std::string Tip() { return TextOf(*TopDialog(), "m_txt_tips"); }

  std::unique_ptr<M002> drop;
  std::vector<size_t> openAtRefresh;
  int refreshes = 0;
};

TEST_F(G00203Test, StartingEndsTheSavedGameAndPlaysTheVictorySound) {
  M002& m = StartDrop();
  ASSERT_EQ(SavedGameId(), 2);
  ASSERT_EQ(StoredScore(2), 340);
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(SavedGameId(), 0);
  EXPECT_EQ(StoredScore(2), 0);
  EXPECT_EQ(m.m_finishCount, 0);
  const std::vector<std::string> sounds = Sounds();
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.back(), "sounds/victory");
  // The model keeps the score it showed; only the store forgets the game.
  EXPECT_EQ(m.m_score, 340);
}

TEST_F(G00203Test, ShowsScoresGroupedFromOneThousandOn) {
  struct Case {
    int score, best;
    const char* scoreText;
    const char* bestText;
  };
  StartDrop();
  for (const Case c : {Case{999, 1000, "999", "1,000"}, Case{0, 1234567, "0", "1,234,567"}}) {
    SCOPED_TRACE(c.scoreText);
    ASSERT_NE(Open(c.score, c.best), nullptr);
    EXPECT_EQ(TextOf(*TopDialog(), "box/score/m_txt_score_value"), c.scoreText);
    EXPECT_EQ(TextOf(*TopDialog(), "box/record/m_txt_record_value"), c.bestText);
    Dialogs().Close();
    Frame();
  }
}

TEST_F(G00203Test, AgainDealsAnEmptyBoardAsTheSavedGame) {
  M002& m = StartDrop();
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(Tap(*TopDialog(), "row/m_btn_again"));
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(m.m_score, 0);
  EXPECT_EQ(m.GetMapMaxNumber(), 1);
  EXPECT_EQ(SavedGameId(), 2);
  EXPECT_TRUE(OpenDialogs().empty());
  EXPECT_TRUE(pages.empty());
  EXPECT_TRUE(openAtRefresh.empty());
}

TEST_F(G00203Test, TheAdvertisementContinueIsFreeAndRefreshesOnceThePanelHasGone) {
  M002& m = StartDrop();
  SetDiamonds(40);
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(Tap(*TopDialog(), "m_btn_ads"));
  EXPECT_EQ(openAtRefresh, std::vector<size_t>{0});
  EXPECT_EQ(SavedGameId(), 2);
  EXPECT_EQ(GM::GetInstance().Diamond(), 40);
  // The board and score stay for the continue to carry on with.
  EXPECT_EQ(m.GetNumber(6, 2), 16);
  EXPECT_EQ(m.m_score, 340);
  EXPECT_EQ(refreshes, 0);
  Frame();
  EXPECT_TRUE(OpenDialogs().empty());
}

TEST_F(G00203Test, HomeForgetsTheGameAndReturnsToTheMainPage) {
  M002& m = StartDrop();
  GM::GetInstance().AddConsumeCount();
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(Tap(*TopDialog(), "row/m_btn_main"));
  EXPECT_EQ(m.m_score, 0);
  EXPECT_EQ(StoredScore(2), 0);
  EXPECT_EQ(SavedGameId(), 0);
  EXPECT_EQ(GM::GetInstance().ConsumeCount(), 0);
  EXPECT_TRUE(OpenDialogs().empty());
  EXPECT_EQ(pages, std::vector<std::string>{"main:0"});
  EXPECT_EQ(refreshes, 0);
}

TEST_F(G00203Test, TheFirstSharePaysFiveDiamondsOnceAndTheStoreRemembersIt) {
  StartDrop();
  SetDiamonds(10);
  ASSERT_NE(Open(), nullptr);
  Share();
  EXPECT_EQ(GM::GetInstance().Diamond(), 15);
  Share();
  EXPECT_EQ(GM::GetInstance().Diamond(), 15);
  // The profile read again from the store still knows the share was paid.
  GM::ResetInstance();
  GM::GetInstance().Init();
  EXPECT_EQ(GM::GetInstance().Diamond(), 15);
  EXPECT_FALSE(GM::GetInstance().isFirstShare());
  Share();
  EXPECT_EQ(GM::GetInstance().Diamond(), 15);
  // Sharing leaves the panel open.
  EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"G00203"});
}

TEST_F(G00203Test, AShareAnsweredAfterThePanelClosedStillPays) {
  StartDrop();
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(Tap(*TopDialog(), "row/m_btn_share"));
  ASSERT_TRUE(Tap(*TopDialog(), "row/m_btn_main"));
  Frame();
  JavaInvokeCShape::GetInstance()->OnShareSuccess("facebook");
  EXPECT_EQ(GM::GetInstance().Diamond(), 5);
}

TEST_F(G00203Test, TheCircleWalksThroughThreeTipsEveryFourSeconds) {
  StartDrop();
  G00203* panel = Open();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->m_img_circle, nullptr);
  engine::Node& circle = *panel->m_img_circle->node();
  EXPECT_TRUE(circle.activeSelf());
  struct Step {
    float at;  // seconds since the panel started
    const char* view;
    const char* text;
  };
  float now = 0;
  for (const Step s :
       {Step{1, "row/m_btn_again", "TXT_NO_62001"}, Step{5, "row/m_btn_share", "TXT_NO_62002"},
        Step{9, "row/m_btn_main", "TXT_NO_62003"}, Step{13, "row/m_btn_again", "TXT_NO_62001"}}) {
    SCOPED_TRACE(s.view);
    Wait(s.at - now);
    now = s.at;
    EXPECT_EQ(circle.localPosition(), TopDialog()->Find(s.view)->localPosition());
    EXPECT_EQ(Tip(), Language::GetText(s.text));
  }
}

TEST_F(G00203Test, TheCirclePulsesUntilThePanelCloses) {
  StartDrop();
  G00203* panel = Open();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->m_img_circle, nullptr);
  // Down to 0.3 and back up, a second each way, over and over.
  for (const auto& [wait, alpha] : {std::pair{0.9f, 0.3f}, std::pair{1.0f, 1.0f}, std::pair{1.0f, 0.3f},
                                    std::pair{1.0f, 1.0f}, std::pair{1.0f, 0.3f}}) {
    Wait(wait);
    EXPECT_NEAR(panel->m_img_circle->alpha(), alpha, 0.03f);
  }
  Dialogs().Close();
  Frame();
  // Nothing of the panel plays on once it is gone.
  Wait(0.5f);
  EXPECT_EQ(world_.tweens->ActiveCount(), 0u);
}

TEST_F(G00203Test, TipsFollowTheLanguage) {
  StartDrop();
  ASSERT_NE(Open(), nullptr);
  Wait(0.5f);
  Language::GetInstance().Set(Language::kRussian);
  Frame();
  EXPECT_EQ(Tip(), "Сыграйте ещё раз и побейте свой рекорд!");
  Wait(4.0f);
  EXPECT_EQ(Tip(), Language::GetText("TXT_NO_62002"));
  EXPECT_NE(Tip().find("алмазы"), std::string::npos);
}

}  // namespace
}  // namespace trio::testing
