// Small records shared by the two number boards (number-merge and column-drop): a number
// moving within a column, and a board cell tied to a cell of a path-finder grid cut out of
// the board.
#pragma once

namespace trio {

// One number falling (or rising) from cell `srcIdx` to cell `dstIdx` of the same column.
struct sDropData {
  int srcIdx = 0;
  int dstIdx = 0;

  bool operator==(const sDropData&) const = default;
};

// A board cell (`gameRow`, `gameCol`) and the grid cell (`gridRow`, `gridCol`) standing for it
// in a path-finder grid that covers only part of the board.
struct sGridRMD {
  int gameRow = 0;
  int gameCol = 0;
  int gridRow = 0;
  int gridCol = 0;

  bool operator==(const sGridRMD&) const = default;
};

}  // namespace trio
