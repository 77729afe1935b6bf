// The level-up dialog: the level and reward it shows, the glow, the reward paid on OK and the
// pause of the column-drop game it lifts.
#include "progression/level_up.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "games/drop/m002.h"
#include "games/merge/result_dialog_world.h"
#include "platform/widgets/image.h"

namespace trio::testing {
namespace {

class LevelUpTest : public ResultDialogWorld {
 protected:
  // The level-up dialog at level `lv`, shown as the main scene shows it (the back key allowed).
  LevelUp* Open(int lv) {
    GM::GetInstance().SetLv(lv);
    return Show<LevelUp>("Prefabs/LevelUp", false, [](LevelUp&) {});
  }
  int ItemOf(int lv) { return Configs::TPlayers.Find(std::to_string(lv))->Item; }
};

TEST_F(LevelUpTest, ShowsTheLevelAndPaysItsRewardOnOk) {
  SetDiamonds(10);
  ASSERT_NE(Open(7), nullptr);
  EXPECT_EQ(TextOf(*TopDialog(), "m_txt_lv_value"), "Level 7");
  EXPECT_EQ(TextOf(*TopDialog(), "reward/m_txt_awards"), "+" + std::to_string(ItemOf(7)));
  ASSERT_TRUE(Tap(*TopDialog(), "m_btn_ok"));
  EXPECT_EQ(GM::GetInstance().Diamond(), 10 + ItemOf(7));
  EXPECT_TRUE(OpenDialogs().empty());
}

TEST_F(LevelUpTest, ALevelWithoutAnEntryKeepsTheTemplateRewardAndPaysNothing) {
  Configs::TPlayers.Put("200", TPlayer{200, 0, 0});  // a neighbour that must not be taken
  SetDiamonds(10);
  ASSERT_NE(Open(121), nullptr);
  EXPECT_EQ(TextOf(*TopDialog(), "m_txt_lv_value"), "Level 121");
  EXPECT_EQ(TextOf(*TopDialog(), "reward/m_txt_awards"), "+0");
  ASSERT_TRUE(Tap(*TopDialog(), "m_btn_ok"));
  EXPECT_EQ(GM::GetInstance().Diamond(), 10);
  EXPECT_TRUE(OpenDialogs().empty());
}

TEST_F(LevelUpTest, TheRewardIsTheOneOfTheLevelItAnnouncesEvenAfterAnotherLevelUp) {
  Configs::TPlayers.Put("7", TPlayer{7, 225, 31});
  Configs::TPlayers.Put("8", TPlayer{8, 245, 77});
  ASSERT_NE(Open(7), nullptr);
  GM::GetInstance().SetLv(8);  // level 8 has a dialog of its own
  ASSERT_TRUE(Tap(*TopDialog(), "m_btn_ok"));
  EXPECT_EQ(GM::GetInstance().Diamond(), 31);
}

TEST_F(LevelUpTest, ADialogToldItsLevelAnnouncesAndPaysThatLevel) {
  Configs::TPlayers.Put("5", TPlayer{5, 180, 19});
  GM::GetInstance().SetLv(9);
  ASSERT_NE(Show<LevelUp>("Prefabs/LevelUp", false, [](LevelUp& dialog) { dialog.SetLevel(5); }), nullptr);
  EXPECT_EQ(TextOf(*TopDialog(), "m_txt_lv_value"), "Level 5");
  EXPECT_EQ(TextOf(*TopDialog(), "reward/m_txt_awards"), "+19");
  ASSERT_TRUE(Tap(*TopDialog(), "m_btn_ok"));
  EXPECT_EQ(GM::GetInstance().Diamond(), 19);
}

TEST_F(LevelUpTest, TheColumnDropGameStaysPausedUntilOk) {
  M002 drop;
  drop.m_isPuase = true;
  GM::GetInstance().SetSavedGameID(2);
  ASSERT_NE(Open(3), nullptr);
  Wait(3.0f);
  EXPECT_TRUE(drop.m_isPuase);
  ASSERT_TRUE(Tap(*TopDialog(), "m_btn_ok"));
  EXPECT_FALSE(drop.m_isPuase);
}

// A gain across two levels opens a dialog per level: the board stays held under the second
// dialog after the first one's OK, and goes on only when the last one goes.
TEST_F(LevelUpTest, TheColumnDropGameStaysPausedUntilTheLastOfSeveralDialogsGoes) {
  for (const bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey ? "the last closed by the back key" : "both by OK");
    M002 drop;
    drop.m_isPuase = true;
    GM::GetInstance().SetSavedGameID(2);
    ASSERT_NE(Open(3), nullptr);
    ASSERT_NE(Open(4), nullptr);
    ASSERT_TRUE(Tap(*TopDialog(), "m_btn_ok"));
    Frame();
    ASSERT_EQ(OpenDialogs().size(), 1u);
    EXPECT_TRUE(drop.m_isPuase) << "the board sank under the second dialog";
    if (byBackKey)
      PressBack();
    else
      ASSERT_TRUE(Tap(*TopDialog(), "m_btn_ok"));
    Frame();
    EXPECT_TRUE(OpenDialogs().empty());
    EXPECT_FALSE(drop.m_isPuase);
  }
}

TEST_F(LevelUpTest, OkDuringTheOtherGamesPaysAndLeavesThemUntouched) {
  for (const int gameId : {1, 3}) {
    SCOPED_TRACE(gameId);
    M001& merge = StartModel();
    const M001::Board board = merge.Map();
    // A column-drop model paused for its own reasons must stay paused.
    M002 drop;
    drop.m_isPuase = true;
    GM::GetInstance().SetSavedGameID(gameId);
    SetDiamonds(0);
    ASSERT_NE(Open(4), nullptr);
    ASSERT_TRUE(Tap(*TopDialog(), "m_btn_ok"));
    EXPECT_EQ(GM::GetInstance().Diamond(), ItemOf(4));
    EXPECT_TRUE(drop.m_isPuase);
    EXPECT_EQ(SavedGameId(), gameId);
    EXPECT_EQ(merge.Map(), board);
    EXPECT_EQ(merge.Score(), 120);
    EXPECT_EQ(fillLifes, 0);
    Frame();
  }
}

TEST_F(LevelUpTest, TheBackKeyClosesItUnpaidButDoesNotLeaveGameTwoFrozen) {
  M002 drop;
  drop.m_isPuase = true;
  GM::GetInstance().SetSavedGameID(2);
  ASSERT_NE(Open(3), nullptr);
  PressBack();
  Frame();
  EXPECT_TRUE(OpenDialogs().empty());
  EXPECT_EQ(GM::GetInstance().Diamond(), 0);
  EXPECT_FALSE(drop.m_isPuase);
}

TEST_F(LevelUpTest, ADoubleOkPaysOnceAndLeavesTheDialogBelow) {
  Dialogs().show(runtime_->scene()->CreateChild("below"), false);
  LevelUp* dialog = Open(5);
  ASSERT_NE(dialog, nullptr);
  dialog->OnClickOK();
  dialog->OnClickOK();
  Frame();
  EXPECT_EQ(GM::GetInstance().Diamond(), ItemOf(5));
  EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"below"});
}

TEST_F(LevelUpTest, TheGlowFadesAndGrowsThenRestsAndRepeats) {
  LevelUp* dialog = Open(2);
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->m_img_cirlce, nullptr);
  const engine::Node& glow = *dialog->m_img_cirlce->node();
  struct Sample {
    float at;  // seconds since the dialog started
    float scale, alpha, tolerance;
  };
  float now = 0;
  // Faded out and grown by the end of the first second, resting until the second is over, then
  // back near the start (0.8, opaque) and on its way again.
  for (const Sample s : {Sample{1.5f, 1.2f, 0.0f, 0.02f}, Sample{1.95f, 1.2f, 0.0f, 0.02f},
                         Sample{2.1f, 0.88f, 0.8f, 0.07f}, Sample{3.5f, 1.2f, 0.0f, 0.02f}}) {
    SCOPED_TRACE(s.at);
    Wait(s.at - now);
    now = s.at;
    EXPECT_NEAR(glow.localScale().x, s.scale, s.tolerance);
    EXPECT_NEAR(dialog->m_img_cirlce->alpha(), s.alpha, s.tolerance);
  }
}

}  // namespace
}  // namespace trio::testing
