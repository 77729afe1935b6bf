/*
 * Converts between the indices of a five by five board and screen positions, and reads tree dumps
 * by plain text search, one node to a line. Path, Text and Number each pick one member out of a
 * line, and the searches over a whole dump build on them. The search needs members written with no
 * space around the colon.
 */
#include "app/merge_screen.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace trio::testing {

std::string DragToCell(int index) {
  // The dragged queue tile floats 100 units above the finger, so a drop on a cell is released
  // 100 below it.
  const int row = index / 5, col = index % 5;
  // Row 0 is the lowest on screen, since y grows downwards. Index 7 is row 1, column 2, so the
  // release point is x 320, y 616 + 120 + 100 = 836.
  const Point p{kBoardCentre.x + (col - 2) * 120, kBoardCentre.y - (row - 2) * 120 + 100};
  std::ostringstream s;
  s << "drag " << kSlot0.x << " " << kSlot0.y << " " << p.x << " " << p.y << " 0.4\n";
  return s.str();
}

std::vector<std::string> TreeLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Path(const std::string& line) {
  const size_t at = line.find("\"path\":\"");
  if (at == std::string::npos) return "";
  // The 8 skips the searched text itself, and the value runs to the next quote.
  return line.substr(at + 8, line.find('"', at + 8) - at - 8);
}

bool HasNode(const std::vector<std::string>& tree, const std::string& pathEnd) {
  return std::any_of(tree.begin(), tree.end(),
                     [&](const std::string& l) { return Path(l).ends_with(pathEnd); });
}

size_t CountEnding(const std::vector<std::string>& tree, const std::string& pathEnd) {
  return static_cast<size_t>(std::count_if(tree.begin(), tree.end(),
                                           [&](const std::string& l) { return Path(l).ends_with(pathEnd); }));
}

std::string TextOf(const std::vector<std::string>& tree, const std::string& pathEnd) {
  for (const std::string& l : tree)
    if (Path(l).ends_with(pathEnd)) return Text(l);
  return "<none>";
}

double Number(const std::string& line, const std::string& member) {
  const size_t at = line.find("\"" + member + "\":");
  // The 3 covers the two quotes and the colon around the name. A missing member gives NAN, which
  // compares unequal to everything.
  return at == std::string::npos ? NAN : std::stod(line.substr(at + member.size() + 3));
}

std::string Text(const std::string& line) {
  const size_t at = line.find("\"text\":\"");
  if (at == std::string::npos) return "";
  return line.substr(at + 8, line.find('"', at + 8) - at - 8);
}

std::array<int, 25> ShownBoard(const std::vector<std::string>& tree) {
  std::array<int, 25> cells;
  cells.fill(-1);
  for (const std::string& l : tree) {
    // The closing quote in the second pattern makes the path end at txt_number, so nodes below it
    // are passed over.
    if (l.find("/G001/") == std::string::npos || l.find("/G00101/txt_number\"") == std::string::npos)
      continue;
    // Rounding to the nearest cell tolerates a tile slightly off its centre. A number at x 440, y
    // 736 gives column 3, row 1, so index 8.
    const int col = static_cast<int>(std::lround((Number(l, "x") - kBoardCentre.x) / 120.0)) + 2;
    const int row = 2 - static_cast<int>(std::lround((Number(l, "y") - kBoardCentre.y) / 120.0));
    // Numbers outside the board are dropped: at the queue's y of 988, the row comes out as -1.
    if (row < 0 || row > 4 || col < 0 || col > 4) continue;
    cells[static_cast<size_t>(row * 5 + col)] = std::stoi(Text(l));
  }
  return cells;
}

std::array<int, 25> ParseBoard(const std::string& text) {
  std::array<int, 25> cells;
  cells.fill(-2);
  std::stringstream s(text);
  std::string item;
  for (size_t i = 0; i < 25 && std::getline(s, item, ','); ++i) cells[i] = std::stoi(item);
  return cells;
}

}  // namespace trio::testing
