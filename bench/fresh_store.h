// A new, empty save.db in its own temporary folder, for benchmarks that measure real writes.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/sqlite_store.h"

namespace bench {

// Null (with `error` set) when the database cannot be made.
inline std::unique_ptr<engine::SqliteStore> FreshDiskStore(const std::string& name, std::string& error) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("trio-bench-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return engine::SqliteStore::Open((dir / "save.db").string(), error);
}

}  // namespace bench
