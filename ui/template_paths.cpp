#include "ui/template_paths.h"

#include <nlohmann/json.hpp>

#include "platform/templates/template_fields.h"

namespace trio {

bool ReadPaths(const nlohmann::json& p, std::initializer_list<PathMember> members, std::string& error,
               std::initializer_list<std::string_view> others) {
  // What is left once the paths are taken out must all be known: the same check, and the same
  // first unknown member reported, as one list of every key would give.
  nlohmann::json rest = p;
  if (rest.is_object())
    for (const PathMember& m : members) rest.erase(std::string(m.key));
  if (!engine::CheckMembers(rest, others, error)) return false;
  for (const PathMember& m : members)
    if (!engine::ReadMember(p, m.key, *m.out, error)) return false;
  return true;
}

bool ReadPathList(const nlohmann::json& p, std::string_view key, size_t count, std::vector<std::string>& out,
                  std::string& error) {
  out.clear();
  const std::string name(key);
  if (!p.is_object() || !p.contains(name)) return true;
  const nlohmann::json& list = p[name];
  const std::string wanted = count ? std::to_string(count) + " " : "";
  if (!list.is_array() || (count && list.size() != count)) {
    error = "\"" + name + "\" must be a list of " + wanted + "paths";
    return false;
  }
  for (const nlohmann::json& entry : list) {
    if (!entry.is_string() || entry.get<std::string>().empty()) {
      error = "\"" + name + "\": every entry must be a path";
      return false;
    }
    out.push_back(entry.get<std::string>());
  }
  return true;
}

}  // namespace trio
