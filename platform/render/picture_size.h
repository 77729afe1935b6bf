// The pixel size a picture is drawn at: the asked width and height, a zero side following the
// picture's own shape, both zero its own size.
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

inline void FillMissingSide(int naturalWidth, int naturalHeight, int& width, int& height) {
  if (width == 0 && height == 0) {
    width = naturalWidth;
    height = naturalHeight;
  } else if (width == 0) {
    width = std::max(1, static_cast<int>(std::lround(static_cast<double>(naturalWidth) * height / naturalHeight)));
  } else if (height == 0) {
    height = std::max(1, static_cast<int>(std::lround(static_cast<double>(naturalHeight) * width / naturalWidth)));
  }
}

}  // namespace engine
