#include "progression/record_row.h"

#include <algorithm>

namespace trio {

float ProgressFill(int value, int target) {
  if (target <= 0) return 1.0f;
  return std::clamp(static_cast<float>(value) / static_cast<float>(target), 0.0f, 1.0f);
}

}  // namespace trio
