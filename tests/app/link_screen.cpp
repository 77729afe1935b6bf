#include "app/link_screen.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/merge_screen.h"

namespace trio::testing {

Checkpoint ReadCheckpoint(int id) {
  std::ifstream in(std::string(TRIO_SOURCE_ASSETS) + "/Config/G00301.json");
  for (const nlohmann::json& r : nlohmann::json::parse(in)) {
    if (r.at("ID").get<int>() != id) continue;
    Checkpoint cp{id,
                  r.at("Next").get<int>(),
                  r.at("Level").get<int>(),
                  r.at("G003").get<int>(),
                  r.at("Row").get<int>(),
                  r.at("Col").get<int>(),
                  r.at("Target").get<int>(),
                  r.at("Award").get<int>(),
                  {}};
    if (auto cells = ParseLinkMaps(r.at("Maps").get<std::string>())) cp.cells = std::move(*cells);
    return cp;
  }
  return {};
}

std::vector<int> SolutionOf(const Checkpoint& cp, int color) {
  std::vector<int> ends, body;
  for (int k = 0; k < static_cast<int>(cp.cells.size()); ++k)
    if (cp.cells[static_cast<size_t>(k)].color == color)
      (cp.cells[static_cast<size_t>(k)].order ? body : ends).push_back(k);
  if (ends.size() != 2) return {};
  std::sort(body.begin(), body.end(), [&](int a, int b) {
    return cp.cells[static_cast<size_t>(a)].order < cp.cells[static_cast<size_t>(b)].order;
  });
  auto near = [&](int a, int b) {
    return std::abs(a / cp.col - b / cp.col) + std::abs(a % cp.col - b % cp.col) == 1;
  };
  if (!body.empty() && !near(ends[0], body.front())) std::swap(ends[0], ends[1]);
  std::vector<int> path{ends[0]};
  path.insert(path.end(), body.begin(), body.end());
  path.push_back(ends[1]);
  return path;
}

std::string DragsFor(const std::vector<int>& path, const std::vector<Cell>& at) {
  std::ostringstream s;
  size_t from = 0;
  for (size_t i = 1; i < path.size(); ++i) {
    const bool last = i + 1 == path.size();
    const bool turns = !last && (path[i] - path[i - 1]) != (path[i + 1] - path[i]);
    if (!last && !turns) continue;
    const Cell a = at.at(static_cast<size_t>(path[from])), b = at.at(static_cast<size_t>(path[i]));
    s << "drag " << a.x << " " << a.y << " " << b.x << " " << b.y << " "
      << 0.1 * static_cast<double>(i - from) << "\n";
    from = i;
  }
  return s.str();
}

std::string SolveScript(const Checkpoint& cp, const std::vector<Cell>& at) {
  std::string drags;
  for (int color = 1; color <= cp.target; ++color)
    drags += DragsFor(SolutionOf(cp, color), at) + "wait 0.2\n";
  return drags;
}

std::vector<Cell> BoardCells(const std::vector<std::string>& tree) {
  std::vector<Cell> cells;
  for (const std::string& line : tree)
    if (Path(line).ends_with("/gameBox/game_block/G00302"))
      cells.push_back({Number(line, "x"), Number(line, "y")});
  return cells;
}

}  // namespace trio::testing
