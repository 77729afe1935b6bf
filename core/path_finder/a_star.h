// A* search over a caller's Grid. One searcher may run any number of searches in a row; each
// search starts by resetting the grid's walkable nodes, and the searcher keeps only its work
// lists (their storage) between them.
#pragma once

#include <vector>

#include "core/path_finder/a_vec2.h"
#include "core/path_finder/diagonal_movement.h"
#include "core/path_finder/grid.h"
#include "core/path_finder/heuristic.h"
#include "core/path_finder/path_node.h"

namespace trio {

class AStar {
 public:
  explicit AStar(Grid& grid, DiagonalMovement diagonalMovement = DiagonalMovement::NEVER,
                 HeuristicType heuristicType = HeuristicType::MANHATTAN);

  // The path from start to end, both included, in walking order; empty when the end cannot
  // be reached or either point lies outside the grid. The start is used even when it is
  // blocked; a blocked end is only reached when it is also the start. The nodes are the
  // grid's own: the next search on the grid overwrites everything in them but x and y.
  std::vector<Node*> Find(AVec2 startPos, AVec2 endPos);
  // The same into `path`, emptied first. Its storage and the searcher's own are kept, so a
  // caller searching every frame allocates nothing once they have grown.
  void Find(AVec2 startPos, AVec2 endPos, std::vector<Node*>& path);

  // `node` preceded by its chain of parents. Empty for no node.
  std::vector<Node*> BackTrace(Node* node) const;
  void BackTrace(Node* node, std::vector<Node*>& path) const;

  // The heuristic estimate for the absolute coordinate differences dx and dy.
  float doCost(float dx, float dy) const;

 private:
  std::vector<Node*> openList;
  std::vector<Node*> neighbours;  // of the node being expanded
  Grid& grid;
  DiagonalMovement diagonalMovement;
  HeuristicType heuristictType;
};

}  // namespace trio
