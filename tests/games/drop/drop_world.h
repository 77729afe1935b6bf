// A world for the column-drop model: the profile world with the tables the model reads, a
// fixed seed, a model that records its events, and boards written as pictures (top row first).
#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "games/drop/m002.h"
#include "platform/time/random_seed.h"
#include "support/profile_world.h"

namespace trio::testing {

using Rows = std::array<std::array<int, 5>, 7>;  // row 6 first, as the board is seen

class DropWorld : public ProfileWorld {
 protected:
  DropWorld() {
    engine::RandomSeeds::SetFixedSeed(20261223);
    PutPlayer(1, 100000);
    PutAchive(201, 2, 0, 1000);
    PutAchive(501, 5, 0, 100000);
    PutAchive(601, 6, 0, 100000);
    PutTask(100101, 1000);
    PutTask(100104, 100000);
    SetLife2({{2, 35}, {4, 30}, {8, 20}, {16, 10}, {32, 4}, {64, 1}});
    GM::GetInstance().Init();
    AchiveData::GetInstance().Initialize();
    TaskData::GetInstance().Initialize();
    model_ = std::make_unique<M002>();
    Listen();
  }
  ~DropWorld() override {
    model_.reset();
    engine::RandomSeeds::SetFixedSeed(std::nullopt);
  }

  static void SetLife2(std::initializer_list<std::pair<int, int>> numberAndPercent) {
    Configs::TLifes2.Clear();
    int id = 1;
    for (auto [number, percent] : numberAndPercent) {
      Configs::TLifes2.Put(std::to_string(id), TLife{id, number, percent});
      ++id;
    }
  }

  M002& m() { return *model_; }

  // What a new process sees after a kill: the store as it was, every service and the model
  // made afresh from it, and no events recorded yet.
  void Restart() {
    model_.reset();
    ResetGameServices();
    GM::GetInstance().Init();
    AchiveData::GetInstance().Initialize();
    TaskData::GetInstance().Initialize();
    deletes_.clear();
    drops_.clear();
    nullDeletes_ = refreshes_ = coins_ = 0;
    maxNumbers_.clear();
    model_ = std::make_unique<M002>();
    Listen();
  }

  void SetBoard(const Rows& rows) {
    for (int r = 0; r < 7; ++r)
      for (int c = 0; c < 5; ++c)
        m().setNumber(6 - r, c, rows[static_cast<size_t>(r)][static_cast<size_t>(c)]);
  }
  Rows Board() {
    Rows rows{};
    for (int r = 0; r < 7; ++r)
      for (int c = 0; c < 5; ++c)
        rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = m().GetNumber(6 - r, c);
    return rows;
  }
  // The stored form of a board: cells in index order, row 0 first.
  static std::string BoardText(const Rows& rows) {
    std::string text;
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col) {
        if (!text.empty()) text += ",";
        text += std::to_string(rows[static_cast<size_t>(6 - row)][static_cast<size_t>(col)]);
      }
    return text;
  }

  // A saved game of game 2 as the store holds it.
  void StoreSavedGame(const std::string& board, const std::string& life, int score) {
    store().SetInt("LocalData_GameId", 2);
    store().SetString("LocalData_OldGame", board);
    store().SetString("LocalData_OldLife", life);
    store().SetString("LocalData_OldScore", "0," + std::to_string(score) + ",0");
  }
  void FinishStoredGuide() { store().SetInt("LocalData_guide_game02", 1); }

  struct DeleteEvent {
    std::vector<int> list;
    int target;
  };
  std::vector<DeleteEvent> deletes_;
  std::vector<std::vector<sDropData>> drops_;
  int nullDeletes_ = 0;
  int refreshes_ = 0;
  int coins_ = 0;
  std::vector<int> maxNumbers_;

 private:
  void Listen() {
    m().DoDeleteHandle.Add([this](const std::vector<int>& list, int target) {
      deletes_.push_back({list, target});
    });
    m().DoDropHandle.Add([this](const std::vector<sDropData>& moves, const std::vector<int>& created) {
      EXPECT_TRUE(created.empty());
      drops_.push_back(moves);
    });
    m().DoNullDelete.Add([this] { ++nullDeletes_; });
    m().DoRefreshHandle.Add([this] { ++refreshes_; });
    m().DoCompMaxNumber.Add([this](int number) { maxNumbers_.push_back(number); });
    m().OnRandomCoinHandle = [this] { ++coins_; };
  }

  std::unique_ptr<M002> model_;
};

}  // namespace trio::testing
