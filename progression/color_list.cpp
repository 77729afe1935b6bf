/*
 * Turns a template's JSON array of colour strings into engine colours and picks one of a screen's
 * two lists by skin id.
 */
#include "progression/color_list.h"

#include "platform/widgets/widget_params.h"

namespace trio {

namespace {

constexpr int kSkinWithOwnColors = 2;

}  // namespace

bool ReadColorList(const nlohmann::json& p, std::string_view key, size_t minimum, std::string_view owner,
                   std::vector<engine::Color>& out, std::string& error) {
  const std::string name(key);
  if (!p.contains(name) || !p[name].is_array()) {
    error = std::string(owner) + " needs \"" + name + "\", a list of colours";
    return false;
  }
  // Cleared before the entries are read, so a bad third entry returns false with the first two
  // left in `out`.
  out.clear();
  for (const nlohmann::json& entry : p[name]) {
    engine::Color c;
    // ReadColor looks up a named member, so the bare array entry is wrapped in an object first.
    const nlohmann::json holder = {{"c", entry}};
    if (!engine::ReadColor(holder, "c", c, error)) {
      error = "\"" + name + "\": every entry must be a colour \"#rrggbb\" or \"#rrggbbaa\"";
      return false;
    }
    out.push_back(c);
  }
  if (out.size() < minimum) {
    error = "\"" + name + "\" needs at least " + std::to_string(minimum) + " colours";
    return false;
  }
  return true;
}

// Returns a reference to one of the arguments, so that list must outlive its use.
const std::vector<engine::Color>& ColorsForSkin(int skinId, const std::vector<engine::Color>& skin1,
                                                const std::vector<engine::Color>& skin2) {
  return skinId == kSkinWithOwnColors ? skin2 : skin1;
}

}  // namespace trio
