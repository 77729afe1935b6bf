// Placements, merge groups, the fall and chains of the number-merge model, with the saved
// game checked after each step.
#include <gtest/gtest.h>

#include "merge_world.h"

namespace trio::testing {
namespace {

using MergeSteps = MergeWorld;

TEST_F(MergeSteps, TutorialPlacementMergesSixCellsThenFallsByColumn) {
  model->Start();
  EXPECT_EQ(StoredBoard(), "4,1,1,5,5,1,3,2,4,2,3,2,1,2,1,3,2,1,2,3,5,4,5,3,2");
  EXPECT_EQ(StoredQueue(), "1,1,1,1,1");
  EXPECT_EQ(StoredScores(), "0,0,0");
  EXPECT_EQ(ReadInt(store(), StoredKeys::GameId), 1);

  const int placed = model->GetBlood();
  ASSERT_EQ(placed, 1);
  model->AddNumber(12, placed);
  model->Delete(12);

  ASSERT_EQ(deletes.size(), 1u);
  EXPECT_EQ(deletes[0], (std::vector<int>{12, 11, 16, 13, 18, 7}));
  EXPECT_EQ(targets, std::vector<int>{12});
  EXPECT_TRUE(model->IsPlaying());
  EXPECT_EQ(model->Score(), 100);
  EXPECT_EQ(StoredBoard(), "4,1,1,5,5,1,3,0,4,2,3,0,3,0,1,3,0,1,0,3,5,4,5,3,2");
  // The number the merge adds to the queue is drawn and saved with the merge.
  EXPECT_EQ(StoredQueue(), "1,1,1,1,2");
  EXPECT_EQ(StoredScores(), "100,0,0");
  EXPECT_EQ(Stored(StoredKeys::RecordScore.name()), "100,0,0");
  EXPECT_EQ(GM::GetInstance().Exp(), 10);
  EXPECT_EQ(AchiveData::GetInstance().Get(2).value, 5);
  EXPECT_EQ(AchiveData::GetInstance().Get(3).value, 3);
  EXPECT_EQ(AchiveData::GetInstance().Get(5).value, 100);
  EXPECT_EQ(TaskData::GetInstance().Get(kTaskMerged).value, 5);
  EXPECT_EQ(TaskData::GetInstance().Get(kTaskHighest).value, 3);
  EXPECT_TRUE(maxNumbers.empty());
  EXPECT_TRUE(drops.empty());

  model->Down();
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0], (std::vector<sDropData>{{21, 11}, {12, 7}, {17, 12}, {22, 17}, {23, 13}}));
  EXPECT_EQ(refilled[0], (std::vector<int>{16, 21, 22, 18, 23}));
  std::vector<int> expected = {4, 1, 1, 5, 5, 1, 3, 3, 4, 2, 3, 4, 1, 3, 1, 3, 0, 5, 0, 3, 5, 0, 0, 0, 2};
  for (const int cell : refilled[0]) {
    EXPECT_GE(model->GetNumber(cell), 1);
    EXPECT_LE(model->GetNumber(cell), 5);
    expected[static_cast<size_t>(cell)] = model->GetNumber(cell);
  }
  EXPECT_EQ(StoredBoard(), Text(expected));
  EXPECT_EQ(StoredQueue(), "1,1,1,1,2");
}

TEST_F(MergeSteps, TwoCellGroupOnlySaves) {
  Lay(kQuietBoard);
  model->AddNumber(0, model->GetBlood());  // 1 -> 2 beside the 2 of cell 1
  model->Delete(0);

  EXPECT_TRUE(deletes.empty());
  EXPECT_TRUE(drops.empty());
  EXPECT_FALSE(model->IsPlaying());
  EXPECT_EQ(model->Score(), 0);
  std::vector<int> expected = Cells(kQuietBoard);
  expected[0] = 2;
  EXPECT_EQ(StoredBoard(), Text(expected));
  EXPECT_EQ(StoredQueue(), "1,1,1,1,0");
  EXPECT_EQ(StoredScores(), "0,0,0");
  EXPECT_EQ(heartsRolled, 0);
}

struct EmptyingCase {
  const char* name;
  int cell;
  int added;
  std::vector<sDropData> moves;
};

class EmptyingPlacement : public MergeWorld, public ::testing::WithParamInterface<EmptyingCase> {};

// A placement that takes a cell to 0 or below empties it: no merge, the column falls at once.
TEST_P(EmptyingPlacement, FallsWithoutMerging) {
  const EmptyingCase& c = GetParam();
  Lay(kQuietBoard, {c.added, 0, 0, 0, 0});
  model->AddNumber(c.cell, model->GetBlood());
  EXPECT_EQ(model->GetNumber(c.cell), 0);
  model->Delete(c.cell);

  EXPECT_TRUE(deletes.empty());
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0], c.moves);
  ASSERT_EQ(refilled[0], std::vector<int>{20});
  std::vector<int> expected = Cells(kQuietBoard);
  for (int row = M001::GetRow(c.cell); row < 4; ++row)
    expected[static_cast<size_t>(row * 5)] = expected[static_cast<size_t>(row * 5 + 5)];
  expected[20] = model->GetNumber(20);
  EXPECT_EQ(StoredBoard(), Text(expected));
  EXPECT_EQ(StoredQueue(), "0,0,0,0,0");
}

INSTANTIATE_TEST_SUITE_P(
    M001, EmptyingPlacement,
    ::testing::Values(EmptyingCase{"ExactlyZero", 0, -1, {{5, 0}, {10, 5}, {15, 10}, {20, 15}}},
                      EmptyingCase{"BelowZeroClamped", 5, -7, {{10, 5}, {15, 10}, {20, 15}}}),
    [](const ::testing::TestParamInfo<EmptyingCase>& info) { return info.param.name; });

// Row 0: a group of 5s at 0, 1, 2; rows 2 and 3: a group of 6s at 13, 14, 19.
constexpr M001::Board kTwoGroups = {{
    {5, 5, 5, 2, 1},
    {3, 4, 3, 4, 3},
    {1, 2, 1, 6, 6},
    {3, 4, 3, 4, 6},
    {1, 2, 1, 2, 1},
}};

TEST_F(MergeSteps, ChainTargetIsTheFirstCellScannedFromTheTop) {
  Lay(kTwoGroups);
  model->AutoDelete();
  ASSERT_EQ(deletes.size(), 1u);
  EXPECT_EQ(deletes[0], (std::vector<int>{19, 14, 13}));
  EXPECT_EQ(targets, std::vector<int>{19});
  EXPECT_EQ(model->Score(), 120);
  EXPECT_EQ(maxNumbers, std::vector<int>{7});
  EXPECT_EQ(StoredBoard(), "5,5,5,2,1,3,4,3,4,3,1,2,1,0,0,3,4,3,4,7,1,2,1,2,1");
  EXPECT_EQ(StoredScores(), "120,0,0");

  // The next step takes the bottom group, targeting its rightmost cell; a 6 is no new
  // highest number after the 7.
  model->AutoDelete();
  ASSERT_EQ(deletes.size(), 2u);
  EXPECT_EQ(deletes[1], (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(targets[1], 2);
  EXPECT_EQ(model->Score(), 220);
  EXPECT_EQ(maxNumbers, std::vector<int>{7});
  EXPECT_EQ(StoredBoard(), "0,0,6,2,1,3,4,3,4,3,1,2,1,0,0,3,4,3,4,7,1,2,1,2,1");
  EXPECT_EQ(StoredScores(), "220,0,0");
}

TEST_F(MergeSteps, ChainWithoutGroupSpendsThePendingHeart) {
  M001::Board board = kQuietBoard;
  for (auto& row : board)
    for (int& cell : row)
      if (cell == 1) cell = 5;
  board[3][2] = 1;  // cell 17, the only smallest number
  Lay(board);
  model->SetHeartIndex(4);
  model->AutoDelete();

  EXPECT_TRUE(deletes.empty());
  EXPECT_EQ(heartsUsed, std::vector<int>{17});
  EXPECT_EQ(model->GetNumber(17), 2);
  EXPECT_EQ(model->HeartIndex(), 4);
  // The +1 is saved at once: a game killed now keeps it.
  EXPECT_EQ(StoredBoard(), Text(Cells()));

  // Without a pending heart a quiet chain step does nothing.
  model->SetHeartIndex(-1);
  model->AutoDelete();
  EXPECT_EQ(heartsUsed.size(), 1u);
}

TEST_F(MergeSteps, HeartIsRolledOnTheTargetOnlyWhenNonePending) {
  Lay(kTwoGroups);
  model->SetHeartIndex(3);
  for (int i = 0; i < 200; ++i) {
    model->map = kTwoGroups;
    model->AutoDelete();
  }
  EXPECT_EQ(heartsRolled, 0);
  EXPECT_EQ(model->HeartIndex(), 3);

  int rolls = 0;
  for (int i = 0; i < 600; ++i) {
    model->SetHeartIndex(-1);
    model->map = kTwoGroups;
    model->AutoDelete();
    if (model->HeartIndex() != -1) {
      ++rolls;
      EXPECT_EQ(model->HeartIndex(), 19);
    }
  }
  EXPECT_EQ(heartsRolled, rolls);
  // 3 chances in 99: about 18 of 600.
  EXPECT_GT(rolls, 3);
  EXPECT_LT(rolls, 45);
}

TEST_F(MergeSteps, MaxNumberOfAnEmptyBoardIsOne) {
  model->map = M001::Board{};
  EXPECT_EQ(model->GetMapMaxNumber(), 1);
  model->setNumber(3, 2, 9);
  EXPECT_EQ(model->GetMapMaxNumber(), 9);
}

}  // namespace
}  // namespace trio::testing
