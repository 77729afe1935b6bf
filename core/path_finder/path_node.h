// One cell of a path-finder grid: its coordinates, whether it may be entered, and the state
// the current search keeps in it.
#pragma once

namespace trio {

struct Node {
  Node(int x, int y, bool isWalk) : x(x), y(y), isWalk(isWalk) {}

  // Forgets everything a search wrote into the node; walkability stays.
  void ResetSearch() {
    g = h = f = 0.0f;
    isOpened = isClosed = false;
    parent = nullptr;
  }

  int x;
  int y;
  float g = 0.0f;  // cost of the best known path from the start
  float h = 0.0f;  // estimate from here to the end
  float f = 0.0f;  // g + h
  bool isWalk;
  bool isOpened = false;   // put on the open list during the current search
  bool isClosed = false;   // expanded during the current search
  Node* parent = nullptr;  // predecessor on the best known path; a node of the same grid
};

}  // namespace trio
