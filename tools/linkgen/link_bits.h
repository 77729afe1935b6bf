// A board of up to 128 places as the bits of one 128-bit word, for the fast solver: a set of cells
// is one word, and "the neighbours of every cell of a set" is four shifts. Each row gets one spare
// place at its right end that never holds a cell, so a shift by one place never wraps a cell into
// the next row.
#pragma once

#include <cstdint>

namespace linkgen {

__extension__ typedef unsigned __int128 Bits;

inline Bits Bit(int spot) { return Bits{1} << spot; }

inline int PopCount(Bits x) {
  return __builtin_popcountll(static_cast<uint64_t>(x)) +
         __builtin_popcountll(static_cast<uint64_t>(x >> 64));
}

// The lowest set bit of a non-empty set.
inline int LowestSpot(Bits x) {
  const uint64_t low = static_cast<uint64_t>(x);
  return low != 0 ? __builtin_ctzll(low) : 64 + __builtin_ctzll(static_cast<uint64_t>(x >> 64));
}

class BitGrid {
 public:
  static bool Fits(int rows, int cols) { return rows >= 1 && cols >= 1 && rows * (cols + 1) <= 128; }

  BitGrid(int rows, int cols) : cols_(cols), stride_(cols + 1) {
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

// Per cell, whether two or more (`atLeast2`) and three or more (`atLeast3`) of its neighbours lie
// in the set counted.
struct NeighbourCounts {
  Bits atLeast2, atLeast3;
};

inline NeighbourCounts CountNeighbours(const BitGrid& grid, Bits x) {
  const Bits a = grid.RightIn(x), b = grid.LeftIn(x), c = grid.BelowIn(x), d = grid.AboveIn(x);
  const Bits ab = a & b, cd = c & d, aOrB = a | b, cOrD = c | d;
  return {ab | cd | (aOrB & cOrD), (ab & cOrD) | (cd & aOrB)};
}

}  // namespace linkgen
