// The cells of a colour-link board and the directions a path piece can point in.
#pragma once

namespace trio {

enum class Node_type {
  NONE = 0,     // empty
  TARGET = 1,   // an end point; keeps its colour for the whole game
  SEGMENT = 2,  // covered by a path
};

// The way a path enters a cell, used to draw its piece.
enum class Direction {
  NONE = 0,
  UP = 1,
  RIGHT = 2,
  DOWN = 3,
  LEFT = 4,
};

// One cell. A path is a run of cells linked forwards by `next` and backwards by `per`; a link
// that points at the cell itself means there is none.
struct Color_Node {
  int index = 0;
  int color = 0;  // 0 none, else 1 to the checkpoint's number of colours
  int per = 0;
  int next = 0;
  Node_type type = Node_type::NONE;

  Color_Node() = default;
  Color_Node(int idx, int cr) : index(idx), color(cr), per(idx), next(idx) {}

  bool HasPer() const { return per != index; }
  bool HasNext() const { return next != index; }
  // Drops both links.
  void Unlink() { per = next = index; }
};

}  // namespace trio
