#include "core/path_finder/a_star.h"

#include <algorithm>
#include <cstdlib>

namespace trio {

namespace {

constexpr float kStraightStep = 1.0f;
constexpr float kDiagonalStep = 1.4f;

// Smallest f last, so it is taken next; among equal f the node opened most recently stays
// last, which makes every search repeatable. An insertion sort is stable as std::stable_sort
// is, so the order is the same, but it needs no buffer from the heap; the list is nearly in
// order after each step.
void SortSmallestFLast(std::vector<Node*>& list) {
  for (size_t i = 1; i < list.size(); ++i) {
    Node* node = list[i];
    size_t at = i;
    for (; at > 0 && list[at - 1]->f < node->f; --at) list[at] = list[at - 1];
    list[at] = node;
  }
}

}  // namespace

AStar::AStar(Grid& grid, DiagonalMovement diagonalMovement, HeuristicType heuristicType)
    : grid(grid), diagonalMovement(diagonalMovement), heuristictType(heuristicType) {}

float AStar::doCost(float dx, float dy) const { return HeuristicCost(heuristictType, dx, dy); }

std::vector<Node*> AStar::Find(AVec2 startPos, AVec2 endPos) {
  std::vector<Node*> path;
  Find(startPos, endPos, path);
  return path;
}

void AStar::Find(AVec2 startPos, AVec2 endPos, std::vector<Node*>& path) {
  path.clear();
  openList.clear();
  grid.Clear();
  if (!grid.isInside(startPos.x, startPos.y) || !grid.isInside(endPos.x, endPos.y)) return;

  Node& start = grid.getNode(startPos.x, startPos.y);
  const Node& end = grid.getNode(endPos.x, endPos.y);
  // Clear skips blocked nodes, and a blocked start may still hold a parent from a search made
  // while it was open; following that link would leave this search's path.
  start.ResetSearch();

  openList.push_back(&start);
  start.isOpened = true;
  while (!openList.empty()) {
    Node* node = openList.back();
    openList.pop_back();
    node->isClosed = true;
    if (node->x == end.x && node->y == end.y) {
      BackTrace(node, path);
      return;
    }

    grid.find(*node, diagonalMovement, neighbours);
    for (Node* n : neighbours) {
      if (n->isClosed) continue;
      const float step = (n->x == node->x || n->y == node->y) ? kStraightStep : kDiagonalStep;
      const float ng = node->g + step;
      if (n->isOpened && !(ng < n->g)) continue;
      n->g = ng;
      n->h = doCost(static_cast<float>(std::abs(n->x - end.x)), static_cast<float>(std::abs(n->y - end.y)));
      n->parent = node;
      n->f = n->h + n->g;
      if (!n->isOpened) {
        openList.push_back(n);
        n->isOpened = true;
      }
    }
    SortSmallestFLast(openList);
  }
}

std::vector<Node*> AStar::BackTrace(Node* node) const {
  std::vector<Node*> path;
  BackTrace(node, path);
  return path;
}

void AStar::BackTrace(Node* node, std::vector<Node*>& path) const {
  path.clear();
  // A search never links nodes into a loop, but parents set by hand could; stop at the first
  // node seen twice rather than grow forever. Paths are board-sized, so the scan is cheap.
  for (Node* current = node; current != nullptr; current = current->parent) {
    if (std::find(path.begin(), path.end(), current) != path.end()) break;
    path.push_back(current);
  }
  std::reverse(path.begin(), path.end());
}

}  // namespace trio
