// Moves on the board itself: the shot into a column, packing the columns against the top
// row, the coin on a landing cell and the props that clear cells.
#include "games/drop/m002.h"
#include "platform/time/uniform_int.h"

namespace trio {

namespace {
constexpr int kCoinDrawEnd = 100;  // the draw runs from 1 to 99
constexpr int kCoinFrom = 70;      // draws from here on place a coin
constexpr int kPropRows = 3;
}  // namespace

int M002::LandingIndex(int col) const {
  for (int row = kTopRow; row >= 0; --row)
    if (GetNumber(row, col) == 0) return GetIndex(row, col);
  return -1;
}

int M002::AddBock(int col) {
  if (col < 0 || col >= CONSTANT_MAP_COL) return -1;
  const int idx = LandingIndex(col);
  // Before a next number is drawn there is nothing to shoot.
  if (idx < 0 || !IsBoardNumber(GetBlood())) return -1;
  setNumber(idx, GetBlood());
  return GetRow(idx);
}

void M002::Down() {
  const std::vector<sDropData> records = PackColumns();
  SaveGame();
  DoDropHandle(records, std::vector<int>{});
}

std::vector<sDropData> M002::PackColumns() {
  std::vector<sDropData> records;
  for (int col = 0; col < CONSTANT_MAP_COL; ++col) {
    int dstRow = kTopRow;
    for (int row = kTopRow; row >= 0; --row) {
      const int number = GetNumber(row, col);
      if (number == 0) continue;
      if (row != dstRow) {
        setNumber(dstRow, col, number);
        setNumber(row, col, 0);
        records.push_back(sDropData{GetIndex(row, col), GetIndex(dstRow, col)});
      }
      --dstRow;
    }
  }
  return records;
}

void M002::RandomCoinPosition() {
  if (m_coinIndex >= 0) return;
  if (engine::UniformInt<int>(rd, 1, kCoinDrawEnd - 1) < kCoinFrom) return;
  std::vector<int> cells;
  for (int col = 0; col < CONSTANT_MAP_COL; ++col)
    if (const int idx = LandingIndex(col); idx >= 0) cells.push_back(idx);
  if (cells.empty()) return;
  m_coinIndex = cells[engine::UniformInt<size_t>(rd, 0, cells.size() - 1)];
  if (OnRandomCoinHandle) OnRandomCoinHandle();
}

std::vector<int> M002::Use(int idx, int id) {
  std::vector<int> cleared;
  if (IsIndex(idx)) {
    const int row = GetRow(idx);
    if (id == 1) {
      cleared.push_back(idx);
    } else if (id == 2) {
      const int last = row + kPropRows - 1 < kTopRow ? row + kPropRows - 1 : kTopRow;
      for (int r = row; r <= last; ++r)
        for (int c = 0; c < CONSTANT_MAP_COL; ++c) cleared.push_back(GetIndex(r, c));
    } else if (id == 3 && GetNumber(idx) != 0) {
      const int value = GetNumber(idx);
      for (int c = 0; c < CONSTANT_MAP_COL; ++c)
        for (int r = 0; r < CONSTANT_MAP_ROW; ++r)
          if (GetNumber(r, c) == value) cleared.push_back(GetIndex(r, c));
    }
  }
  for (int i : cleared) setNumber(i, 0);
  SaveGame();
  return cleared;
}

}  // namespace trio
