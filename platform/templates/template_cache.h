// Parsed template files, read through the current world's resources the first time they are
// asked for and kept for the rest of the run. Entries are keyed by the assets folder too, so a
// world with other assets (a test's temporary folder) never sees another folder's templates.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class TemplateCache {
 public:
  // The parsed JSON of `resourcePath` (".json" added), or null with `error` saying why
  // (no world, unreadable file, malformed JSON). Failures are not cached: a fixed file loads.
  static std::shared_ptr<const nlohmann::json> Load(std::string_view resourcePath, std::string& error);
  // Reads and parses the files not cached yet on a few threads at once, so that checking every
  // template at start-up does not parse them one after another. Those that parse are cached;
  // the others are left for Load to read again and report.
  static void Preload(std::span<const std::string> resourcePaths);
  static void Clear();
};

}  // namespace engine
