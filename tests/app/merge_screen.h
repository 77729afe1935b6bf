// What the end-to-end tests know of game 1's play screen: where its board and queue sit on the
// design canvas, and how to read its tiles back from a tree dump.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace trio::testing {

// A point in script coordinates (y down).
struct Point {
  int x, y;
};
inline constexpr Point kSlot0{126, 988};
inline constexpr Point kCardOfGame1{320, 560};
// The board's centre on screen; cell (row, col) sits at (col - 2) * 120 right of it and
// (row - 2) * 120 above it.
inline constexpr Point kBoardCentre{320, 616};

// The script line dragging the queue tile of slot 0 onto board cell `index`.
std::string DragToCell(int index);

// The lines of a tree dump.
std::vector<std::string> TreeLines(const std::string& path);
std::string Path(const std::string& line);
bool HasNode(const std::vector<std::string>& tree, const std::string& pathEnd);
// How many nodes have a path ending with `pathEnd`.
size_t CountEnding(const std::vector<std::string>& tree, const std::string& pathEnd);
// The text of the first node whose path ends with `pathEnd`; "<none>" when there is none.
std::string TextOf(const std::vector<std::string>& tree, const std::string& pathEnd);
double Number(const std::string& line, const std::string& member);
std::string Text(const std::string& line);

// The numbers the board tiles of game 1 show, by board index, wherever the tiles hang (the
// first game's guide lifts three of them above its mask); -1 where no tile shows.
std::array<int, 25> ShownBoard(const std::vector<std::string>& tree);
// A stored board text by board index; -2 where the text has no number.
std::array<int, 25> ParseBoard(const std::string& text);

}  // namespace trio::testing
