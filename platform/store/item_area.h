// A storage area of named text items, each set or removed on its own, the way a browser's
// local storage keeps them. Names and texts are UTF-8 here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ItemArea {
 public:
  virtual ~ItemArea() = default;
  virtual std::optional<std::string> Get(std::string_view name) = 0;
  // False with `error` set when the item cannot be kept (the area is full, or refuses writes).
  virtual bool Set(std::string_view name, std::string_view text, std::string& error) = 0;
  virtual void Remove(std::string_view name) = 0;
  // The names of every item beginning with `prefix`.
  virtual std::vector<std::string> Names(std::string_view prefix) = 0;
};

}  // namespace engine
