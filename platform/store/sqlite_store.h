// The key-value store on disk: one SQLite database with the table
// kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID. Integers are stored as
// INTEGER, floats as REAL, strings as TEXT. Every write is its own committed transaction in a
// write-ahead journal, so a killed process never loses a write that returned, nor corrupts the
// file; inside BeginFrameWrites / CommitFrameWrites the writes of a frame share one transaction,
// committed when the frame ends.
//
// Writes wait in memory until their commit and reads see them there first. A commit that fails
// (disk full, I/O error) leaves the file at the last commit that succeeded and keeps the writes
// waiting: every later commit tries them again, together with whatever came since, until one
// succeeds. The failure goes to the developer log and, once per run of failures, to the handler.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/pending_writes.h"
#include "platform/store/persistent_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore : public PersistentStore {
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

  // Caps the file at `pages` database pages (never below its present size): a full disk on
  // demand, for tests. A later call with a higher cap gives the space back.
  void SetPageLimit(int pages);

  bool HasUnsavedWrites() const override { return !pending_.empty(); }
  const std::string& saveError() const override { return pending_.saveError(); }
  void SetSaveFailedHandler(std::function<void()> handler) override {
    pending_.SetSaveFailedHandler(std::move(handler));
  }

 private:
  explicit SqliteStore(sqlite3* db) : db_(db) {}
  bool Prepare(std::string& error);
  // Runs the lookup of `key`; true with the statement on its row when the key exists.
  bool Lookup(std::string_view key);
  void Put(std::string_view key, StoredValue value);
  // Commits every waiting write in one transaction; keeps them all when that fails.
  void Save();
  bool WriteWaiting(std::string& error);
  // Runs a statement without results; false with SQLite's message in `error`.
  bool Step(sqlite3_stmt* stmt, std::string& error);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  bool frameWrites_ = false;
  PendingWrites pending_;
};

}  // namespace engine
