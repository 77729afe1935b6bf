// Stored values of the number-merge game are taken only within what its rules can produce; an
// impossible one counts as unreadable, is reported once under its key, and play stays within
// the same bounds so that what it saves always reads back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "merge_world.h"

namespace trio::testing {
namespace {

constexpr const char* kBoard = "1,2,1,2,1,3,4,3,4,3,1,2,1,2,1,3,4,3,4,3,1,2,1,2,1";

// Splits kBoard at its commas, swaps one entry and joins the cells again. The index has to be 0 to
// 24; BoardWith(12, "999") replaces the 1 in the middle of the board.
std::string BoardWith(int cell, const std::string& value) {
  std::vector<std::string> cells;
  std::string text = kBoard;
  size_t start = 0;
  for (size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
    cells.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  // The last cell has no comma after it, so the loop leaves it over.
  cells.push_back(text.substr(start));
  cells[static_cast<size_t>(cell)] = value;
  std::string out;
  for (size_t i = 0; i < cells.size(); ++i) out += (i ? "," : "") + cells[i];
  return out;
}

class MergeStored : public MergeWorld {
 protected:
  MergeStored() {
    // The game's own number table: -2, -1 and 1 to 5.
    Configs::TLifes.Clear();
    // Ids run from 1 to 7 in the order of the list, so -2 gets 1 and 5 gets 7. Zero has no row: in
    // a queue it marks an empty slot.
    int id = 1;
    for (const int number : {-2, -1, 1, 2, 3, 4, 5}) {
      Configs::TLifes.Put(std::to_string(id), TLife{id, number, 10});
      ++id;
    }
    FinishGuide();
  }
  void Save(const std::string& board, const std::string& queue, const std::string& scores,
            const std::string& record) {
    SaveGame1(board, queue, 0);
    // SaveGame1 writes a score of its own, so this has to come after it to stand.
    store().SetString(StoredKeys::OldScore.name(), scores);
    store().SetString(StoredKeys::RecordScore.name(), record);
  }
};

struct ImpossibleCase {
  const char* name;
  // Owned by the case, since BoardWith returns a temporary string that a plain pointer would
  // outlive.
  std::string board;
  const char* queue;
  const char* scores;
  const char* record;
  const char* key;  // the key reported
  bool newGame;     // else the game resumes with that value at its default
};

class ImpossibleValue : public MergeStored, public ::testing::WithParamInterface<ImpossibleCase> {};

TEST_P(ImpossibleValue, CountsAsUnreadableAndIsReportedOnce) {
  const ImpossibleCase& c = GetParam();
  // Gives the check of Lv below a known value: refusing a stored value must leave the level alone.
  GM::GetInstance().SetLv(3);
  Save(c.board, c.queue, c.scores, c.record);
  model->Start();

  EXPECT_EQ(LogLinesWith(std::string(c.key) + ": stored value"), 1u);
  EXPECT_EQ(LogLinesWith("cannot be used"), 1u);
  EXPECT_EQ(model->Score(), 0);
  EXPECT_EQ(GM::GetInstance().Lv(), 3);
  for (int i = 0; i < M001::kCellCount; ++i) {
    EXPECT_GE(model->GetNumber(i), 1);
    EXPECT_LE(model->GetNumber(i), 5);
  }
  // An unusable board or queue costs the whole game, while an unusable score or record is replaced
  // alone and the saved board and queue stay.
  if (c.newGame) {
    EXPECT_EQ(StoredQueue(), "1,1,1,1,1");
  } else {
    EXPECT_EQ(StoredBoard(), kBoard);
    EXPECT_EQ(StoredQueue(), c.queue);
  }
  EXPECT_EQ(StoredBoard(), model->MapText());
  EXPECT_EQ(StoredScores(), "0,0,0");
  // A range, because the stored record is a usable 900 in some cases and the refused -50 in
  // another.
  EXPECT_LE(model->MaxScore(), 900);
  EXPECT_GE(model->MaxScore(), 0);
}

// Each case spoils one value and keeps the rest usable, so a single report is due. Several sit
// just past a limit: 1000 where 999 is the highest cell, 6 and -3 around a table of -2 to 5. Zeros
// may only fill the tail of a queue, so "1,0,2,0,0" is refused.
INSTANTIATE_TEST_SUITE_P(
    M001, ImpossibleValue,
    ::testing::Values(
        ImpossibleCase{"CellsOfTheLargestInteger",
                       "2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,"
                       "2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,"
                       "2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,"
                       "2147483647,2147483647,2147483647,2147483647",
                       "1,1,0,0,0", "40,0,0", "900,0,0", "LocalData_OldGame", true},
        ImpossibleCase{"CellAboveTheHighestNumber", BoardWith(12, "1000"), "1,1,0,0,0", "40,0,0", "900,0,0",
                       "LocalData_OldGame", true},
        ImpossibleCase{"QueueNumberTheTableNeverDraws", kBoard, "6,1,0,0,0", "40,0,0", "900,0,0",
                       "LocalData_OldLife", true},
        ImpossibleCase{"QueueNumberBelowTheTable", kBoard, "-3,1,0,0,0", "40,0,0", "900,0,0",
                       "LocalData_OldLife", true},
        ImpossibleCase{"QueueWithAGap", kBoard, "1,0,2,0,0", "40,0,0", "900,0,0", "LocalData_OldLife", true},
        ImpossibleCase{"QueueOfFourSlots", kBoard, "1,1,1,1", "40,0,0", "900,0,0", "LocalData_OldLife", true},
        ImpossibleCase{"QueueOfSixSlots", kBoard, "1,1,1,1,1,1", "40,0,0", "900,0,0", "LocalData_OldLife",
                       true},
        ImpossibleCase{"NegativeScore", kBoard, "1,1,0,0,0", "-10,0,0", "900,0,0", "LocalData_OldScore",
                       false},
        ImpossibleCase{"ScoreAboveTheLastTen", kBoard, "1,1,0,0,0", "2147483647,0,0", "900,0,0",
                       "LocalData_OldScore", false},
        ImpossibleCase{"NegativeBestScore", kBoard, "1,1,0,0,0", "0,0,0", "-50,0,0", "LocalData_Record_Score",
                       false}),
    [](const ::testing::TestParamInfo<ImpossibleCase>& info) { return info.param.name; });

TEST_F(MergeStored, ValuesAtTheEdgesOfTheRulesAreKept) {
  struct Case {
    std::string board;
    const char* queue;
    const char* scores;
  };
  // The first case holds the highest cell, both ends of the number table and the highest score;
  // the second has an empty queue and the third a full one.
  for (const Case& c : {Case{BoardWith(12, "999"), "5,-2,0,0,0", "2147483640,0,0"},
                        Case{kBoard, "0,0,0,0,0", "0,0,0"}, Case{kBoard, "-1,4,3,2,1", "10,0,0"}}) {
    SCOPED_TRACE(c.board + " " + c.queue);
    Save(c.board, c.queue, c.scores, "2147483640,0,0");
    model->Start();
    EXPECT_EQ(StoredBoard(), c.board);
    EXPECT_EQ(StoredQueue(), c.queue);
    EXPECT_EQ(StoredScores(), c.scores);
    EXPECT_EQ(model->MaxScore(), 2147483640);
  }
  EXPECT_EQ(LogLinesWith("cannot be used"), 0u);
}

TEST_F(MergeStored, AGuideFlagOtherThanZeroOrOneReadsAsNotDone) {
  // Overwrites the 1 written by the constructor.
  WriteInt(store(), StoredKeys::GuideGame0102, 7);
  model->Start();
  EXPECT_EQ(StoredBoard(), "4,1,1,5,5,1,3,2,4,2,3,2,1,2,1,3,2,1,2,3,5,4,5,3,2");
  model->StartNewGame();
  // StartNewGame consults the flag again, yet the report is not repeated.
  EXPECT_EQ(LogLinesWith("LocalData_guide_game0102: stored value \"7\" cannot be used"), 1u);
}

// Play keeps to the same bounds, so every saved game reads back.
TEST_F(MergeStored, PlayStopsAtTheHighestNumberAndTheLastTen) {
  M001::Board board = kQuietBoard;
  board[0][0] = 998;
  Lay(board, {5, 0, 0, 0, 0});
  // 998 + 5 would be 1003, so the cell stops at 999.
  model->AddNumber(0, model->GetBlood());
  EXPECT_EQ(model->GetNumber(0), 999);

  // Three 999s merge into a 999, and the score stops at the last ten below 2^31.
  board = kQuietBoard;
  board[0][0] = board[0][1] = board[0][2] = 999;
  Lay(board);
  // Set after Lay, whose Start loads the stored score. It is 640 below the limit, and the merge is
  // worth at least that much.
  model->SetScore(2147483000);
  model->AutoDelete();
  EXPECT_EQ(model->GetNumber(2), 999);
  EXPECT_EQ(model->Score(), 2147483640);
  EXPECT_EQ(StoredScores(), "2147483640,0,0");
  EXPECT_EQ(Stored(StoredKeys::RecordScore.name()), "2147483640,0,0");

  // A second model reads what the first one saved, which shows that values at the limits are
  // accepted again.
  auto resumed = std::make_unique<M001>();
  resumed->Start();
  EXPECT_EQ(resumed->Score(), 2147483640);
  EXPECT_EQ(resumed->MaxScore(), 2147483640);
  EXPECT_EQ(LogLinesWith("cannot be used"), 0u);
}

}  // namespace
}  // namespace trio::testing
