// A game killed part-way through a move resumes where that move would have come to rest: the
// fall, the chain with its scores and records, the heart, and all of it saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "merge_world.h"

namespace trio::testing {
namespace {

using MergeResume = MergeWorld;

bool HasGroup(const M001& model) {
  for (int i = 0; i < M001::kCellCount; ++i)
    if (model.GetNumber(i) > 0 && model.GetDeletList(i).size() >= 3) return true;
  return false;
}

int Queued(const M001& model) {
  int count = 0;
  for (const int v : model.BloodList()) count += v != 0;
  return count;
}

struct InterruptedCase {
  const char* name;
  const char* board;
  const char* queue;
  int queued;  // numbers in that queue
  int score;
};

class InterruptedMove : public MergeWorld, public ::testing::WithParamInterface<InterruptedCase> {};

// Each absorbed cell of number n scores n * 10 and gives n experience, and every merge draws
// one number into the queue: the resumed game must show all of that, and hold it in the store.
TEST_P(InterruptedMove, ResumeRunsTheChainToRestAndSavesIt) {
  const InterruptedCase& c = GetParam();
  FinishGuide();
  SaveGame1(c.board, c.queue, c.score);
  model->Start();

  for (int i = 0; i < M001::kCellCount; ++i) EXPECT_GE(model->GetNumber(i), 1) << i;
  EXPECT_FALSE(HasGroup(*model)) << model->MapText();
  const int absorbed = AchiveData::GetInstance().Get(2).value;
  EXPECT_GE(absorbed, 2);
  EXPECT_EQ(TaskData::GetInstance().Get(kTaskMerged).value, absorbed);
  EXPECT_GT(model->Score(), c.score);
  EXPECT_EQ(GM::GetInstance().Exp(), (model->Score() - c.score) / 10);
  EXPECT_GE(Queued(*model), std::min(5, c.queued + 1));
  EXPECT_FALSE(model->IsPlaying());
  EXPECT_EQ(model->HeartIndex(), -1);
  EXPECT_EQ(StoredBoard(), model->MapText());
  EXPECT_EQ(StoredQueue(), model->LifeText());
  EXPECT_EQ(StoredScores(), std::to_string(model->Score()) + ",0,0");
  EXPECT_EQ(Stored(StoredKeys::RecordScore.name()), std::to_string(model->MaxScore()) + ",0,0");
  // Nothing is raised: the screen is built from the finished board.
  EXPECT_TRUE(deletes.empty());
  EXPECT_TRUE(drops.empty());
}

INSTANTIATE_TEST_SUITE_P(
    M001, InterruptedMove,
    ::testing::Values(
        // Saved by the merge step: cells 7 and 12 of column 2 (3, 0, 0, 3, 3) were absorbed;
        // the two 3s above fall onto the 3 below and merge in turn.
        InterruptedCase{"SavedByTheMerge", "5,4,3,2,1,1,2,0,4,5,5,4,0,2,1,1,2,3,4,5,5,4,3,2,6", "1,1,1,0,0",
                        3, 40},
        // Saved by the fall step: column 2 holds five 3s before the chain step ran.
        InterruptedCase{"SavedByTheFall", "5,4,3,2,1,1,2,3,4,5,5,4,3,2,1,1,2,3,4,5,5,4,3,2,6", "2,0,0,0,0", 1,
                        70},
        // Saved by a prop: the bomb emptied cell 5; the two 3s above fall onto the 3 of cell 0.
        InterruptedCase{"SavedByTheBomb", "3,2,1,2,1,0,4,3,4,3,3,2,1,2,1,3,4,3,4,3,1,2,1,2,1", "2,2,2,2,2", 5,
                        0}),
    [](const ::testing::TestParamInfo<InterruptedCase>& info) { return info.param.name; });

// The merge step saves the number the merge adds to the queue with the merge itself, so a game
// killed before the merge animation ends does not come back with an empty queue.
TEST_F(MergeResume, TheMergeStepSavesTheNumberItAddsToTheQueue) {
  // Cell 0 (1) and its neighbours: the 2s of cells 1 and 5 merge with it once it holds 2.
  M001::Board board = kQuietBoard;
  board[1][0] = 2;
  Lay(board, {1, 0, 0, 0, 0});
  model->AddNumber(0, model->GetBlood());
  model->Delete(0);
  ASSERT_EQ(deletes.size(), 1u);
  EXPECT_EQ(StoredQueue(), "2,0,0,0,0");  // the number table of this world draws 2

  // Killed now: the resumed game falls, refills and goes on with that number.
  auto resumed = std::make_unique<M001>();
  resumed->Start();
  EXPECT_FALSE(resumed->IsGameOver());
  EXPECT_EQ(resumed->BloodList()[0], 2);
  for (int i = 0; i < M001::kCellCount; ++i) EXPECT_GE(resumed->GetNumber(i), 1) << i;
}

// The last number emptied its cell and the fall step saved an empty queue: that game is over,
// and it resumes as one, ready for the continue dialog.
TEST_F(MergeResume, AnEmptyQueueResumesAsAFinishedGame) {
  FinishGuide();
  SaveGame1(Text(Cells(kQuietBoard)), "0,0,0,0,0", 90);
  model->Start();
  EXPECT_TRUE(model->IsGameOver());
  EXPECT_EQ(model->Score(), 90);
  EXPECT_EQ(StoredBoard(), Text(Cells(kQuietBoard)));
  EXPECT_EQ(StoredQueue(), "0,0,0,0,0");
}

}  // namespace
}  // namespace trio::testing
