// Resources by path, relative to the assets folder: "Config/Player" is Config/Player.json,
// "Prefabs/G001" is Prefabs/G001.json, "sounds/click" a sound clip, and so on.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
 public:
  explicit Resources(std::string assetsRoot) : root_(std::move(assetsRoot)) {}
  const std::string& root() const { return root_; }
  // The file of a resource: root + "/" + path + extension. Paths that climb out of the
  // assets folder ("..", absolute paths) resolve to nothing.
  std::optional<std::string> FilePath(std::string_view resourcePath, std::string_view extension) const;
  // The text of "path.json" (or another extension); nullopt with `error` set when it cannot be read.
  std::optional<std::string> LoadText(std::string_view resourcePath, std::string& error,
                                      std::string_view extension = ".json") const;
  // The first existing file among the extensions, in order.
  std::optional<std::string> FindFile(std::string_view resourcePath,
                                      std::initializer_list<std::string_view> extensions) const;

 private:
  std::string root_;
};

}  // namespace engine
