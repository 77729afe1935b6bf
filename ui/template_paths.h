// The widget paths a screen's or dialog's template gives its component: reading them in the
// factory, and finding the nodes they name (the node-only companion of Utils::FindWidget).
#pragma once

#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/dev_log.h"
#include "platform/scene/node.h"

namespace trio {

struct PathMember {
  std::string_view key;
  std::string* out;
};

// Reads each of `members` as a text into its `out`, after checking that the template has no
// member besides them, `others` (which the caller reads after) and the ones every entry has.
// False with `error` set, worded as for any template member, on the first fault.
bool ReadPaths(const nlohmann::json& p, std::initializer_list<PathMember> members, std::string& error,
               std::initializer_list<std::string_view> others = {});

// Reads `key` as a list of non-empty texts (widget or picture paths) of exactly `count` entries
// (any number when `count` is 0); an absent member leaves `out` empty.
bool ReadPathList(const nlohmann::json& p, std::string_view key, size_t count, std::vector<std::string>& out,
                  std::string& error);

// The node at `path` below `from`; null for an empty path (a part the template leaves out), and
// null with a log line under `owner` when the template names a node it lacks.
inline engine::Node* NodeAt(engine::Node& from, const std::string& path, std::string_view owner,
                            std::string_view what) {
  if (path.empty()) return nullptr;
  engine::Node* n = from.Find(path);
  if (!n) engine::DevLog::Write(std::string(owner) + ": no " + std::string(what) + " at \"" + path + "\"");
  return n;
}

}  // namespace trio
