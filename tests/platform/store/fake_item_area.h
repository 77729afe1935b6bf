// A storage area in memory for the store on text items: the items outlive each store made on
// them (a page reloaded), the area can be made full, and it can stop taking changes after a
// number of them, the way a closed page stops in the middle of a commit.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/store/item_area.h"

namespace engine::store_testing {

struct FakeItems {
  std::map<std::string, std::string, std::less<>> items;
  size_t capacity = SIZE_MAX;       // bytes of names and texts together
  size_t changesLeft = SIZE_MAX;    // after these, changes are silently lost
  size_t sets = 0;

  size_t Used() const {
    size_t used = 0;
    for (const auto& [name, text] : items) used += name.size() + text.size();
    return used;
  }
};

class FakeItemArea final : public ItemArea {
 public:
  explicit FakeItemArea(std::shared_ptr<FakeItems> items) : items_(std::move(items)) {}

  std::optional<std::string> Get(std::string_view name) override {
    const auto it = items_->items.find(name);
    if (it == items_->items.end()) return std::nullopt;
    return it->second;
  }
  bool Set(std::string_view name, std::string_view text, std::string& error) override {
    FakeItems& f = *items_;
    const auto it = f.items.find(name);
    const size_t old = it == f.items.end() ? 0 : it->first.size() + it->second.size();
    if (f.Used() - old + name.size() + text.size() > f.capacity) {
      error = "the quota has been exceeded";
      return false;
    }
    if (!Change()) return true;
    ++f.sets;
    f.items[std::string(name)] = std::string(text);
    return true;
  }
  void Remove(std::string_view name) override {
    if (!Change()) return;
    if (const auto it = items_->items.find(name); it != items_->items.end()) items_->items.erase(it);
  }
  std::vector<std::string> Names(std::string_view prefix) override {
    std::vector<std::string> names;
    for (const auto& [name, text] : items_->items)
      if (name.rfind(prefix, 0) == 0) names.push_back(name);
    return names;
  }

 private:
  bool Change() {
    if (items_->changesLeft == 0) return false;
    if (items_->changesLeft != SIZE_MAX) --items_->changesLeft;
    return true;
  }
  std::shared_ptr<FakeItems> items_;
};

}  // namespace engine::store_testing
