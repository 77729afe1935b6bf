// Starting, resuming and dealing games of the number-merge model.
#include <gtest/gtest.h>

#include "merge_world.h"

namespace trio::testing {
namespace {

// The fixed board dealt while the guide is pending: 25 cells in index order, five to a row.
constexpr const char* kTutorialText = "4,1,1,5,5,1,3,2,4,2,3,2,1,2,1,3,2,1,2,3,5,4,5,3,2";
// A board at rest: no three equal numbers touch.
constexpr const char* kSavedBoard = "5,4,3,2,1,1,2,1,4,5,5,4,3,2,1,1,2,1,4,5,5,4,3,2,6";

class MergeStart : public MergeWorld {
 protected:
  // Rows of the number table that draw 3 and -1, beside the 2 of the world's table.
  static void DrawAlsoThreeAndMinusOne() {
    // A saved queue with numbers this table never draws is refused, so a test that stores
    // "3,-1,0,0,0" needs both rows in place before it loads the game.
    Configs::TLifes.Put("2", TLife{2, 3, 1});
    Configs::TLifes.Put("3", TLife{3, -1, 1});
  }
};

bool HasGroup(const M001& model) {
  for (int i = 0; i < M001::kCellCount; ++i)
    if (model.GetDeletList(i).size() >= 3) return true;
  return false;
}

TEST_F(MergeStart, DealtBoardsHoldNoGroupAndAreSaved) {
  FinishGuide();
  model->Start();
  for (int game = 0; game < 40; ++game) {
    // A non-zero score beforehand makes the stored "0,0,0" below prove that the new game reset it.
    model->SetScore(70);
    model->StartNewGame();
    // The first pass expects 1, so Start itself must not raise a refresh here.
    EXPECT_EQ(refreshes, game + 1);
    EXPECT_FALSE(HasGroup(*model));
    for (int i = 0; i < M001::kCellCount; ++i) {
      EXPECT_GE(model->GetNumber(i), 1);
      EXPECT_LE(model->GetNumber(i), 5);
    }
    EXPECT_EQ(StoredBoard(), model->MapText());
    EXPECT_EQ(StoredQueue(), "1,1,1,1,1");
    EXPECT_EQ(StoredScores(), "0,0,0");
    EXPECT_EQ(model->HeartIndex(), -1);
  }
  EXPECT_EQ(ReadInt(store(), StoredKeys::GameId), 1);
}

TEST_F(MergeStart, TutorialBoardWhileTheGuideIsPending) {
  // The fresh store has no finished guide, which is what selects the fixed board; the same call
  // deals at random once the flag is written.
  model->StartNewGame();
  EXPECT_EQ(StoredBoard(), kTutorialText);
  EXPECT_EQ(StoredQueue(), "1,1,1,1,1");
  FinishGuide();
  model->StartNewGame();
  EXPECT_NE(StoredBoard(), kTutorialText);
}

TEST_F(MergeStart, ResumesTheSavedGameByteForByte) {
  FinishGuide();
  DrawAlsoThreeAndMinusOne();
  // The store has to be filled before Start, which reads it. The record of 900 differs from the
  // score of 250, so the two cannot be mistaken for each other.
  SaveGame1(kSavedBoard, "3,-1,0,0,0", 250);
  store().SetString(StoredKeys::RecordScore.name(), "900,0,0");
  model->Start();

  EXPECT_EQ(model->Score(), 250);
  EXPECT_EQ(model->MaxScore(), 900);
  // Dealt boards hold 1 to 5, so a 6 in the last cell can only have come from the saved text.
  EXPECT_EQ(model->GetNumber(24), 6);
  EXPECT_EQ(model->BloodList(), (M001::Queue{3, -1, 0, 0, 0}));
  EXPECT_EQ(StoredBoard(), kSavedBoard);
  EXPECT_EQ(StoredQueue(), "3,-1,0,0,0");
  EXPECT_EQ(StoredScores(), "250,0,0");
  EXPECT_EQ(refreshes, 0);
}

struct UnreadableCase {
  // Becomes part of the test's name, so it has to be unique in the suite and free of spaces and
  // punctuation.
  const char* name;
  const char* board;
  const char* queue;
  const char* key;  // the key reported
};

class UnreadableSave : public MergeWorld, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableSave, StartsANewGameAndLogsIt) {
  const UnreadableCase& c = GetParam();
  // The score of 500 is discarded too: one unreadable half costs the whole save.
  SaveGame1(c.board, c.queue, 500);
  model->Start();
  EXPECT_EQ(StoredBoard(), kTutorialText);
  EXPECT_EQ(StoredQueue(), "1,1,1,1,1");
  EXPECT_EQ(StoredScores(), "0,0,0");
  EXPECT_EQ(model->Score(), 0);
  EXPECT_EQ(ReadInt(store(), StoredKeys::GameId), 1);
  // A line is expected only where the reported key meets its own value. For TextQueue that is
  // LocalData_OldLife with "1,a,1,1,1", giving 1 here and 0 in the check on the board.
  EXPECT_EQ(LogLinesWith(std::string(c.key) + ": stored value \"" + c.queue + "\" cannot be used; a new game"),
            std::string(c.key) == "LocalData_OldLife" ? 1u : 0u);
  EXPECT_EQ(LogLinesWith(std::string(c.key) + ": stored value \"" + c.board + "\" cannot be used; a new game"),
            std::string(c.key) == "LocalData_OldGame" ? 1u : 0u);
  EXPECT_EQ(LogLinesWith("cannot be used"), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    M001, UnreadableSave,
    ::testing::Values(UnreadableCase{"ShortBoard", "1,2,3", "1,1,1,1,1", "LocalData_OldGame"},
                      UnreadableCase{"LongBoard", "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1",
                                     "1,1,1,1,1", "LocalData_OldGame"},
                      UnreadableCase{"NegativeCell", "5,4,3,2,1,1,2,3,4,5,5,4,-3,2,1,1,2,3,4,5,5,4,3,2,6",
                                     "1,1,1,1,1", "LocalData_OldGame"},
                      UnreadableCase{"TextCell", "5,4,3,2,1,1,2,3,4,5,5,4,x,2,1,1,2,3,4,5,5,4,3,2,6",
                                     "1,1,1,1,1", "LocalData_OldGame"},
                      UnreadableCase{"TextQueue", kSavedBoard, "1,a,1,1,1", "LocalData_OldLife"},
                      UnreadableCase{"EmptyQueue", kSavedBoard, "", "LocalData_OldLife"}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return info.param.name; });

TEST_F(MergeStart, AnotherGamesSaveIsNotResumed) {
  SaveGame1("2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2", "2,2,2,2,2", 0);
  // Has to follow SaveGame1, which writes game id 1.
  WriteInt(store(), StoredKeys::GameId, 2);
  model->Start();
  EXPECT_EQ(StoredBoard(), kTutorialText);
  EXPECT_EQ(ReadInt(store(), StoredKeys::GameId), 1);
  // Values of another game are passed over without being reported as unreadable.
  EXPECT_EQ(LogLinesWith("cannot be used"), 0u);
}

TEST_F(MergeStart, BoardAndQueueHalvesFallBackOnTheirOwn) {
  DrawAlsoThreeAndMinusOne();
  SaveGame1("1,2,3", "3,-1,0,0,0", 0);
  // Called directly, each loader replaces just its own value; through Start, either failure would
  // begin a new game.
  model->LoadMapData();
  model->LoadBlood();
  EXPECT_EQ(model->MapText(), kTutorialText);
  EXPECT_EQ(model->LifeText(), "3,-1,0,0,0");
  EXPECT_EQ(LogLinesWith("LocalData_OldGame: stored value \"1,2,3\" cannot be used; a new board is dealt"),
            1u);

  SaveGame1(kSavedBoard, "x", 0);
  model->LoadMapData();
  model->LoadBlood();
  EXPECT_EQ(model->MapText(), kSavedBoard);
  EXPECT_EQ(StoredQueue(), "1,1,1,1,1");
  EXPECT_EQ(LogLinesWith("LocalData_OldLife: stored value \"x\" cannot be used; a new queue is dealt"), 1u);
}

}  // namespace
}  // namespace trio::testing
