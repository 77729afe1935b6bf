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

}  // namespace trio
