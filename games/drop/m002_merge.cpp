// Merges: the group of equal numbers around a cell, its collapse into one cell with a higher
// power of two, the score and progress it earns, and the chain that looks for the next one.
#include <bit>

#include "core/gm.h"
#include "games/drop/m002.h"
#include "services/achive_data.h"
#include "services/task_data.h"

namespace trio {

namespace {
constexpr int kAchiveMerged = 2;     // cells absorbed
constexpr int kAchiveRecord = 5;     // best score of this game
constexpr int kAchiveMaxNumber = 6;  // highest number ever made
constexpr int kTaskMerged = 100101;  // cells absorbed today
constexpr int kTaskMaxNumber = 100104;
constexpr int kBannerAbove = 64;

// Integer part of the base-2 logarithm; 0 for anything below 2.
int Log2(int value) { return value < 2 ? 0 : std::bit_width(static_cast<unsigned>(value)) - 1; }
}  // namespace

std::vector<int> M002::GetMergeGroup(int idx) const {
  std::vector<int> list;
  if (IsIndex(idx)) FillMergeGroup(idx, list);
  return list;
}

void M002::FillMergeGroup(int idx, std::vector<int>& list) const {
  const int number = GetNumber(idx);
  if (number == 0) return;
  for (int seen : list)
    if (seen == idx) return;
  list.push_back(idx);
  const int row = GetRow(idx);
  const int col = GetCol(idx);
  for (int next : {GetLeftIdx(row, col), GetRightIdx(row, col), GetDownIdx(row, col), GetUpIdx(row, col)})
    if (next >= 0 && GetNumber(next) == number) FillMergeGroup(next, list);
}

void M002::Delete(int index) {
  if (GetNumber(index) < 1) {
    Down();
    return;
  }
  Merge(GetMergeGroup(index), index);
}

void M002::Merge(const std::vector<int>& list, int target) {
  if (list.size() < 2 || !IsIndex(target)) {
    SaveGame();
    DoNullDelete();
    return;
  }
  isPlaying = true;
  if (const int highest = Collapse(list, target); highest > kBannerAbove) DoCompMaxNumber(highest);
  SaveGame();
  DoDeleteHandle(list, target);
}

int M002::Collapse(const std::vector<int>& list, int target) {
  // Every two cells double once more: 2 cells x2, 3 or 4 x4, 5 or 6 x8, ...
  long long value = GetNumber(target);
  for (size_t doublings = (list.size() + 1) / 2; doublings > 0 && value < kMaxNumber; --doublings) value *= 2;
  const int merged = value > kMaxNumber ? kMaxNumber : static_cast<int>(value);
  setNumber(target, merged);

  GM& gm = GM::GetInstance();
  AchiveData& achive = AchiveData::GetInstance();
  TaskData& task = TaskData::GetInstance();
  int highest = 0;
  for (int idx : list) {
    if (idx == target) {
      if (merged > task.Get(kTaskMaxNumber).value) task.Add(kTaskMaxNumber, merged, false);
      if (merged > achive.Get(kAchiveMaxNumber).value) {
        achive.Add(kAchiveMaxNumber, merged, false);
        highest = merged;
      }
      continue;
    }
    const int steps = Log2(GetNumber(idx));
    AddScore(steps);
    gm.AddExp(2 * steps);
    achive.Add(kAchiveMerged, 1, true);
    task.Add(kTaskMerged, 1, true);
    setNumber(idx, 0);
  }
  return highest;
}

void M002::AddScore(int n) {
  const long long score = static_cast<long long>(m_score) + 10LL * n;
  m_score = score > kMaxScore ? kMaxScore : static_cast<int>(score);
  if (m_score <= m_maxScore) return;
  m_maxScore = m_score;
  AchiveData::GetInstance().Add(kAchiveRecord, m_maxScore, false);
  GM::GetInstance().SaveScoreRecord(kGameId, m_maxScore);
}

int M002::ChainTarget() const {
  for (int row = kTopRow; row >= 0; --row)
    for (int col = CONSTANT_MAP_COL - 1; col >= 0; --col)
      if (const int idx = GetIndex(row, col); GetMergeGroup(idx).size() > 1) return idx;
  return -1;
}

void M002::AutoDelete() {
  if (const int idx = ChainTarget(); idx >= 0)
    Merge(GetMergeGroup(idx), idx);
  else
    RandomCoinPosition();
}

}  // namespace trio
