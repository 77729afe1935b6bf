// The props that clear cells, and the board's highest number.
#include <gtest/gtest.h>

#include "tests/games/drop/drop_world.h"

namespace trio {
namespace {

using testing::Rows;

// Runs the started drop game on a fixed board with no falling or merging involved. Each case calls
// Use with a cell and a prop number, then compares the returned cell list, the board, its stored
// text and the score with values built from the case alone. SetBoard runs again before each case,
// so no case sees cells another one cleared.
class M002PropsTest : public testing::DropWorld {
 protected:
  M002PropsTest() {
    FinishStoredGuide();
    m().Start();
    SetBoard(kBoard);
  }
  static constexpr Rows kBoard{{
      {2, 4, 8, 2, 4},  // row 6
      {4, 8, 2, 4, 8},  // row 5
      {2, 2, 4, 0, 2},  // row 4
      {8, 0, 4, 0, 0},  // row 3
      {2, 0, 0, 0, 0},  // row 2
      {0, 0, 0, 0, 0},  // row 1
      {0, 0, 0, 0, 0},  // row 0
  }};
};

struct PropCase {
  const char* name;
  int idx;
  int id;
  std::vector<int> want;
};

TEST_F(M002PropsTest, APropEmptiesItsCellsInTheirOrderAndSaves) {
  const PropCase cases[] = {
      {"one cell", 21, 1, {21}},
      {"three rows from row 2", 12, 2, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}},
      {"rows 5 and 6 from row 5", 27, 2, {25, 26, 27, 28, 29, 30, 31, 32, 33, 34}},
      {"only row 6", 30, 2, {30, 31, 32, 33, 34}},
      {"every 2, column by column", 30, 3, {10, 20, 30, 21, 27, 33, 24}},
      {"the value of an empty cell", 0, 3, {}},
      {"an unknown prop", 21, 4, {}},
      {"no prop", 21, 0, {}},
      {"outside the board", 35, 1, {}},
  };
  for (const PropCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetBoard(kBoard);
    Rows want = kBoard;
    // Rows lists the top row first while cell indexes count from the bottom: cell 21 is row 4,
    // column 1, so it is want[2][1].
    for (int i : c.want)
      want[static_cast<size_t>(6 - M002::GetRow(i))][static_cast<size_t>(M002::GetCol(i))] = 0;
    // Blanked so that the text compared below must come from this Use, even in the cases that
    // clear nothing.
    store().SetString("LocalData_OldGame", "");

    EXPECT_EQ(m().Use(c.idx, c.id), c.want);

    EXPECT_EQ(Board(), want);
    EXPECT_EQ(Stored("LocalData_OldGame"), BoardText(want));
    EXPECT_EQ(m().m_score, 0);
    EXPECT_TRUE(deletes_.empty() && drops_.empty());
  }
}

TEST_F(M002PropsTest, TheHighestNumberIsAtLeast1) {
  EXPECT_EQ(m().GetMapMaxNumber(), 8);
  SetBoard({});
  EXPECT_EQ(m().GetMapMaxNumber(), 1);
}

}  // namespace
}  // namespace trio
