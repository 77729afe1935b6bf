// The colour-link result panel in the real main scene, opened the way the board opens it: made
// from its template, filled with the solved checkpoint before the solve is recorded, the solve
// recorded, then shown through the dialog stack.
#include "games/link/g00303.h"

#include <memory>
#include <string>
#include <vector>

#include "core/configs.h"
#include "core/global_event_handle.h"
#include "core/gm.h"
#include "core/language.h"
#include "games/common/game_module.h"
#include "games/link/g003.h"
#include "games/link/g00305.h"
#include "games/link/m00301.h"
#include "platform/templates/template_loader.h"
#include "shell/main_scene_world.h"
#include "ui/dialog_manager.h"

namespace trio {
namespace {

// The fixture keeps a board model beside the running scene, so a solve needs no board on screen.
// Solve takes that model through start, result panel and stored record; the tests then tap the
// panel's buttons and read the outcome from GM, the open dialogs, the model and the two recorders,
// `refreshed` and `destroyed`.
class ResultPanel : public testing_support::MainSceneWorld {
 protected:
  void SetUp() override {
    Start();
    // The subscription is global but the lambda captures this fixture, so the token is kept for
    // TearDown to give back. Left registered, a later refresh would write into a fixture that is
    // gone.
    refreshToken_ = GlobalEventHandle::AddDoRefreshCheckPoint([this](int lv) { refreshed.push_back(lv); });
    model_ = std::make_unique<M00301>();
    model_->DoDestroyMapHandle.Add([this] { ++destroyed; });
  }
  void TearDown() override { GlobalEventHandle::RemoveDoRefreshCheckPoint(refreshToken_); }

  // Checkpoint `id` solved on the board; the panel on top once it has popped in.
  G00303* Solve(int id) {
    EXPECT_TRUE(model_->StartNewGame(id));
    const GameModule* game = GameModules::Find(3);
    EXPECT_NE(game, nullptr);
    // A function that returns a value can't use ASSERT, and EXPECT carries on after a failure, so
    // each null check is followed by its own return. Callers assert on the result.
    if (!game) return nullptr;
    std::string error;
    std::unique_ptr<engine::Node> panel = engine::Templates::Create(game->ResultTemplate(), error);
    EXPECT_NE(panel, nullptr) << error;
    if (!panel) return nullptr;
    // Filling has to come before SaveScore. Whether the award is due depends on the record from
    // before this solve; once the solve is stored, a first solve would look like a repeat.
    game->FillResult(*panel);
    model_->SaveScore();
    // The dialog stack takes ownership of the panel here. What Solve returns is a borrowed
    // pointer, good only while the dialog lives.
    engine::Node* shown = Dialogs().show(std::move(panel), true);
    Wait(0.5f);
    return shown ? shown->GetComponent<G00303>() : nullptr;
  }
  engine::Node* At(G00303* panel, std::string_view path) { return panel->node()->Find(path); }
  std::string TextAt(G00303* panel, std::string_view path) {
    engine::Node* n = At(panel, path);
    return Shown(n ? n->GetComponent<engine::Text>() : nullptr);
  }
  static int Diamonds() { return GM::GetInstance().Diamond(); }
  static int Exp() { return GM::GetInstance().Exp(); }

  std::unique_ptr<M00301> model_;
  std::vector<int> refreshed;
  int destroyed = 0;
  EventToken refreshToken_ = 0;
};

TEST_F(ResultPanel, TheFirstSolvePaysAwardAndExperienceOnceEvenWhenThePanelComesAgain) {
  SetDiamonds(10);
  const int exp = Exp();
  // Cleared just before the solve, so the popup count below holds nothing but the sounds of this
  // opening.
  Audio().ClearOneShots();
  G00303* panel = Solve(30001);
  ASSERT_NE(panel, nullptr);
  const TG00301& checkPoint = *Configs::TG00301.Find("30001");
  EXPECT_EQ(Diamonds(), 10 + checkPoint.Award);
  EXPECT_EQ(Exp(), exp + checkPoint.Target * 10);
  EXPECT_EQ(Shown(panel->m_txt_coin), "+ " + std::to_string(checkPoint.Award));
  EXPECT_EQ(TextAt(panel, "panel_award/exp/m_txt_exp"), "+" + std::to_string(checkPoint.Target * 10));
  EXPECT_EQ(TextAt(panel, "m_txt_stage"), "Stage 1");
  EXPECT_TRUE(At(panel, "panel_award")->activeSelf());
  EXPECT_FALSE(At(panel, "txt_repeat")->activeSelf());
  EXPECT_EQ(Played("sounds/popup"), 2u);  // the dialog stack's and the panel's own
  EXPECT_EQ(GM::GetInstance().GetSavedGameID(), 0);
  // The panel keeps the back key from the game under it.
  PressBack();
  EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"G00303"});

  Tap(At(panel, "m_btn_next"));
  Wait(0.5f);
  ASSERT_TRUE(OpenDialogs().empty());
  // Read only after the panel has closed, so a payment made on closing would count as part of the
  // first solve and not hide in the second.
  const int paid = Diamonds(), gained = Exp();

  // The same checkpoint solved again: nothing more is paid.
  G00303* again = Solve(30001);
  ASSERT_NE(again, nullptr);
  Wait(1.0f);
  EXPECT_EQ(Diamonds(), paid);
  EXPECT_EQ(Exp(), gained);
  EXPECT_FALSE(again->isShowAward);
  EXPECT_FALSE(At(again, "panel_award")->activeSelf());
  EXPECT_TRUE(At(again, "txt_repeat")->activeSelf());
}

TEST_F(ResultPanel, NextOnTheLastCheckpointOfALevelLeadsIntoTheNextLevel) {
  // The level select must exist before the solve, so that it is there to hear the refresh the
  // panel sends.
  Scene().onClickBottom("G003");
  Frame();
  G003* select = Scene().Page("G003")->GetComponent<G003>();
  ASSERT_NE(select, nullptr);
  ASSERT_FALSE(select->m_lvs.at(1)->IsActivity());

  // 30050 is the fiftieth and last checkpoint of level 301, so the one after it, 30051, belongs to
  // level 302.
  G00303* panel = Solve(30050);
  ASSERT_NE(panel, nullptr);
  engine::DevLog::ClearRecent();
  Tap(At(panel, "m_btn_next"));
  Wait(0.5f);
  EXPECT_TRUE(OpenDialogs().empty());
  EXPECT_EQ(LogLinesWith("On next lv"), 1u);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(model_->m_checkPoint, 30051);
  EXPECT_EQ(model_->m_map_config.G003, 302);
  EXPECT_EQ(GM::GetInstance().GetSavedGameID(), 3);
  // The refresh names the level just finished, 301, although the model has already moved on to
  // 302.
  EXPECT_EQ(refreshed, std::vector<int>{301});
  // The level select has heard: the next level is open and the finished one full.
  EXPECT_TRUE(select->m_lvs.at(1)->IsActivity());
  EXPECT_EQ(Shown(select->m_lvs.at(0)->Label), "50/50");
  EXPECT_EQ(Shown(select->m_lvs.at(1)->Label), "0/50");
}

TEST_F(ResultPanel, AgainPlaysAVideoThatPaysItsBonusAndTheAwardOnlyOnAFirstSolve) {
  struct Case {
    const char* name;
    int recordBefore;  // the highest checkpoint solved before
    bool first;
  } cases[] = {{"first solve", 0, true}, {"solved before", 30002, false}};
  int checkPoint = 30002;
  // The order of the cases matters: the first round records 30002 as solved, so a first solve
  // can't be tested after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.recordBefore) GM::GetInstance().SaveScoreRecord(3, c.recordBefore);
    SetDiamonds(100);
    refreshed.clear();
    G00303* panel = Solve(checkPoint);
    ASSERT_NE(panel, nullptr);
    const int award = Configs::TG00301.Find(std::to_string(checkPoint))->Award;
    // Taken after Solve, so it already holds the first award. A first solve ends at 100 + award +
    // kAdsAward + award, a repeat at 100 + kAdsAward.
    const int atStart = Diamonds();
    EXPECT_EQ(atStart, 100 + (c.first ? award : 0));

    Tap(At(panel, "m_btn_again"));
    ASSERT_EQ(OpenDialogs().size(), 2u);  // the video over the panel
    Wait(6.0f);
    EXPECT_EQ(Diamonds(), atStart + G00303::kAdsAward + (c.first ? award : 0));
    EXPECT_TRUE(OpenDialogs().empty());
    EXPECT_EQ(model_->m_checkPoint, checkPoint + 1);
    // The way through the video asks for two refreshes, where a plain Next asks for one. The list
    // is emptied each round, so the figures don't add up over the cases.
    EXPECT_EQ(refreshed, (std::vector<int>{301, 301}));
  }
}

TEST_F(ResultPanel, HomeEndsTheGameAndShowsTheMainPage) {
  ListenToPageClicks();
  G00303* panel = Solve(30001);
  ASSERT_NE(panel, nullptr);
  // The saved game is 0 after a solve, so it is set by hand; otherwise the check for 0 below would
  // pass even if Home left it alone.
  GM::GetInstance().SetSavedGameID(3);
  Audio().ClearOneShots();
  Tap(At(panel, "m_btn_home"));
  Wait(0.5f);
  EXPECT_TRUE(OpenDialogs().empty());
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(GM::GetInstance().GetSavedGameID(), 0);
  EXPECT_EQ(pages, std::vector<std::string>{"main:0"});
  EXPECT_EQ(refreshed, std::vector<int>{301});
  EXPECT_EQ(Scene().CurBtnType(), "main");
  EXPECT_TRUE(Find("panel_content/gamelist")->activeSelf());
  EXPECT_EQ(Played("sounds/button"), 1u);
}

}  // namespace
}  // namespace trio
