// What the number-merge model reads back from the store, each value checked against what the
// rules can have written: a value no game could reach counts as unreadable.
#include <algorithm>
#include <cstdint>

#include "core/configs.h"
#include "core/gm.h"
#include "core/stored_keys.h"
#include "core/stored_lists.h"
#include "games/merge/m001.h"
#include "platform/log/dev_log.h"
#include "platform/world.h"

namespace trio {

namespace {

constexpr int kGameId = 1;

engine::KeyValueStore& Store() { return *engine::World::Get().store; }

struct NumberRange {
  int lo = 1;
  int hi = 1;
};

// The queue holds what the number table draws, and the 1s of a new game.
NumberRange QueueRange() {
  NumberRange range;
  for (const TLife& life : Configs::TLifes) {
    if (life.Percent <= 0 || life.Number == 0) continue;
    range.lo = std::min(range.lo, life.Number);
    range.hi = std::max(range.hi, life.Number);
  }
  return range;
}

// Scores grow from 0 and stop at kMaxScore.
bool IsScore(int32_t value) { return value >= 0 && value <= M001::kMaxScore; }

}  // namespace

std::optional<M001::Board> M001::ParseMap(std::string_view text) {
  const std::optional<std::vector<int32_t>> values = ParseIntList(text);
  if (!values || values->size() != static_cast<size_t>(kCellCount)) return std::nullopt;
  Board board{};
  for (int i = 0; i < kCellCount; ++i) {
    const int32_t v = (*values)[static_cast<size_t>(i)];
    if (v < 0 || v > kMaxNumber) return std::nullopt;
    board[static_cast<size_t>(GetRow(i))][static_cast<size_t>(GetCol(i))] = v;
  }
  return board;
}

std::optional<M001::Queue> M001::ParseLife(std::string_view text) {
  const std::optional<std::vector<int32_t>> values = ParseIntList(text);
  if (!values || values->size() != static_cast<size_t>(kSlotCount)) return std::nullopt;
  const NumberRange range = QueueRange();
  Queue queue{};
  bool emptied = false;
  for (size_t slot = 0; slot < queue.size(); ++slot) {
    const int32_t v = (*values)[slot];
    if (v == 0) {
      emptied = true;
    } else if (emptied || v < range.lo || v > range.hi) {
      // Numbers are taken from slot 0 and added at the first empty slot: no gap comes first.
      return std::nullopt;
    }
    queue[slot] = v;
  }
  return queue;
}

bool M001::IsGuideDone() {
  const int32_t value = ReadInt(Store(), StoredKeys::GuideGame0102);
  if (value == 0 || value == 1) return value == 1;
  ReportStored(StoredKeys::GuideGame0102.name(), std::to_string(value), "the guide reads as not done");
  return false;
}

int M001::ReadScore() {
  GM& gm = GM::GetInstance();
  const int score = gm.GetScore(kGameId);
  if (IsScore(score)) return score;
  ReportStored(StoredKeys::OldScore.name(), ReadString(Store(), StoredKeys::OldScore),
               "the score of game 1 reads as 0");
  return 0;
}

int M001::ReadMaxScore() {
  GM& gm = GM::GetInstance();
  const int best = gm.GetScoreRecord(kGameId);
  if (IsScore(best)) return best;
  ReportStored(StoredKeys::RecordScore.name(), ReadString(Store(), StoredKeys::RecordScore),
               "the best score of game 1 reads as 0");
  return 0;
}

void M001::ReportStored(std::string_view key, std::string_view text, std::string_view outcome) {
  if (!m_reported.emplace(key).second) return;
  engine::DevLog::Write(std::string(key) + ": stored value \"" + std::string(text) + "\" cannot be used; " +
                        std::string(outcome));
}

}  // namespace trio
