/*
 * Turns a checkpoint and a tree dump of its board into one drag script, by passing each colour's
 * solution and the cell centres to the link_solution helpers.
 */
#include "app/link_screen.h"


#include "app/merge_screen.h"

namespace trio::testing {

Checkpoint ReadCheckpoint(int id) {
  const LinkCheckpoint* cp = FindLinkCheckpoint(id);
  return cp ? *cp : Checkpoint{};
}

std::string SolveScript(const Checkpoint& cp, const std::vector<Cell>& at) {
  std::string drags;
  // Colours count from 1 up to and including target; one without exactly two end points adds only
  // its wait.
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
