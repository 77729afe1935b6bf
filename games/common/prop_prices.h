// What the props of the number boards cost in diamonds, by prop id - 1.
#pragma once

#include <array>

namespace trio {

inline constexpr std::array<int, 3> COMMON_CONFIG_PROP = {0, 200, 300};

}  // namespace trio
