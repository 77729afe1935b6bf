#include "platform/templates/template_cache.h"

#include <map>
#include <nlohmann/json.hpp>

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
  std::string message = what;
  if (!message.empty() && message[0] == '[') {
    const size_t close = message.find("] ");
    if (close != std::string::npos) message.erase(0, close + 2);
  }
  return message;
}

}  // namespace

std::shared_ptr<const nlohmann::json> TemplateCache::Load(std::string_view resourcePath, std::string& error) {
  World* world = World::TryGet();
  if (!world || !world->resources) {
    error = "no resources to load templates from";
    return nullptr;
  }
  std::string key = world->resources->root();
  key += '\n';
  key += resourcePath;
  auto& entries = Entries();
  if (auto it = entries.find(key); it != entries.end()) return it->second;

  std::string readError;
  const std::optional<std::string> text = world->resources->LoadText(resourcePath, readError, ".json");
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
  std::shared_ptr<const nlohmann::json> entry = std::move(parsed);
  entries.emplace(std::move(key), entry);
  return entry;
}

void TemplateCache::Clear() { Entries().clear(); }

}  // namespace engine
