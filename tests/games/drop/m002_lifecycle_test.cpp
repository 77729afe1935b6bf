// Starting, resuming and restarting the column-drop game, the guide's fixed numbers, the
// weighted draw of the next number, and the stored forms each of these leaves behind.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "tests/games/drop/drop_world.h"

namespace trio {
namespace {

using testing::Rows;

using M002LifecycleTest = testing::DropWorld;

// Stored boards list the 35 cells from row 0 to row 6, five to a row, while Rows pictures start at
// row 6. The last five fields are thus the top row.
constexpr const char* kEmptyBoard = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
// Index is row x 5 + column: the 8 is field 25, so row 5, column 0, and the 128 is field 34, so
// row 6, column 4.
constexpr const char* kSavedBoard = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,8,0,0,0,0,2,4,0,0,128";

// A newly made model takes over the instance pointer. Destroying it leaves null and does not hand
// the pointer back to the fixture's model, which is still alive here. Before Start, a shot is
// refused with -1 even though the column is empty.
TEST_F(M002LifecycleTest, TheLatestModelIsTheInstanceAndShootsNothingBeforeItStarts) {
  EXPECT_EQ(M002::GetInstance(), &m());
  {
    M002 other;
    EXPECT_EQ(M002::GetInstance(), &other);
    EXPECT_EQ(other.AddBock(2), -1);
    EXPECT_EQ(other.GetNumber(32), 0);
  }
  EXPECT_EQ(M002::GetInstance(), nullptr);
}

TEST_F(M002LifecycleTest, AStartResumesTheSavedGameWhenTheGuideIsDone) {
  FinishStoredGuide();
  StoreSavedGame(kSavedBoard, "0,0,8,0,0", 120);
  // In the score lists the middle field belongs to this game, so the record to be read back is
  // 500.
  store().SetString("LocalData_Record_Score", "0,500,0");
  store().SetFloat("LocalData_OldPosX", 0);
  store().SetFloat("LocalData_OldPosY", -250);

  m().Start();

  EXPECT_EQ(Board(), (Rows{{{2, 4, 0, 0, 128}, {8, 0, 0, 0, 0}, {}, {}, {}, {}, {}}}));
  EXPECT_EQ(m().GetBlood(), 8);
  EXPECT_EQ(m().m_score, 120);
  EXPECT_EQ(m().m_maxScore, 500);
  EXPECT_TRUE(m().m_isFinishGuide);
  EXPECT_FALSE(m().m_isStart);
  // -1 means no coin on the board; a resumed game begins without one.
  EXPECT_EQ(m().m_coinIndex, -1);
  EXPECT_EQ(Stored("LocalData_OldGame"), kSavedBoard);
  EXPECT_EQ(Stored("LocalData_OldLife"), "0,0,8,0,0");
  EXPECT_EQ(Stored("LocalData_OldScore"), "0,120,0");
  EXPECT_EQ(store().GetFloat("LocalData_OldPosY", 0), -250);
  EXPECT_EQ(store().GetInt("LocalData_GameId", 0), 2);
  EXPECT_EQ(LogLinesWith("M002"), 0u);
}

struct DamagedCase {
  const char* name;
  int gameId;
  const char* board;
  const char* life;
};

// Any fault in the board, the slots or the game id rejects the whole save: the score of 90 and the
// height of -250 are dropped along with the cells, and the fresh state is written over the stored
// one. Exactly one log line is expected for each case.
TEST_F(M002LifecycleTest, ASaveThatCannotBeReadStartsANewGameAndIsLogged) {
  const DamagedCase cases[] = {
      {"34 cells", 2, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,8,0,0,0,0,2,4,0,0", "0,0,8,0,0"},
      {"36 cells", 2, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,8,0,0,0,0,2,4,0,0,0,0", "0,0,8,0,0"},
      {"a cell that is no integer", 2,
       "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,x,0,0,0,0,2,4,0,0,0", "0,0,8,0,0"},
      {"a cell that is no power of two", 2,
       "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,6,0,0,0,0,2,4,0,0,0", "0,0,8,0,0"},
      {"a negative cell", 2, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,-8,0,0,0,0,2,4,0,0,0",
       "0,0,8,0,0"},
      {"no board", 2, "", "0,0,8,0,0"},
      {"slots without a next number", 2, kSavedBoard, "0,0"},
      {"a next number of 0", 2, kSavedBoard, "0,0,0,0,0"},
      {"slots that are no list", 2, kSavedBoard, "0,0,8;0,0"},
      {"the other board game's save", 1, "1,2,3,4,5,1,2,3,4,5,1,2,3,4,5,1,2,3,4,5,1,2,3,4,5", "1,2,3,4,5"},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAll();
    FinishStoredGuide();
    StoreSavedGame(c.board, c.life, 90);
    // Set after StoreSavedGame, so that the id of the case is the one Start finds.
    store().SetInt("LocalData_GameId", c.gameId);
    store().SetFloat("LocalData_OldPosY", -250);
    GM::GetInstance().Init();
    // With a single entry the draw is certain, and its 4 cannot be mistaken for the 8 held in most
    // of the damaged saves.
    SetLife2({{4, 1}});
    M002 model;

    model.Start();

    for (int i = 0; i < M002::kCellCount; ++i) EXPECT_EQ(model.GetNumber(i), 0) << i;
    EXPECT_EQ(model.GetBlood(), 4);
    EXPECT_EQ(model.m_score, 0);
    EXPECT_EQ(Stored("LocalData_OldGame"), kEmptyBoard);
    EXPECT_EQ(Stored("LocalData_OldLife"), "0,0," + std::to_string(model.GetBlood()) + ",0,0");
    EXPECT_EQ(Stored("LocalData_OldScore"), "0,0,0");
    EXPECT_EQ(store().GetFloat("LocalData_OldPosY", -1), 0);
    EXPECT_EQ(store().GetInt("LocalData_GameId", 0), 2);
    EXPECT_EQ(LogLinesWith("M002: the saved game cannot be restored"), 1u);
  }
}

// The table could give only 64, so each 2 shows that the guide bypasses both the table and the
// saved 8. Passing over the save here is normal and logs nothing, unlike a save that cannot be
// read.
TEST_F(M002LifecycleTest, WhileTheGuideRunsASaveIsIgnoredAndEveryNumberIs2) {
  StoreSavedGame(kSavedBoard, "0,0,8,0,0", 40);
  SetLife2({{64, 1}});

  m().Start();

  EXPECT_FALSE(m().m_isFinishGuide);
  EXPECT_EQ(Stored("LocalData_OldGame"), kEmptyBoard);
  EXPECT_EQ(Stored("LocalData_OldLife"), "0,0,2,0,0");
  EXPECT_EQ(m().m_score, 0);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(m().AddLife(), 2);
    EXPECT_EQ(m().GetBlood(), 2);
  }
  EXPECT_EQ(LogLinesWith("M002"), 0u);

  m().FinishGuide();
  EXPECT_EQ(store().GetInt("LocalData_guide_game02", 0), 1);
  // The table takes effect with the first draw after the guide ends; the number goes to the middle
  // slot, the one GetBlood reads.
  m().AddLife();
  EXPECT_EQ(m().bloodList, (std::vector<int>{0, 0, 64, 0, 0}));

  // A restart reads the guide flag back from the store.
  m().m_isFinishGuide = false;
  // The flag in memory was just cleared while the store still holds 1, so drawing 64 instead of 2
  // proves that the stored value wins.
  m().StartNewGame();
  EXPECT_TRUE(m().m_isFinishGuide);
  EXPECT_EQ(Stored("LocalData_OldLife"), "0,0,64,0,0");
}

TEST_F(M002LifecycleTest, ANewGameClearsTheBoardTheFlagsAndTheStoredGame) {
  FinishStoredGuide();
  StoreSavedGame(kSavedBoard, "0,0,8,0,0", 120);
  store().SetString("LocalData_Record_Score", "0,700,0");
  store().SetFloat("LocalData_OldPosX", 3);
  store().SetFloat("LocalData_OldPosY", -250);
  m().Start();
  // All three flags are raised first, since a flag that was false already would prove nothing
  // about the reset.
  m().m_isStart = m().m_isPuase = m().m_isGameOver = true;
  m().m_coinIndex = 27;
  m().m_finishCount = 3;

  m().StartNewGame();

  // One refresh in total: resuming the save in Start raises none, the restart raises one.
  EXPECT_EQ(refreshes_, 1);
  EXPECT_FALSE(m().m_isStart || m().m_isPuase || m().m_isGameOver);
  EXPECT_EQ(m().m_coinIndex, -1);
  // The finish count is the one value set above that outlives a restart.
  EXPECT_EQ(m().m_finishCount, 3);
  EXPECT_EQ(m().m_score, 0);
  EXPECT_EQ(m().m_maxScore, 700);
  // An empty board reports 1 as its highest number, not 0.
  EXPECT_EQ(m().GetMapMaxNumber(), 1);
  EXPECT_EQ(Stored("LocalData_OldGame"), kEmptyBoard);
  EXPECT_EQ(Stored("LocalData_OldLife"), "0,0," + std::to_string(m().GetBlood()) + ",0,0");
  EXPECT_EQ(Stored("LocalData_OldScore"), "0,0,0");
  EXPECT_EQ(store().GetFloat("LocalData_OldPosX", -1), 0);
  EXPECT_EQ(store().GetFloat("LocalData_OldPosY", -1), 0);
  EXPECT_EQ(store().GetInt("LocalData_GameId", 0), 2);
}

// The weights add up to 100. With the zeros drawn again, only 4 and 1 compete, so of 5000 draws
// about 4/5 give 4 and 1/5 give 16. The tolerances are more than five standard deviations wide, so
// chance alone hardly ever fails the test.
TEST_F(M002LifecycleTest, TheNextNumberIsDrawnByWeightAndNeverIsZero) {
  FinishStoredGuide();
  m().Start();

  // A weight-heavy 0 is drawn again until a number comes.
  SetLife2({{0, 95}, {4, 4}, {16, 1}});
  std::map<int, int> counts;
  for (int i = 0; i < 5000; ++i) {
    m().AddLife();
    ++counts[m().GetBlood()];
  }
  EXPECT_EQ(counts.size(), 2u);
  EXPECT_NEAR(counts[4], 4000, 150);
  EXPECT_NEAR(counts[16], 1000, 150);

  // The raw draw follows the running totals: 0 comes about 95 times in 100.
  int zeros = 0;
  for (int i = 0; i < 2000; ++i) zeros += m().RandomBlood() == 0;
  EXPECT_NEAR(zeros, 1900, 60);
}

// Redrawing zeros would never end on a table with nothing else to give, so such a table must yield
// 2 instead. The four tables are empty, hold only 0, hold a number of weight 0, and hold a
// negative number.
TEST_F(M002LifecycleTest, ATableThatGivesNoNumberFallsBackTo2) {
  FinishStoredGuide();
  m().Start();
  // The first table spells out its type so that the loop can deduce it for the others, which are
  // bare braces.
  for (auto table : {std::initializer_list<std::pair<int, int>>{}, {{0, 10}}, {{8, 0}}, {{-4, 10}}}) {
    SetLife2(table);
    // Cleared for each table, so the count of one below belongs to this table alone.
    engine::DevLog::ClearRecent();
    m().AddLife();
    EXPECT_EQ(m().GetBlood(), 2);
    EXPECT_EQ(LogLinesWith("Config/Life2 gives no number"), 1u);
  }
}

}  // namespace
}  // namespace trio
