// What a colour-link solver reports about a board given only its end points.
#pragma once

#include <cstdint>
#include <vector>

namespace linkgen {

struct SolveResult {
  int solutions = 0;       // found, up to the limit asked for
  int64_t nodes = 0;       // search steps taken; a measure of how hard the board is
  bool aborted = false;    // the step budget ran out before the count was settled
  std::vector<int> first;  // colour of every cell in the first solution found
};

}  // namespace linkgen
