// The key-value store on disk: one SQLite database with the table
// kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID. Integers are stored as
// INTEGER, floats as REAL, strings as TEXT. Every write is its own committed transaction in a
// write-ahead journal, so a killed process never loses a write that returned, nor corrupts the
// file; inside BeginFrameWrites / CommitFrameWrites the writes of a frame share one transaction,
// committed when the frame ends. Write failures after opening (disk full, ...) go to the
// developer log.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/key_value_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore : public KeyValueStore {
 public:
  // Opens the database at `path`, creating it when no file is there. A file that is not a
  // database of ours (garbage, a text file, a damaged database, a kv table of another shape,
  // a read-only file) gives null with `error` set, and is left exactly as it was.
  static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string& error);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int32_t GetInt(std::string_view key, int32_t defaultValue) override;
  void SetInt(std::string_view key, int32_t value) override;
  float GetFloat(std::string_view key, float defaultValue) override;
  void SetFloat(std::string_view key, float value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) override;
  void DeleteAll() override;
  void BeginFrameWrites() override;
  void CommitFrameWrites() override;

 private:
  explicit SqliteStore(sqlite3* db) : db_(db) {}
  bool Prepare(std::string& error);
  // Runs the lookup of `key`; true with the statement on its row when the key exists.
  bool Lookup(std::string_view key);
  void Write(std::string_view key, const char* what);
  void Fail(std::string_view action, std::string_view key);
  // Opens the frame's transaction before its first write.
  void OpenFrameTransaction();

  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  bool frameWrites_ = false;
  bool inTransaction_ = false;
};

}  // namespace engine
