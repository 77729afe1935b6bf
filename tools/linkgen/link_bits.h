// A board of up to 128 places as the bits of one 128-bit word, for the fast solver: a set of cells
// is one word, and "the neighbours of every cell of a set" is four shifts. Each row gets one spare
// place at its right end that never holds a cell, so a shift by one place never wraps a cell into
// the next row.
#pragma once

#include <cstdint>

namespace linkgen {

__extension__ typedef unsigned __int128 Bits;

inline Bits Bit(int spot) { return Bits{1} << spot; }

// The sets counted are a cell's neighbours, four bits at most: clearing them one by one beats the
// library's population count, which a build for any x86-64 calls instead of using the instruction.
template <class Set>
int CountFew(Set x) {
  int n = 0;
  for (; x != 0; x &= x - 1) ++n;
  return n;
}

// The lowest set bit of a non-empty set.
inline int LowestSpot(Bits x) {
  const uint64_t low = static_cast<uint64_t>(x);
  return low != 0 ? __builtin_ctzll(low) : 64 + __builtin_ctzll(static_cast<uint64_t>(x >> 64));
}

struct NeighbourCounts {
  Bits atLeast2, atLeast3;
};

// Per cell, whether two or more and three or more of the four sets hold it (one set per side:
// the cells whose neighbour on that side counts).
inline NeighbourCounts CountNeighbours(Bits a, Bits b, Bits c, Bits d) {
  const Bits ab = a & b, cd = c & d, aOrB = a | b, cOrD = c | d;
  return {ab | cd | (aOrB & cOrD), (ab & cOrD) | (cd & aOrB)};
}

class BitGrid {
 public:
  static bool Fits(int rows, int cols) { return rows >= 1 && cols >= 1 && rows * (cols + 1) <= 128; }

  // A board that does not fit has no cells.
  BitGrid(int rows, int cols) : cols_(cols), stride_(cols + 1) {
    if (!Fits(rows, cols)) return;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) cells_ |= Bit(r * stride_ + c);
  }

  int SpotOf(int index) const { return index / cols_ * stride_ + index % cols_; }
  int IndexOf(int spot) const { return spot / stride_ * cols_ + spot % stride_; }
  Bits Cells() const { return cells_; }

  // Per direction, the cells whose neighbour on that side is in `x`.
  Bits RightIn(Bits x) const { return (x >> 1) & cells_; }
  Bits LeftIn(Bits x) const { return (x << 1) & cells_; }
  Bits BelowIn(Bits x) const { return (x >> stride_) & cells_; }
  Bits AboveIn(Bits x) const { return (x << stride_) & cells_; }
  // Per cell, whether two or more and three or more of its neighbours are in `x`.
  NeighbourCounts CountAround(Bits x) const {
    return CountNeighbours(RightIn(x), LeftIn(x), BelowIn(x), AboveIn(x));
  }
  // The cells beside some cell of `x`.
  Bits Around(Bits x) const { return RightIn(x) | LeftIn(x) | BelowIn(x) | AboveIn(x); }

  // The cells of `within` connected to `seed` (which lies in `within`) through side neighbours.
  Bits Flood(Bits seed, Bits within) const {
    Bits region = seed;
    while (true) {
      const Bits grown = (region | Around(region)) & within;
      if (grown == region) return region;
      region = grown;
    }
  }

 private:
  int cols_, stride_;
  Bits cells_ = 0;
};

}  // namespace linkgen
