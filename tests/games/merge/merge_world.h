// A fresh profile world with a number-merge model whose events are recorded, a fixed seed,
// the records the model counts into, and helpers to lay out boards and read the saved game.
#pragma once

#include <string>
#include <vector>

#include "core/configs.h"
#include "core/stored_keys.h"
#include "core/stored_lists.h"
#include "games/merge/m001.h"
#include "platform/time/random_seed.h"
#include "support/profile_world.h"

namespace trio::testing {

// A board with no merge group anywhere, in index order: numbers alternate so that equal
// numbers never touch.
inline constexpr M001::Board kQuietBoard = {{
    {1, 2, 1, 2, 1},
    {3, 4, 3, 4, 3},
    {1, 2, 1, 2, 1},
    {3, 4, 3, 4, 3},
    {1, 2, 1, 2, 1},
}};

class MergeWorld : public ProfileWorld {
 protected:
  static constexpr int kTaskMerged = 100101;
  static constexpr int kTaskHighest = 100103;

  MergeWorld() {
    engine::RandomSeeds::SetFixedSeed(7);
    for (int lv = 1; lv <= 3; ++lv) PutPlayer(lv, 1000000);
    for (int type = 2; type <= 5; ++type) PutAchive(type * 10, type, 0, 1000000);
    PutTask(kTaskMerged, 1000000);
    PutTask(kTaskHighest, 1000000);
    PutTask(100102, 1000000);
    Configs::TLifes.Put("1", TLife{1, 2, 1});
    AchiveData::GetInstance().Initialize();
    TaskData::GetInstance().Initialize();
    GM::GetInstance().Init();
    model = std::make_unique<M001>();
    model->DoDeleteHandle.Add([this](const std::vector<int>& list, int target) {
      deletes.push_back(list);
      targets.push_back(target);
    });
    model->DoDropHandle.Add([this](const std::vector<sDropData>& moves, const std::vector<int>& refills) {
      drops.push_back(moves);
      refilled.push_back(refills);
    });
    model->DoRefreshHandle.Add([this] { ++refreshes; });
    model->DoCompMaxNumber.Add([this](int n) { maxNumbers.push_back(n); });
    model->OnRandomHeartHandle = [this] { ++heartsRolled; };
    model->OnUseHeartHandle = [this](int index) { heartsUsed.push_back(index); };
  }
  ~MergeWorld() override {
    model.reset();
    engine::RandomSeeds::SetFixedSeed(std::nullopt);
  }

  // The guide done, so that new games deal random boards.
  void FinishGuide() { WriteInt(store(), StoredKeys::GuideGame0102, 1); }

  // A saved game of game 1 as the store would hold it.
  void SaveGame1(const std::string& board, const std::string& queue, int score) {
    store().SetString(StoredKeys::OldGame.name(), board);
    store().SetString(StoredKeys::OldLife.name(), queue);
    store().SetString(StoredKeys::OldScore.name(), std::to_string(score) + ",0,0");
    WriteInt(store(), StoredKeys::GameId, 1);
  }

  // A started model with this board and queue, saved, and no events recorded yet.
  void Lay(const M001::Board& board, const M001::Queue& queue = {1, 1, 1, 1, 1}) {
    FinishGuide();
    model->Start();
    model->map = board;
    model->bloodList = queue;
    model->SaveGame();
    ClearEvents();
  }
  void ClearEvents() {
    deletes.clear();
    targets.clear();
    drops.clear();
    refilled.clear();
    maxNumbers.clear();
    heartsUsed.clear();
    refreshes = heartsRolled = 0;
  }

  std::string StoredBoard() { return Stored(StoredKeys::OldGame.name()); }
  std::string StoredQueue() { return Stored(StoredKeys::OldLife.name()); }
  std::string StoredScores() { return Stored(StoredKeys::OldScore.name()); }

  // The board text of `cells` (index order).
  static std::string Text(const std::vector<int>& cells) {
    std::vector<int32_t> values(cells.begin(), cells.end());
    return JoinIntList(values);
  }
  std::vector<int> Cells() const {
    std::vector<int> cells;
    for (int i = 0; i < M001::kCellCount; ++i) cells.push_back(model->GetNumber(i));
    return cells;
  }
  static std::vector<int> Cells(const M001::Board& board) {
    std::vector<int> cells;
    for (const auto& row : board) cells.insert(cells.end(), row.begin(), row.end());
    return cells;
  }

  std::unique_ptr<M001> model;
  std::vector<std::vector<int>> deletes;
  std::vector<int> targets;
  std::vector<std::vector<sDropData>> drops;
  std::vector<std::vector<int>> refilled;
  std::vector<int> maxNumbers;
  std::vector<int> heartsUsed;
  int refreshes = 0;
  int heartsRolled = 0;
};

}  // namespace trio::testing
