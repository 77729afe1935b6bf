// The store in the browser's local storage: the item store on an area that forwards to
// window.localStorage (web_store.js).
#include <nlohmann/json.hpp>

#include "platform/log/dev_log.h"
#include "platform/store/item_store.h"
#include "platform/web/web_devices.h"
#include "platform/web/web_js_text.h"

extern "C" {
// Returned blocks belong to the caller, and TakeJsText frees them. Null differs by call: storage
// is usable for open, no such item for get, success for set.
void* trio_storage_open();
void* trio_storage_get(const char* name, size_t nameLength);
void* trio_storage_set(const char* name, size_t nameLength, const char* text, size_t textLength);
void trio_storage_remove(const char* name, size_t nameLength);
void* trio_storage_names(const char* prefix, size_t prefixLength);
}

namespace engine {

namespace {

using web::JsData;
using web::TakeJsText;

class LocalStorageArea final : public ItemArea {
 public:
  // An item holding empty text comes back as an empty string, a missing one as nullopt.
  std::optional<std::string> Get(std::string_view name) override {
    return TakeJsText(trio_storage_get(JsData(name), name.size()));
  }
  bool Set(std::string_view name, std::string_view text, std::string& error) override {
    const std::optional<std::string> failure =
        TakeJsText(trio_storage_set(JsData(name), name.size(), JsData(text), text.size()));
    // No text means the item was stored, and `error` is then left as it was.
    if (!failure) return true;
    error = *failure;
    return false;
  }
  void Remove(std::string_view name) override { trio_storage_remove(JsData(name), name.size()); }
  // The names arrive as one JSON array, so a name containing a comma or line break stays whole.
  std::vector<std::string> Names(std::string_view prefix) override {
    std::vector<std::string> names;
    const std::string list = TakeJsText(trio_storage_names(JsData(prefix), prefix.size())).value_or("[]");
    // The false turns exceptions off: malformed text yields a discarded value, which fails the
    // array check and gives an empty list.
    const nlohmann::json parsed = nlohmann::json::parse(list, nullptr, false);
    if (!parsed.is_array()) return names;
    for (const nlohmann::json& name : parsed)
      if (name.is_string()) names.push_back(name.get<std::string>());
    return names;
  }
};

}  // namespace

// Storage is tried first, so a refusal shows up here with its reason and not at the first read.
// The ItemStore takes ownership of the area.
std::unique_ptr<PersistentStore> CreateWebStore(const std::string& keyPrefix, std::string& error) {
  if (const std::optional<std::string> refused = TakeJsText(trio_storage_open())) {
    error = "the browser's local storage cannot be used: " + *refused;
    return nullptr;
  }
  return std::make_unique<ItemStore>(std::make_unique<LocalStorageArea>(), keyPrefix);
}

}  // namespace engine
