// A pair of grid coordinates, as passed to a search.
#pragma once

namespace trio {

struct AVec2 {
  int x = 0;
  int y = 0;
};

}  // namespace trio
