/*
 * Loads the checkpoint table from JSON on first use, then turns a colour's marked cells into an
 * ordered path and that path into straight drags. The table is static and is not changed after
 * loading, so the pointers and references handed out stay good while tests run. Paths hold cell
 * indices counted row by row, and the list of centres given to DragsFor must be in the same order.
 */
#include "app/link_solution.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace trio::testing {

namespace {

std::vector<LinkCheckpoint> ReadTable() {
  std::ifstream in(std::string(TRIO_SOURCE_ASSETS) + "/Config/G00301.json");
  std::vector<LinkCheckpoint> table;
  for (const nlohmann::json& r : nlohmann::json::parse(in)) {
    LinkCheckpoint cp{r.at("ID").get<int>(),   r.at("Level").get<int>(),  r.at("G003").get<int>(),
                      r.at("Next").get<int>(), r.at("Award").get<int>(),  r.at("Row").get<int>(),
                      r.at("Col").get<int>(),  r.at("Target").get<int>(), {}};
    // Text that does not parse leaves cells empty, and SolutionOf then gives an empty path.
    if (auto cells = ParseLinkMaps(r.at("Maps").get<std::string>())) cp.cells = std::move(*cells);
    table.push_back(std::move(cp));
  }
  return table;
}

}  // namespace

const std::vector<LinkCheckpoint>& LinkCheckpoints() {
  static const std::vector<LinkCheckpoint> table = ReadTable();
  return table;
}

const LinkCheckpoint* FindLinkCheckpoint(int id) {
  for (const LinkCheckpoint& cp : LinkCheckpoints())
    if (cp.id == id) return &cp;
  return nullptr;
}

std::vector<int> SolutionOf(const LinkCheckpoint& cp, int color) {
  std::vector<int> ends, body;
  // Order 0 marks an end point; any other order is a place along the path between the two ends.
  for (int k = 0; k < static_cast<int>(cp.cells.size()); ++k)
    if (cp.cells[static_cast<size_t>(k)].color == color)
      (cp.cells[static_cast<size_t>(k)].order ? body : ends).push_back(k);
  if (ends.size() != 2) return {};
  std::sort(body.begin(), body.end(), [&](int a, int b) {
    return cp.cells[static_cast<size_t>(a)].order < cp.cells[static_cast<size_t>(b)].order;
  });
  // Compares rows and columns, not bare indices: with 5 columns, cells 4 and 5 lie on different
  // rows, at distance 1 + 4 = 5, so they are not neighbours.
  auto near = [&](int a, int b) {
    return std::abs(a / cp.col - b / cp.col) + std::abs(a % cp.col - b % cp.col) == 1;
  };
  if (!body.empty() && !near(ends[0], body.front())) std::swap(ends[0], ends[1]);
  std::vector<int> path{ends[0]};
  path.insert(path.end(), body.begin(), body.end());
  path.push_back(ends[1]);
  return path;
}

std::string DragsFor(const std::vector<int>& path, const std::vector<CellPoint>& at) {
  std::ostringstream s;
  size_t from = 0;
  for (size_t i = 1; i < path.size(); ++i) {
    const bool last = i + 1 == path.size();
    // Equal index steps mean the same direction. With 5 columns, path 0, 1, 2, 7 has steps 1, 1,
    // 5, so it turns at 2 and gives two drags: 0 to 2 in 0.2 seconds and 2 to 7 in 0.1.
    const bool turns = !last && (path[i] - path[i - 1]) != (path[i + 1] - path[i]);
    if (!last && !turns) continue;
    const auto a = static_cast<size_t>(path[from]), b = static_cast<size_t>(path[i]);
    if (a >= at.size() || b >= at.size()) return s.str();
    s << "drag " << at[a].x << " " << at[a].y << " " << at[b].x << " " << at[b].y << " "
      << 0.1 * static_cast<double>(i - from) << "\n";
    from = i;
  }
  return s.str();
}

}  // namespace trio::testing
