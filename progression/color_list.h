// The colour lists that the progression screens' templates give their components: the day
// backgrounds of the sign-in, the claim buttons of the achievement and task rows.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

namespace trio {

// Reads `key` of `p`, a list of at least `minimum` colours "#rrggbb" or "#rrggbbaa", into
// `out`. False with `error` set, naming `owner`, when it is missing or malformed.
bool ReadColorList(const nlohmann::json& p, std::string_view key, size_t minimum, std::string_view owner,
                   std::vector<engine::Color>& out, std::string& error);

// The list a screen uses under skin `skinId`: skin 2 has its own colours.
const std::vector<engine::Color>& ColorsForSkin(int skinId, const std::vector<engine::Color>& skin1,
                                                const std::vector<engine::Color>& skin2);

}  // namespace trio
