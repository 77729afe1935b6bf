// The column-drop screen around the shots: props that only hold the board, the coin following
// its column up when the columns pack, the game-over hand-over, and the pause dialog of the
// return button with its home, restart and continue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "g002_world.h"
#include "games/common/game_module.h"
#include "platform/log/dev_log.h"

namespace trio::testing {
namespace {

const Rows kQuietTop = {{{2, 4, 8, 4, 2}, {}, {}, {}, {}, {}, {}}};

class G002FlowTest : public G002World {
 protected:
  G002FlowTest() { GuideDone(); }
  PropCover& Cover() { return *Find("panel_handle")->GetComponent<PropCover>(); }
  engine::Node* Dialog(const std::string& name) {
    engine::Node* found = Find("panel_dialog")->FindDeep(name);
    return found && found->activeInHierarchy() ? found : nullptr;
  }
  void TapNode(engine::Node* n) {
    ASSERT_NE(n, nullptr);
    Tap(NodePoint(n));
  }
};

TEST_F(G002FlowTest, APropOnlyHoldsTheBoardUntilItsButtonIsPressedAgainAndCostsNothing) {
  struct Case {
    int type;
    int diamonds;
    bool selects;
  };
  const std::vector<Case> cases = {{1, 0, true}, {2, 199, false}, {2, 200, true}, {3, 500, true}};
  SaveGame(kQuietTop, 16);
  OpenScreen();
  ShootAndSettle(0);
  for (const Case& c : cases) {
    SCOPED_TRACE("prop " + std::to_string(c.type) + " with " + std::to_string(c.diamonds) + " diamonds");
    GM::GetInstance().SetDiamond(c.diamonds);
    const int lifts = Cover().lifts;
    engine::DevLog::ClearRecent();
    Screen().OnClickProp(c.type);
    EXPECT_EQ(Model().m_isPuase, c.selects);
    EXPECT_EQ(Model().m_curPropId, c.selects ? c.type : 0);
    if (!c.selects) {
      EXPECT_EQ(Cover().lifts, lifts);
      continue;
    }
    EXPECT_EQ(Cover().lifted, 7u) << "the six tiles and the prop's button";
    const GameModule* game = GameModules::Find(2);
    ASSERT_NE(game, nullptr);
    EXPECT_STREQ(game->ArmedPropTip(), "TXT_NO_62102") << "the cover's tip says how to go on";
    Wait(0.2f);  // the shot's back-move ends
    const float y = MapY();
    Wait(1);
    EXPECT_FLOAT_EQ(MapY(), y) << "a selected prop holds the board";
    Screen().OnClickProp(c.type);
    EXPECT_FALSE(Model().m_isPuase);
    EXPECT_EQ(Model().m_curPropId, 0);
    EXPECT_EQ(game->ArmedPropTip(), nullptr);
    for (int i = 0; i < M002::kCellCount; ++i) {
      if (!Tile(i)) continue;
      EXPECT_EQ(Tile(i)->node()->parent(), Screen().m_map) << i;
    }
    EXPECT_EQ(GM::GetInstance().Diamond(), c.diamonds) << "nothing is paid";
    Wait(0.5f);
    EXPECT_LT(MapY(), y);
  }
}

TEST_F(G002FlowTest, WhenAMergeEmptiesTheCellAboveTheCoinTheCoinMovesUpWithThePack) {
  // Column 1's 4 takes the shot of 2 under it, next to column 2's 2: the two 2s merge into
  // column 1 and the cell above the coin in column 2 empties; the chain then runs on.
  SaveGame({{{0, 4, 8, 0, 0}, {0, 0, 2, 0, 0}, {}, {}, {}, {}, {}}}, 2);
  OpenScreen();
  Model().m_coinIndex = M002::GetIndex(4, 2);
  Model().OnRandomCoinHandle();
  ShootAndSettle(1);
  EXPECT_EQ(Model().GetNumber(6, 2), 16) << "the chain ran to its end";
  EXPECT_EQ(Model().m_coinIndex, M002::GetIndex(5, 2));
  EXPECT_EQ(Screen().m_img_coin->localPosition(), G00201::CellPosition(M002::GetIndex(5, 2)));
  EXPECT_TRUE(Screen().m_img_coin->activeSelf());
}

TEST_F(G002FlowTest,
       ATileAtTheEndMarkerEndsTheGameThroughTheContinueDialogAndTheThousandAndFirstThroughTheResult) {
  // Row 2 holds a tile: at the start height it lies above the end marker by less than a shot.
  SaveGame({{{2, 4, 2, 4, 0}, {4, 2, 4, 2, 0}, {2, 4, 2, 4, 0}, {4, 2, 4, 2, 0}, {2, 4, 2, 4, 0}, {}, {}}},
           16);
  OpenScreen();
  ShootAndSettle(4);
  Wait(10);
  EXPECT_TRUE(Model().m_isGameOver);
  EXPECT_FALSE(Model().m_isStart);
  EXPECT_EQ(Model().m_finishCount, 1);
  EXPECT_NE(Dialog("finish"), nullptr);
  const float y = MapY();
  Wait(1);
  EXPECT_FLOAT_EQ(MapY(), y) << "no descent once over";

  Model().m_finishCount = G002::kMaxFinishOffers;
  Model().m_isGameOver = false;
  Model().m_isStart = true;
  Frame();
  EXPECT_NE(Dialog("G00203"), nullptr) << "after a thousand offers the result panel comes at once";
}

TEST_F(G002FlowTest, ThePauseDialogHoldsTheBoardAndItsContinueRestartAndHomeDoWhatTheySay) {
  SaveGame(kQuietTop, 16, 120);
  OpenScreen();
  ShootAndSettle(0);
  Model().OnClickReturnHandle(nullptr);
  Wait(0.5f);
  ASSERT_NE(Dialog("pause"), nullptr);
  EXPECT_TRUE(Model().m_isPuase);
  const float y = MapY();
  Wait(1);
  EXPECT_FLOAT_EQ(MapY(), y);
  TapNode(Dialog("m_btn_continue"));
  Wait(0.5f);
  EXPECT_FALSE(Model().m_isPuase);

  Model().OnClickReturnHandle(nullptr);
  Wait(0.5f);
  TapNode(Dialog("m_btn_refresh"));
  Wait(0.5f);
  EXPECT_EQ(Board(), Rows{}) << "restart deals an empty board";
  EXPECT_EQ(Shown(), Rows{});
  EXPECT_EQ(Model().m_score, 0);
  EXPECT_FALSE(Model().m_isPuase);
  EXPECT_FLOAT_EQ(MapY(), 0);

  ShootAndSettle(0);
  Model().OnClickReturnHandle(nullptr);
  Wait(0.5f);
  TapNode(Dialog("m_btn_home"));
  Wait(0.5f);
  EXPECT_EQ(GM::GetInstance().GetSavedGameID(), 0);
  EXPECT_EQ(GM::GetInstance().GetScore(2), 0);
  EXPECT_EQ(pages, std::vector<std::string>{"main:0"});
  EXPECT_EQ(goHomes, 1);
}

}  // namespace
}  // namespace trio::testing
