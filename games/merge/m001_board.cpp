// Cells, merge groups, placement, the fall, chains, props and the heart.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/audio_manager.h"
#include "core/gm.h"
#include "games/merge/m001.h"
#include "platform/time/uniform_int.h"
#include "services/achive_data.h"
#include "services/task_data.h"

namespace trio {

namespace {
constexpr int kTaskMergedCells = 100101;
constexpr int kTaskHighestNumber = 100103;
constexpr int kAchiveMergedCells = 2;
constexpr int kAchiveHighestNumber = 3;
constexpr int kAchivePropsUsed = 4;
constexpr int kAchiveBestScore = 5;
// Numbers from here on announce a new all-time highest number.
constexpr int kMaxNumberBanner = 6;
// A heart appears when a draw from 1 to 99 exceeds this.
constexpr int kHeartRoll = 96;

}  // namespace

// Off-board coordinates read as 0, the same as an empty cell, so neighbour checks need no bounds
// test of their own.
int M001::GetNumber(int row, int col) const {
  if (row < 0 || row >= CONSTANT_MAP_ROW || col < 0 || col >= CONSTANT_MAP_COL) return 0;
  return map[static_cast<size_t>(row)][static_cast<size_t>(col)];
}
int M001::GetNumber(int index) const { return IsIndex(index) ? GetNumber(GetRow(index), GetCol(index)) : 0; }

// A write outside the board is dropped silently.
void M001::setNumber(int row, int col, int value) {
  if (row < 0 || row >= CONSTANT_MAP_ROW || col < 0 || col >= CONSTANT_MAP_COL) return;
  map[static_cast<size_t>(row)][static_cast<size_t>(col)] = value;
}
void M001::setNumber(int index, int value) {
  if (IsIndex(index)) setNumber(GetRow(index), GetCol(index), value);
}

// The sum is taken in 64 bits and clamped to 0..kMaxNumber, so a large value cannot overflow and a
// negative one stops at an empty cell.
void M001::AddNumber(int row, int col, int value) {
  setNumber(row, col,
            static_cast<int>(std::clamp<int64_t>(int64_t{GetNumber(row, col)} + value, 0, kMaxNumber)));
}
void M001::AddNumber(int index, int value) {
  if (IsIndex(index)) AddNumber(GetRow(index), GetCol(index), value);
}

int M001::GetMapMaxNumber() const {
  // Starting from 1 means that even an empty board reports 1.
  int best = 1;
  for (const auto& row : map) best = std::max(best, *std::max_element(row.begin(), row.end()));
  return best;
}

std::vector<int> M001::GetDeletList(int idx) const {
  std::vector<int> list;
  if (IsIndex(idx)) FillDeleteList(list, idx);
  return list;
}

// Recursive flood fill over the four neighbours. The list doubles as the visited set, which is
// what ends the recursion, and the starting cell is always its first entry. Started on an empty
// cell it would gather connected empty cells, so callers check for a number first.
void M001::FillDeleteList(std::vector<int>& list, int idx) const {
  if (std::find(list.begin(), list.end(), idx) != list.end()) return;
  list.push_back(idx);
  const int row = GetRow(idx);
  const int col = GetCol(idx);
  const int value = GetNumber(idx);
  for (const int next :
       {GetLeftIdx(row, col), GetRightIdx(row, col), GetDownIdx(row, col), GetUpIdx(row, col)})
    if (next >= 0 && GetNumber(next) == value) FillDeleteList(list, next);
}

void M001::Delete(int index) {
  if (!IsIndex(index)) return;
  // There is nothing to merge in an empty cell, so the board falls and refills instead.
  if (GetNumber(index) < 1) {
    Down();
    return;
  }
  ApplyDelete(GetDeletList(index), index);
}

// Plays one merge onto `index`. The handlers run after the save because they may start further
// changes; `list` must have been gathered before the board is touched.
void M001::ApplyDelete(const std::vector<int>& list, int index) {
  if (list.size() < kMinGroup) {
    SaveGame();
    return;
  }
  isPlaying = true;
  const int newHighest = Collapse(list, index);
  const bool heart = RollHeart(index);
  // The merge's new number is drawn now, so that the saved game holds the whole merge; the
  // screen shows it when its merge animation ends.
  m_newLifeSlot = AddLife();
  SaveGame();
  if (newHighest > 0) DoCompMaxNumber(newHighest);
  if (heart && OnRandomHeartHandle) OnRandomHeartHandle();
  DoDeleteHandle(list, index);
}

// Raises the target by one and empties the rest of the group, scoring each emptied cell by its old
// number. Three 2s leave a 3 at the target and pay 2 * 10 twice, 40 points. Returns the new number
// only if it beats the stored record and reaches kMaxNumberBanner, otherwise 0.
int M001::Collapse(const std::vector<int>& list, int index) {
  int newHighest = 0;
  AddNumber(index, 1);
  for (const int cell : list) {
    // For the target this is already the raised number, for the others still the old one.
    const int n = GetNumber(cell);
    if (cell == index) {
      TaskData& tasks = TaskData::GetInstance();
      if (tasks.Has(kTaskHighestNumber) && n > tasks.Get(kTaskHighestNumber).value)
        tasks.Add(kTaskHighestNumber, n, false);
      AchiveData& achives = AchiveData::GetInstance();
      if (achives.Has(kAchiveHighestNumber) && n > achives.Get(kAchiveHighestNumber).value) {
        achives.Add(kAchiveHighestNumber, n, false);
        if (n >= kMaxNumberBanner) newHighest = n;
      }
      continue;
    }
    AddScore(n);
    GM::GetInstance().AddExp(n);
    AchiveData::GetInstance().Add(kAchiveMergedCells, 1, true);
    TaskData::GetInstance().Add(kTaskMergedCells, 1, true);
    setNumber(cell, 0);
  }
  return newHighest;
}

// Only one heart exists at a time: while m_heartIndex is set no draw is made. The draws 97, 98 and
// 99 succeed, 3 in 99.
bool M001::RollHeart(int index) {
  if (m_heartIndex != -1) return false;
  if (engine::UniformInt(rd, 1, 99) <= kHeartRoll) return false;
  m_heartIndex = index;
  return true;
}

// Reading the slot also clears it, so a second call gives -1 until another merge fills one.
int M001::TakeNewLifeSlot() { return std::exchange(m_newLifeSlot, -1); }

void M001::AddScore(int n) {
  // Widened to 64 bits so that the multiplication and the sum cannot overflow before the clamp.
  m_score = static_cast<int>(std::clamp<int64_t>(int64_t{m_score} + int64_t{n} * 10, 0, kMaxScore));
  if (m_score <= m_maxScore) return;
  m_maxScore = m_score;
  AchiveData::GetInstance().Add(kAchiveBestScore, m_maxScore, false);
  GM::GetInstance().SaveScoreRecord(1, m_maxScore);
}

int M001::RandomCell() { return engine::UniformInt(rd, 1, 5); }

// Packs each column towards row 0 and fills the rest with random numbers. `j` is the next free
// row: in a five-row column 3, 0, 2, 0, 4 the 2 moves to row 1, the 4 to row 2, and rows 3 and 4
// are refilled. `moves` and `refills` record this for the animation.
void M001::Fall(std::vector<sDropData>& moves, std::vector<int>& refills) {
  for (int col = 0; col < CONSTANT_MAP_COL; ++col) {
    int j = 0;
    for (int row = 0; row < CONSTANT_MAP_ROW; ++row) {
      const int value = GetNumber(row, col);
      if (value == 0) continue;
      if (row != j) {
        setNumber(j, col, value);
        setNumber(row, col, 0);
        moves.push_back(sDropData{GetIndex(row, col), GetIndex(j, col)});
      }
      ++j;
    }
    for (int row = j; row < CONSTANT_MAP_ROW; ++row) {
      setNumber(row, col, RandomCell());
      refills.push_back(GetIndex(row, col));
    }
  }
}

void M001::Down() {
  std::vector<sDropData> moves;
  std::vector<int> refills;
  Fall(moves, refills);
  SaveGame();
  DoDropHandle(moves, refills);
}

// The same fall as Down, without saving or telling the screen.
void M001::SettleMap() {
  std::vector<sDropData> moves;
  std::vector<int> refills;
  Fall(moves, refills);
}

// Scans from the highest index down, so a chained merge lands on the highest index of its group.
// Returns -1 when no group is large enough.
int M001::NextChainTarget() const {
  for (int index = kCellCount - 1; index >= 0; --index)
    if (GetNumber(index) >= 1 && GetDeletList(index).size() >= kMinGroup) return index;
  return -1;
}

// One chain step: a waiting heart is used only once no group is left to merge.
void M001::AutoDelete() {
  const int target = NextChainTarget();
  if (target >= 0) {
    ApplyDelete(GetDeletList(target), target);
    return;
  }
  UseHeart();
}

int M001::HeartCell() const {
  std::vector<SortMap> cells;
  cells.reserve(kCellCount);
  for (int i = 0; i < kCellCount; ++i) cells.push_back(SortMap{i, GetNumber(i)});
  // A stable sort keeps index order among equal numbers, so the lowest index wins a tie.
  std::stable_sort(cells.begin(), cells.end(),
                   [](const SortMap& a, const SortMap& b) { return a.number < b.number; });
  return cells.front().idx;
}

// Raises the lowest cell by one. This method itself leaves m_heartIndex set.
void M001::UseHeart() {
  if (m_heartIndex == -1) return;
  const int index = HeartCell();
  AddNumber(index, 1);
  SaveGame();
  if (OnUseHeartHandle) OnUseHeartHandle(index);
}

// Finishes the move at once, without handlers or saving. A raised heart cell may complete a new
// group, so the loop starts over after using the heart and ends when neither group nor heart
// remains.
void M001::CompleteMove() {
  for (;;) {
    SettleMap();
    if (const int target = NextChainTarget(); target >= 0) {
      Collapse(GetDeletList(target), target);
      RollHeart(target);
      AddLife();
      continue;
    }
    if (m_heartIndex == -1) break;
    AddNumber(HeartCell(), 1);
    m_heartIndex = -1;
  }
  isPlaying = false;
}

// Spends the armed prop on `idx` and returns the emptied cells. An empty list means that nothing
// was spent.
std::vector<int> M001::Use(int idx) {
  std::vector<int> list;
  const int id = m_curPropId;
  if (!IsIndex(idx) || id < 1 || id > static_cast<int>(COMMON_CONFIG_PROP.size())) return list;
  GM& gm = GM::GetInstance();
  const int cost = COMMON_CONFIG_PROP[static_cast<size_t>(id - 1)];
  // The screen arms only affordable props; a balance spent elsewhere meanwhile is never overdrawn.
  if (!gm.isFullGEM(cost)) return list;
  gm.ConsumeGEM(cost);
  const int row = GetRow(idx);
  const int col = GetCol(idx);
  switch (id) {
    case 1:
      list.push_back(idx);
      PlayEffect("sound_eff_item_bomb");
      break;
    case 2:
      for (int c = 0; c < CONSTANT_MAP_COL; ++c) list.push_back(GetIndex(row, c));
      for (int r = 0; r < CONSTANT_MAP_ROW; ++r)
        if (r != row) list.push_back(GetIndex(r, col));
      PlayEffect("sound_eff_item_hammer");
      break;
    default: {
      const int value = GetNumber(idx);
      for (int c = 0; c < CONSTANT_MAP_COL; ++c)
        for (int r = 0; r < CONSTANT_MAP_ROW; ++r)
          if (GetNumber(r, c) == value) list.push_back(GetIndex(r, c));
      PlayEffect("sound_eff_item_star");
      break;
    }
  }
  // Cells cleared by a prop earn no score or experience, and the fall is not started here.
  for (const int cell : list) setNumber(cell, 0);
  AchiveData::GetInstance().Add(kAchivePropsUsed, 1, true);
  SaveGame();
  return list;
}

void M001::PlayEffect(std::string_view id) { PlaySoundEffect(id); }

}  // namespace trio
