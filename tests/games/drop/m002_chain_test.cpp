// Packing the columns against the top row, the chain that finds the next merge, the coin that
// may appear when a chain ends, and one whole shot with what is stored after each step.
#include <gtest/gtest.h>

#include <set>

#include "tests/games/drop/drop_world.h"

namespace trio {
namespace {

using testing::Rows;

class M002ChainTest : public testing::DropWorld {
 protected:
  M002ChainTest() {
    FinishStoredGuide();
    m().Start();
  }
};

TEST_F(M002ChainTest, PackingMovesOnlyTheNumbersBelowAGap) {
  SetBoard({{
      {2, 0, 4, 0, 0},   // row 6
      {0, 0, 8, 0, 0},   // row 5
      {4, 0, 0, 0, 0},   // row 4
      {8, 0, 0, 0, 0},   // row 3
      {0, 0, 0, 0, 0},   // row 2
      {16, 0, 0, 0, 0},  // row 1
      {0, 32, 0, 0, 2},  // row 0
  }});

  m().Down();

  EXPECT_EQ(Board(), (Rows{{
                         {2, 32, 4, 0, 2},
                         {4, 0, 8, 0, 0},
                         {8, 0, 0, 0, 0},
                         {16, 0, 0, 0, 0},
                         {},
                         {},
                         {},
                     }}));
  // Column by column, each from the top down; numbers already in place move nowhere.
  ASSERT_EQ(drops_.size(), 1u);
  EXPECT_EQ(drops_[0], (std::vector<sDropData>{{20, 25}, {15, 20}, {5, 15}, {1, 31}, {4, 34}}));
  EXPECT_EQ(Stored("LocalData_OldGame"),
            "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,16,0,0,0,0,8,0,0,0,0,4,0,8,0,0,2,32,4,0,2");

  drops_.clear();
  m().Down();
  ASSERT_EQ(drops_.size(), 1u);
  EXPECT_TRUE(drops_[0].empty());
}

TEST_F(M002ChainTest, TheChainMergesTheFirstGroupScannedFromTheTopRightIntoThatCell) {
  SetBoard({{
      {8, 0, 0, 0, 0},  // row 6
      {0, 4, 4, 0, 0},  // row 5: found first, at column 2
      {0, 0, 0, 0, 0},  // row 4
      {2, 2, 0, 0, 0},  // row 3: found next, at column 1
      {},
      {},
      {},
  }});

  m().AutoDelete();
  ASSERT_EQ(deletes_.size(), 1u);
  EXPECT_EQ(deletes_[0].target, 27);
  EXPECT_EQ(deletes_[0].list, (std::vector<int>{27, 26}));
  EXPECT_EQ(m().GetNumber(27), 8);
  EXPECT_EQ(m().GetNumber(26), 0);

  m().AutoDelete();
  ASSERT_EQ(deletes_.size(), 2u);
  EXPECT_EQ(deletes_[1].target, 16);
  EXPECT_EQ(m().GetNumber(16), 4);
  EXPECT_EQ(m().GetNumber(15), 0);
}

TEST_F(M002ChainTest, NoSecondCoinIsPlacedWhileOneIsOnTheBoard) {
  m().m_coinIndex = 32;
  for (int i = 0; i < 500; ++i) m().AutoDelete();
  EXPECT_EQ(m().m_coinIndex, 32);
  EXPECT_EQ(coins_, 0);
}

TEST_F(M002ChainTest, ACoinAppearsOnALandingCellAboutThirtyTimesInNinetyNine) {
  SetBoard({{
      {2, 4, 2, 4, 8},
      {4, 2, 0, 2, 4},
      {0, 4, 0, 0, 2},
      {0, 8, 0, 0, 4},
      {0, 2, 0, 0, 2},
      {0, 4, 0, 0, 4},
      {0, 2, 0, 0, 8},  // column 1 and column 4 are full
  }});
  const std::set<int> landing{20, 23, 27};
  constexpr int kTries = 9900;
  std::set<int> seen;
  for (int i = 0; i < kTries; ++i) {
    m().m_coinIndex = -1;
    m().AutoDelete();  // no group is left, so the chain ends with a coin draw
    if (m().m_coinIndex < 0) continue;
    EXPECT_TRUE(landing.count(m().m_coinIndex)) << m().m_coinIndex;
    seen.insert(m().m_coinIndex);
  }
  EXPECT_TRUE(deletes_.empty());
  EXPECT_NEAR(coins_, kTries * 30 / 99, 200);
  EXPECT_EQ(seen, landing);
}

TEST_F(M002ChainTest, AFullBoardGetsNoCoin) {
  Rows rows{};
  for (size_t r = 0; r < 7; ++r)
    for (size_t c = 0; c < 5; ++c) rows[r][c] = 2 << ((r + c) % 2);
  SetBoard(rows);
  for (int i = 0; i < 300; ++i) m().RandomCoinPosition();
  EXPECT_EQ(m().m_coinIndex, -1);
  EXPECT_EQ(coins_, 0);
}

TEST_F(M002ChainTest, OneShotThroughItsChainStoresEachStep) {
  // Column 0 holds 8 over 2, column 1 a 4; the shot 2 lands under the 4 beside the 2.
  SetBoard({{{8, 4, 0, 0, 0}, {2, 0, 0, 0, 0}, {}, {}, {}, {}, {}}});
  m().bloodList = {0, 0, 2, 0, 0};
  store().SetFloat("LocalData_OldPosX", 0);
  store().SetFloat("LocalData_OldPosY", -120.5f);
  SetLife2({{16, 1}});

  ASSERT_EQ(m().AddBock(1), 5);
  EXPECT_EQ(m().AddLife(), 2);
  EXPECT_EQ(m().GetBlood(), 16);

  m().Delete(26);
  EXPECT_EQ(deletes_.back().list, (std::vector<int>{26, 25}));
  EXPECT_EQ(Stored("LocalData_OldGame"),
            "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,4,0,0,0,8,4,0,0,0");
  EXPECT_EQ(Stored("LocalData_OldLife"), "0,0,16,0,0");
  EXPECT_EQ(Stored("LocalData_OldScore"), "0,10,0");

  m().Down();
  EXPECT_EQ(drops_.back(), (std::vector<sDropData>{}));
  EXPECT_EQ(Stored("LocalData_OldGame"),
            "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,4,0,0,0,8,4,0,0,0");

  // The new 4 meets the 4 above it; the scan reaches the top one first.
  m().AutoDelete();
  EXPECT_EQ(deletes_.back().target, 31);
  EXPECT_EQ(deletes_.back().list, (std::vector<int>{31, 26}));
  EXPECT_EQ(Stored("LocalData_OldGame"),
            "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,8,8,0,0,0");
  EXPECT_EQ(Stored("LocalData_OldScore"), "0,30,0");

  m().Down();
  m().AutoDelete();  // 8 and 8 in the top row
  EXPECT_EQ(deletes_.back().target, 31);
  EXPECT_EQ(Stored("LocalData_OldGame"),
            "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,16,0,0,0");
  EXPECT_EQ(Stored("LocalData_OldScore"), "0,60,0");

  m().Down();
  EXPECT_EQ(drops_.back(), (std::vector<sDropData>{}));
  m().AutoDelete();
  EXPECT_EQ(deletes_.size(), 3u);
  // The board position belongs to the screen: the steps leave it as stored.
  EXPECT_EQ(store().GetFloat("LocalData_OldPosY", 0), -120.5f);
  EXPECT_EQ(Stored("LocalData_OldLife"), "0,0,16,0,0");
}

}  // namespace
}  // namespace trio
