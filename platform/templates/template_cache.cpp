/*
 * Keeps parsed JSON documents in one process-wide map and hands them out as shared, read-only
 * pointers. Load fills the map one file at a time; Preload parses several files in parallel but
 * looks up and inserts entries on the calling thread. The map has no lock, so Load, Preload and
 * Clear must not run at the same time on different threads.
 */
#include "platform/templates/template_cache.h"

#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/parallel.h"
#include "platform/resources/resources.h"
#include "platform/world.h"

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>>& Entries() {
  static std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> entries;
  return entries;
}

// nlohmann prefixes its messages with "[json.exception.parse_error.101] "; the rest says it all.
std::string ParseMessage(const char* what) {
  // "[some.id] text" becomes "text": the erased part runs through the bracket and the space after
  // it. A message of another form passes unchanged.
  std::string message = what;
  if (!message.empty() && message[0] == '[') {
    const size_t close = message.find("] ");
    if (close != std::string::npos) message.erase(0, close + 2);
  }
  return message;
}

// The line break marks where the folder ends, so "a" with "bc" and "ab" with "c" get different
// keys.
std::string KeyOf(const Resources& resources, std::string_view resourcePath) {
  std::string key = resources.root();
  key += '\n';
  key += resourcePath;
  return key;
}

// Reads and parses one file; touches nothing shared, so it may run on any thread.
std::shared_ptr<const nlohmann::json> ReadParsed(const Resources& resources, std::string_view resourcePath,
                                                 std::string& error) {
  std::string readError;
  const std::optional<std::string> text = resources.LoadText(resourcePath, readError, ".json");
  if (!text) {
    error = readError.empty() ? "cannot read the template file" : readError;
    return nullptr;
  }
  auto parsed = std::make_shared<nlohmann::json>();
  try {
    *parsed = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::exception& e) {
    error = "malformed JSON: " + ParseMessage(e.what());
    return nullptr;
  }
  return parsed;
}

}  // namespace

std::shared_ptr<const nlohmann::json> TemplateCache::Load(std::string_view resourcePath, std::string& error) {
  World* world = World::TryGet();
  if (!world || !world->resources) {
    error = "no resources to load templates from";
    return nullptr;
  }
  std::string key = KeyOf(*world->resources, resourcePath);
  auto& entries = Entries();
  if (auto it = entries.find(key); it != entries.end()) return it->second;
  std::shared_ptr<const nlohmann::json> entry = ReadParsed(*world->resources, resourcePath, error);
  // The caller shares ownership with the map, so a document in use outlives Clear.
  if (entry) entries.emplace(std::move(key), entry);
  return entry;
}

void TemplateCache::Preload(std::span<const std::string> resourcePaths) {
  World* world = World::TryGet();
  if (!world || !world->resources) return;
  const Resources& resources = *world->resources;
  auto& entries = Entries();
  std::vector<std::string> missing;
  for (const std::string& path : resourcePaths)
    if (!entries.contains(KeyOf(resources, path))) missing.push_back(path);
  // Sized before the tasks start, so each task writes its own element and the vector never
  // reallocates under them. No lock is needed for the results.
  std::vector<std::shared_ptr<const nlohmann::json>> parsed(missing.size());
  RunInParallel(missing.size(), [&](size_t i) {
    std::string ignored;  // Load reports it when the file is asked for
    parsed[i] = ReadParsed(resources, missing[i], ignored);
  });
  // A path given twice is parsed twice, but emplace keeps the first entry. Files that failed left
  // a null here and are skipped, which keeps nulls out of the map.
  for (size_t i = 0; i < missing.size(); ++i)
    if (parsed[i]) entries.emplace(KeyOf(resources, missing[i]), std::move(parsed[i]));
}

void TemplateCache::Clear() { Entries().clear(); }

}  // namespace engine
