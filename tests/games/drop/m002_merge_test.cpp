// Shots and merges: where a shot lands, which cells form the group, the doubling rule, the
// score, experience and progress of a merge, and what is stored after it.
#include <gtest/gtest.h>

#include "tests/games/drop/drop_world.h"

namespace trio {
namespace {

using testing::Rows;

// The guide is marked done before Start, because otherwise every next number would be the guide's
// fixed 2. Start itself is needed since a model that has not started refuses shots.
class M002MergeTest : public testing::DropWorld {
 protected:
  M002MergeTest() {
    FinishStoredGuide();
    m().Start();
  }
};

// The column is written from the top down but wantRow counts from the bottom, so row r is entry 6
// - r. With one number in row 6 the shot lands in row 5, which is entry 1. A wantRow of -1 means
// the shot is refused and the board stays as it was.
struct LandingCase {
  const char* name;
  std::array<int, 7> column;  // column 1, row 6 first
  int wantRow;
};

TEST_F(M002MergeTest, AShotLandsUnderTheNumbersHangingFromTheTop) {
  const LandingCase cases[] = {
      {"empty column", {0, 0, 0, 0, 0, 0, 0}, 6},
      {"one number", {4, 0, 0, 0, 0, 0, 0}, 5},
      {"rows 6 to 1 taken", {4, 8, 4, 8, 4, 8, 0}, 0},
      {"full column", {4, 8, 4, 8, 4, 8, 4}, -1},
  };
  for (const LandingCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rows rows{};
    for (size_t r = 0; r < 7; ++r) rows[r][1] = c.column[r];
    SetBoard(rows);
    const std::string storedBefore = Stored("LocalData_OldGame");
    // Read before the shot, because this is the number that AddBock places.
    const int next = m().GetBlood();

    EXPECT_EQ(m().AddBock(1), c.wantRow);
    Rows want = rows;
    if (c.wantRow >= 0) want[static_cast<size_t>(6 - c.wantRow)][1] = next;
    EXPECT_EQ(Board(), want);
    // The merge step saves, not the shot.
    EXPECT_EQ(Stored("LocalData_OldGame"), storedBefore);
  }
  // The nearest columns outside 0 to 4 are refused like a full one.
  for (int col : {-1, 5}) EXPECT_EQ(m().AddBock(col), -1);
}

struct DoublingCase {
  int cells;
  int want;
};

// The number of doublings is half the group size, rounded up: 3 cells double 8 twice to 32, and 5
// cells double it three times to 64. The factor 3 in score and experience is the power of two in
// 8, and the target cell itself earns nothing.
TEST_F(M002MergeTest, EveryTwoCellsOfAGroupDoubleTheTargetOnceMore) {
  // n cells of 8 in the top row: each absorbed 8 scores 10 x 3 and gives 2 x 3 experience.
  const DoublingCase cases[] = {{2, 16}, {3, 32}, {4, 32}, {5, 64}};
  for (const DoublingCase& c : cases) {
    SCOPED_TRACE(c.cells);
    m().StartNewGame();
    // Experience lives in GM, not in the model, so it is zeroed separately from the restart.
    GM::GetInstance().SetExp(0);
    deletes_.clear();
    Rows rows{};
    for (int i = 0; i < c.cells; ++i) rows[0][static_cast<size_t>(i)] = 8;
    SetBoard(rows);

    // Index 30 is row 6, column 0, the leftmost cell of the group.
    m().Delete(30);

    Rows want{};
    want[0][0] = c.want;
    EXPECT_EQ(Board(), want);
    std::vector<int> group;
    for (int i = 0; i < c.cells; ++i) group.push_back(30 + i);
    ASSERT_EQ(deletes_.size(), 1u);
    EXPECT_EQ(deletes_[0].list, group);
    EXPECT_EQ(deletes_[0].target, 30);
    EXPECT_TRUE(m().isPlaying);
    EXPECT_EQ(m().m_score, (c.cells - 1) * 30);
    EXPECT_EQ(GM::GetInstance().Exp(), (c.cells - 1) * 6);
    EXPECT_EQ(Stored("LocalData_OldGame"), BoardText(want));
    EXPECT_EQ(Stored("LocalData_OldScore"), "0," + std::to_string((c.cells - 1) * 30) + ",0");
  }
}

TEST_F(M002MergeTest, TheGroupIsFilledLeftRightDownUpFromTheShotCell) {
  SetBoard({{
      {0, 4, 0, 0, 0},  // row 6: 31
      {4, 4, 4, 0, 0},  // row 5: 25 26 27
      {4, 8, 0, 0, 0},  // row 4: 20, and 21 differs
      {4, 0, 0, 0, 0},  // row 3: 15 joins through 20
      {},
      {},
      {},
  }});
  // The fill goes deep before it goes wide: from 26 left to 25, down through 20 to 15, and only
  // then back to 26 for 27 on the right and 31 above. The listeners receive the group in this
  // order, with the target first.
  EXPECT_EQ(m().GetMergeGroup(26), (std::vector<int>{26, 25, 20, 15, 27, 31}));
  // Cell 0 is empty, and empty cells form no group although their neighbours are equal to them.
  EXPECT_TRUE(m().GetMergeGroup(0).empty());

  m().Delete(26);
  // Six cells of 4: doubled three times into the shot cell.
  EXPECT_EQ(Board(), (Rows{{{0, 0, 0, 0, 0}, {0, 32, 0, 0, 0}, {0, 8, 0, 0, 0}, {}, {}, {}, {}}}));
  EXPECT_EQ(m().m_score, 5 * 20);
}

// Since the shot itself does not save, this step must store the board even when nothing merges. It
// reports the missing merge once and starts no pack step.
TEST_F(M002MergeTest, AShotWithoutAnEqualNeighbourOnlySaves) {
  SetBoard({{{2, 4, 0, 0, 0}, {8, 0, 0, 0, 0}, {}, {}, {}, {}, {}}});
  const Rows before = Board();

  m().Delete(31);

  EXPECT_EQ(nullDeletes_, 1);
  EXPECT_TRUE(deletes_.empty());
  EXPECT_TRUE(drops_.empty());
  EXPECT_FALSE(m().isPlaying);
  EXPECT_EQ(Board(), before);
  EXPECT_EQ(Stored("LocalData_OldGame"),
            "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,8,0,0,0,0,2,4,0,0,0");
}

// An empty target counts neither as a merge nor as a failed one; the columns are packed instead,
// which lifts the 4 from row 4 to row 6.
TEST_F(M002MergeTest, ResolvingAnEmptyCellRunsThePackStep) {
  SetBoard({{{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {4, 0, 0, 0, 0}, {}, {}, {}, {}}});
  m().Delete(30);
  ASSERT_EQ(drops_.size(), 1u);
  EXPECT_EQ(drops_[0], (std::vector<sDropData>{{20, 30}}));
  EXPECT_EQ(nullDeletes_, 0);
}

TEST_F(M002MergeTest, AMergeCountsProgressAndRaisesTheRecordAndTheBannerOnce) {
  store().SetString("LocalData_Record_Score", "0,50,0");
  // The restart loads the record just written to the store; 50 is low enough for the first merge,
  // worth 60, to beat.
  m().StartNewGame();
  ASSERT_EQ(m().m_maxScore, 50);

  // Two 64s make 128: a new highest number above 64.
  SetBoard({{{64, 64, 0, 0, 0}, {}, {}, {}, {}, {}, {}}});
  m().Delete(30);
  EXPECT_EQ(m().m_score, 60);
  EXPECT_EQ(m().m_maxScore, 60);
  EXPECT_EQ(Stored("LocalData_Record_Score"), "0,60,0");
  EXPECT_EQ(AchiveData::GetInstance().Get(5).value, 60);
  EXPECT_EQ(AchiveData::GetInstance().Get(6).value, 128);
  EXPECT_EQ(AchiveData::GetInstance().Get(2).value, 1);
  EXPECT_EQ(TaskData::GetInstance().Get(100104).value, 128);
  EXPECT_EQ(TaskData::GetInstance().Get(100101).value, 1);
  EXPECT_EQ(maxNumbers_, (std::vector<int>{128}));

  // 128 again is no new highest number; three 16s make 64, lower than the highest.
  SetBoard({{{64, 64, 0, 0, 0}, {16, 16, 16, 0, 0}, {}, {}, {}, {}, {}}});
  m().Delete(30);
  m().Delete(25);
  EXPECT_EQ(maxNumbers_, (std::vector<int>{128}));
  EXPECT_EQ(AchiveData::GetInstance().Get(6).value, 128);
  EXPECT_EQ(TaskData::GetInstance().Get(100104).value, 128);
  // This counts absorbed cells, not merges: 1 + 1 + 2 over the three merges.
  EXPECT_EQ(AchiveData::GetInstance().Get(2).value, 4);
  EXPECT_EQ(TaskData::GetInstance().Get(100101).value, 4);
  EXPECT_EQ(m().m_score, 60 + 60 + 2 * 40);
}

// 64 is the boundary: it still raises the highest number in the achievement, but the banner needs
// more than 64.
TEST_F(M002MergeTest, ABannerNeedsANumberAbove64) {
  SetBoard({{{32, 32, 0, 0, 0}, {}, {}, {}, {}, {}, {}}});
  m().Delete(30);
  EXPECT_EQ(AchiveData::GetInstance().Get(6).value, 64);
  EXPECT_TRUE(maxNumbers_.empty());
}

// Three cells would normally double twice, which from half the limit would end at twice the limit.
// The second doubling is left out and the cell stays at kMaxNumber.
TEST_F(M002MergeTest, DoublingStopsAtTheLargestNumberACellHolds) {
  SetBoard(
      {{{M002::kMaxNumber / 2, M002::kMaxNumber / 2, M002::kMaxNumber / 2, 0, 0}, {}, {}, {}, {}, {}, {}}});
  m().Delete(30);
  EXPECT_EQ(m().GetNumber(30), M002::kMaxNumber);
}

}  // namespace
}  // namespace trio
