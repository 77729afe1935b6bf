// Parsed template files, read through the current world's resources the first time they are
// asked for and kept for the rest of the run. Entries are keyed by the assets folder too, so a
// world with other assets (a test's temporary folder) never sees another folder's templates.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

class TemplateCache {
 public:
  // The parsed JSON of `resourcePath` (".json" added), or null with `error` saying why
  // (no world, unreadable file, malformed JSON). Failures are not cached: a fixed file loads.
  static std::shared_ptr<const nlohmann::json> Load(std::string_view resourcePath, std::string& error);
  static void Clear();
};

}  // namespace engine
