// When a search may step diagonally. Every game searches with NEVER; the other rules are kept
// for callers that want 8-neighbour movement.
#pragma once

namespace trio {

enum class DiagonalMovement {
  ALWAYS = 1,
  NEVER = 2,
  IFATMOSTONEOBSTACLE = 3,  // a diagonal needs at least one of its two straight sides open
  ONLYWHENNOOBSTACLES = 4,  // a diagonal needs both of its straight sides open
};

}  // namespace trio
