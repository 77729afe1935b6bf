// The number queue, the weighted draw, the props and their costs.
#include <gtest/gtest.h>

#include "merge_world.h"

namespace trio::testing {
namespace {

using MergeQueue = MergeWorld;

// Zero marks an empty slot, while a negative number is a real one: with -1 at the front the game
// is not over, and the next take returns it. Taking from the emptied queue gives 0 again and
// leaves the slots at zero.
TEST_F(MergeQueue, GetBloodShiftsAndAnEmptyQueueGivesZero) {
  Lay(kQuietBoard, {3, -1, 0, 0, 0});
  EXPECT_EQ(model->GetBlood(), 3);
  EXPECT_EQ(model->BloodList(), (M001::Queue{-1, 0, 0, 0, 0}));
  EXPECT_FALSE(model->IsGameOver());
  EXPECT_EQ(model->GetBlood(), -1);
  EXPECT_TRUE(model->IsGameOver());
  EXPECT_EQ(model->GetBlood(), 0);
  EXPECT_EQ(model->BloodList(), (M001::Queue{0, 0, 0, 0, 0}));
}

// Each slot in turn holds the only number, so a check that looked just at the front slot would
// fail here.
TEST_F(MergeQueue, GameIsOverOnlyWhenEverySlotIsEmpty) {
  for (int slot = 0; slot < M001::kSlotCount; ++slot) {
    M001::Queue queue{};
    queue[static_cast<size_t>(slot)] = 4;
    model->bloodList = queue;
    EXPECT_FALSE(model->IsGameOver()) << "slot " << slot;
  }
  model->InitBlood();
  EXPECT_TRUE(model->IsGameOver());
}

// The return value is the slot filled: the gap at slot 1 is used and the 5 behind it stays in
// place. A full queue gives -1 and overwrites nothing.
TEST_F(MergeQueue, AddLifeFillsTheFirstEmptySlot) {
  Lay(kQuietBoard, {3, 0, 5, 0, 0});
  EXPECT_EQ(model->AddLife(), 1);
  EXPECT_EQ(model->BloodList(), (M001::Queue{3, 2, 5, 0, 0}));
  model->bloodList = {1, 1, 1, 1, 1};
  EXPECT_EQ(model->AddLife(), -1);
  EXPECT_EQ(model->BloodList(), (M001::Queue{1, 1, 1, 1, 1}));
}

// Each row holds an id, a number and a weight. The 0 has half of the weight but must not be drawn,
// since it would leave a slot empty, so -3 is the only possible result for all five slots.
TEST_F(MergeQueue, ContinueDrawsFiveNonZeroNumbersAndSaves) {
  Configs::TLifes.Clear();
  Configs::TLifes.Put("1", TLife{1, 0, 50});
  Configs::TLifes.Put("2", TLife{2, -3, 50});
  Lay(kQuietBoard, {0, 0, 0, 0, 0});
  model->FillLife(false);
  EXPECT_EQ(StoredQueue(), "-3,-3,-3,-3,-3");
  EXPECT_EQ(StoredBoard(), Text(Cells(kQuietBoard)));
}

// The weights 1 and 3 add up to 4, so a 4 is expected in 3/4 = 0.75 of the draws. With 4000 draws
// the standard deviation is about 0.007, which leaves the 0.04 tolerance wide enough for chance.
TEST_F(MergeQueue, DrawFollowsTheWeights) {
  Configs::TLifes.Clear();
  Configs::TLifes.Put("1", TLife{1, 1, 1});
  Configs::TLifes.Put("2", TLife{2, 4, 3});
  int fours = 0;
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) {
    const int n = model->RandomNonZeroBlood();
    ASSERT_TRUE(n == 1 || n == 4) << n;
    fours += n == 4;
  }
  EXPECT_NEAR(static_cast<double>(fours) / kDraws, 0.75, 0.04);
}

TEST_F(MergeQueue, TableWithoutADrawableNumberGivesOne) {
  struct Case {
    const char* name;
    std::vector<TLife> rows;
  };
  const std::vector<Case> cases = {
      {"empty", {}},
      {"only zero numbers", {TLife{1, 0, 10}}},
      {"no weight", {TLife{1, 3, 0}, TLife{2, 4, -5}}},
  };
  for (const Case& c : cases) {
    Configs::TLifes.Clear();
    for (const TLife& row : c.rows) Configs::TLifes.Put(std::to_string(row.ID), row);
    EXPECT_EQ(model->RandomNonZeroBlood(), 1) << c.name;
  }
}

// The sixth stored number, 8, is dropped. The shorter text loaded next must also clear the 7, 2
// and 9 left in the later slots.
TEST_F(MergeQueue, StoredQueueKeepsSignsAndAtMostFiveSlots) {
  SaveGame1("1,2,1,2,1,3,4,3,4,3,1,2,1,2,1,3,4,3,4,3,1,2,1,2,1", "3,-1,7,2,9,8", 0);
  EXPECT_TRUE(model->LoadLocalLife());
  EXPECT_EQ(model->BloodList(), (M001::Queue{3, -1, 7, 2, 9}));
  store().SetString(StoredKeys::OldLife.name(), "4,-2");
  EXPECT_TRUE(model->LoadLocalLife());
  EXPECT_EQ(model->BloodList(), (M001::Queue{4, -2, 0, 0, 0}));
  EXPECT_EQ(model->LifeText(), "4,-2,0,0,0");
}

// The emptied cells are compared in order, so the list fixes the sequence Use returns as well as
// the set.
struct PropCase {
  const char* name;
  int id;
  int idx;
  std::vector<int> emptied;
  int diamondsLeft;  // of 500
};

class PropUse : public MergeWorld, public ::testing::WithParamInterface<PropCase> {};

TEST_P(PropUse, EmptiesItsCellsChargesAndSaves) {
  const PropCase& c = GetParam();
  Lay(kQuietBoard);
  GM::GetInstance().AddDiamond(500, false);
  model->SetCurPropId(c.id);
  EXPECT_EQ(model->Use(c.idx), c.emptied);

  EXPECT_EQ(GM::GetInstance().Diamond(), c.diamondsLeft);
  EXPECT_EQ(ReadInt(store(), StoredKeys::Diamond), c.diamondsLeft);
  EXPECT_EQ(AchiveData::GetInstance().Get(4).value, 1);
  std::vector<int> expected = Cells(kQuietBoard);
  for (const int cell : c.emptied) expected[static_cast<size_t>(cell)] = 0;
  EXPECT_EQ(StoredBoard(), Text(expected));
  EXPECT_EQ(StoredQueue(), "1,1,1,1,1");
  // The screen lets the board fall afterwards.
  EXPECT_TRUE(drops.empty());
}

// The hammer lists the row of its cell, then the rest of the column, so the chosen cell appears
// once: 12 gives 10 to 14, then 2, 7, 17, 22. From 500 diamonds the costs are 0, 200 and 300.
INSTANTIATE_TEST_SUITE_P(
    M001, PropUse,
    ::testing::Values(PropCase{"Bomb", 1, 12, {12}, 500},
                      PropCase{"Hammer", 2, 12, {10, 11, 12, 13, 14, 2, 7, 17, 22}, 300},
                      PropCase{"HammerInACorner", 2, 24, {20, 21, 22, 23, 24, 4, 9, 14, 19}, 300},
                      PropCase{"Star", 3, 12, {0, 10, 20, 2, 12, 22, 4, 14, 24}, 200}),
    [](const ::testing::TestParamInfo<PropCase>& info) { return info.param.name; });

// A balance of 299 is one short of the star's 300, and index 25 is one past the last cell, 24. The
// bomb is free, so only its index can stop that case.
TEST_F(MergeQueue, PropThatCannotBeAppliedChangesNothing) {
  Lay(kQuietBoard);
  GM::GetInstance().AddDiamond(299, false);
  const std::string board = StoredBoard();
  struct Case {
    const char* name;
    int id;
    int idx;
  };
  for (const Case& c : {Case{"star too dear", 3, 12}, Case{"none armed", 0, 12}, Case{"unknown prop", 4, 12},
                        Case{"off the board", 1, 25}}) {
    model->SetCurPropId(c.id);
    EXPECT_TRUE(model->Use(c.idx).empty()) << c.name;
    EXPECT_EQ(GM::GetInstance().Diamond(), 299) << c.name;
    EXPECT_EQ(StoredBoard(), board) << c.name;
  }
  EXPECT_EQ(AchiveData::GetInstance().Get(4).value, 0);
}

}  // namespace
}  // namespace trio::testing
