// Distance estimates from a cell to the end of a search, given the absolute coordinate
// differences dx and dy (both >= 0). No weight factor is applied.
#pragma once

namespace trio {

enum class HeuristicType {
  MANHATTAN = 0,
  EUCLIDEAN = 1,
  OCTILE = 2,
  CHEBYSHEV = 3,
};

float manhattan(float dx, float dy);
float euclidean(float dx, float dy);
// The factor is sqrt(dx^2 + dy^2) - 1, taken from the differences themselves rather than the
// constant sqrt(2) - 1, so it grows with the distance: beyond one diagonal step this estimate
// overshoots and searches with it are not guaranteed to find a shortest path.
float octile(float dx, float dy);
float chebyshev(float dx, float dy);

// The estimate of `type`; 0 for a value outside the enumeration.
float HeuristicCost(HeuristicType type, float dx, float dy);

}  // namespace trio
