// A colour-link checkpoint's layout: per cell the colour of its solution path and the cell's
// position along that path (0 for the colour's two end points), in the "Maps" text the game reads.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace linkgen {

struct Cell {
  int color = 0;
  int order = 0;
  bool operator==(const Cell&) const = default;
};

// The existing neighbours of a cell, in the order the game looks at them: up, right, down, left.
inline std::vector<int> Neighbours(int rows, int cols, int idx) {
  std::vector<int> around;
  const int row = idx / cols, col = idx % cols;
  if (row > 0) around.push_back(idx - cols);
  if (col + 1 < cols) around.push_back(idx + 1);
  if (row + 1 < rows) around.push_back(idx + cols);
  if (col > 0) around.push_back(idx - 1);
  return around;
}

inline bool Adjacent(int cols, int a, int b) {
  const int dr = a / cols - b / cols, dc = a % cols - b % cols;
  return (dr == 0 && (dc == 1 || dc == -1)) || (dc == 0 && (dr == 1 || dr == -1));
}

namespace detail {
// A decimal integer filling the whole piece, optionally negative; false on anything else.
inline bool ParseInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  bool negative = false;
  size_t i = 0;
  if (s[0] == '-') {
    negative = true;
    i = 1;
  }
  if (i == s.size() || s.size() - i > 9) return false;
  int value = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    value = value * 10 + (s[i] - '0');
  }
  out = negative ? -value : value;
  return true;
}
}  // namespace detail

// The pairs of a "Maps" text: "[[c,o],[c,o],...]]". Stricter than the game's reader, which
// splits the same way: anything it would misread is refused here with the reason in `error`.
inline std::optional<std::vector<Cell>> ParseMaps(std::string_view text, std::string& error) {
  if (text.size() < 4 || text.substr(0, 2) != "[[" || text.substr(text.size() - 2) != "]]") {
    error = "does not begin with \"[[\" and end with \"]]\"";
    return std::nullopt;
  }
  std::string_view body = text.substr(2, text.size() - 4);
  std::vector<Cell> cells;
  while (true) {
    const size_t sep = body.find("],[");
    const std::string_view piece = body.substr(0, sep);
    const size_t comma = piece.find(',');
    Cell cell;
    if (comma == std::string_view::npos || !detail::ParseInt(piece.substr(0, comma), cell.color) ||
        !detail::ParseInt(piece.substr(comma + 1), cell.order)) {
      error = "pair " + std::to_string(cells.size()) + " \"" + std::string(piece) + "\" is not two integers";
      return std::nullopt;
    }
    cells.push_back(cell);
    if (sep == std::string_view::npos) break;
    body.remove_prefix(sep + 3);
  }
  return cells;
}

inline std::string FormatMaps(const std::vector<Cell>& cells) {
  std::string text = "[";
  for (size_t i = 0; i < cells.size(); ++i) {
    text += i == 0 ? "[" : ",[";
    text += std::to_string(cells[i].color) + "," + std::to_string(cells[i].order) + "]";
  }
  return text + "]";
}

}  // namespace linkgen
