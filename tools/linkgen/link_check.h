// Checks that a layout is a solved colour-link board: every cell covered, each colour one path of
// orders 1..k running cell by cell between its two end points (order 0).
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tools/linkgen/link_board.h"

namespace linkgen {

struct SolvedBoard {
  // Per colour (index colour - 1): the cells of its path from one end point to the other.
  std::vector<std::vector<int>> paths;
  std::vector<std::string> problems;  // empty when the layout is sound
  // The two end points of each colour, for the solver.
  std::vector<std::array<int, 2>> EndPoints() const {
    std::vector<std::array<int, 2>> ends;
    for (const auto& path : paths) ends.push_back({path.front(), path.back()});
    return ends;
  }
};

inline SolvedBoard CheckSolvedBoard(int rows, int cols, int target, const std::vector<Cell>& cells) {
  SolvedBoard result;
  auto problem = [&](std::string text) { result.problems.push_back(std::move(text)); };
  if (rows < 2 || cols < 2 || target < 1) {
    problem("Row and Col must be 2 or more and Target 1 or more");
    return result;
  }
  if (static_cast<int>(cells.size()) != rows * cols) {
    problem("holds " + std::to_string(cells.size()) + " cells, the board has " + std::to_string(rows * cols));
    return result;
  }
  // Per colour, the cells of each order.
  std::vector<std::vector<std::vector<int>>> byOrder(target);
  for (int idx = 0; idx < rows * cols; ++idx) {
    const Cell& c = cells[idx];
    if (c.color < 1 || c.color > target) {
      problem("cell " + std::to_string(idx) + " has colour " + std::to_string(c.color) + ", outside 1.." +
              std::to_string(target));
      continue;
    }
    if (c.order < 0 || c.order >= rows * cols) {
      problem("cell " + std::to_string(idx) + " has order " + std::to_string(c.order));
      continue;
    }
    auto& orders = byOrder[c.color - 1];
    if (static_cast<int>(orders.size()) <= c.order) orders.resize(c.order + 1);
    orders[c.order].push_back(idx);
  }
  if (!result.problems.empty()) return result;

  for (int color = 1; color <= target; ++color) {
    const auto& orders = byOrder[color - 1];
    const std::string name = "colour " + std::to_string(color);
    if (orders.empty() || orders[0].size() != 2) {
      problem(name + " needs exactly two end points (order 0)");
      continue;
    }
    bool runs = true;
    for (size_t o = 1; o < orders.size(); ++o) runs = runs && orders[o].size() == 1;
    if (!runs) {
      problem(name + ": path orders must run 1, 2, 3, ... without gaps or repeats");
      continue;
    }
    std::vector<int> inner;
    for (size_t o = 1; o < orders.size(); ++o) inner.push_back(orders[o][0]);
    int a = orders[0][0], b = orders[0][1];
    if (inner.empty()) {
      if (!Adjacent(cols, a, b)) problem(name + ": the end points are not neighbours and no path joins them");
      result.paths.push_back({a, b});
      continue;
    }
    if (!Adjacent(cols, inner.front(), a)) std::swap(a, b);
    if (!Adjacent(cols, inner.front(), a) || !Adjacent(cols, inner.back(), b)) {
      problem(name + ": the path does not run from one end point to the other");
      continue;
    }
    // The hint walks the solution from the end point it finds first beside the order-1 cell, so
    // that cell must touch only its own end point.
    if (inner.size() > 1 && Adjacent(cols, inner.front(), b)) {
      problem(name + ": the order-1 cell touches both end points");
      continue;
    }
    bool linked = true;
    for (size_t i = 1; i < inner.size(); ++i) linked = linked && Adjacent(cols, inner[i - 1], inner[i]);
    if (!linked) {
      problem(name + ": consecutive path cells are not neighbours");
      continue;
    }
    std::vector<int> path{a};
    path.insert(path.end(), inner.begin(), inner.end());
    path.push_back(b);
    result.paths.push_back(std::move(path));
  }
  return result;
}

}  // namespace linkgen
