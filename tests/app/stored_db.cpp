/*
 * Reads, prepares and checks the kv table of a save database directly through SQLite, apart from
 * the game's own code. Every function opens its own connection and closes it before returning, so
 * no handle is held between calls. The functions that set a value share Run, which reports success
 * only if a row changed. The two readers open the file read-only and give empty results when there
 * is nothing to read.
 */
#include "app/stored_db.h"

#include <sqlite3.h>

namespace trio::testing {

namespace {

// Runs one statement with an optional key and value bound as ?1 and ?2.
template <class Bind>
bool Run(const std::string& db, const char* sql, Bind bind) {
  sqlite3* h = nullptr;
  if (sqlite3_open(db.c_str(), &h) != SQLITE_OK) {
    // SQLite usually hands out a handle even when opening fails, and it still has to be closed.
    sqlite3_close(h);
    return false;
  }
  sqlite3_stmt* st = nullptr;
  bool ok = sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK;
  if (ok) {
    bind(st);
    // An UPDATE that matches no row also ends with SQLITE_DONE, so the change count is needed to
    // report a missing key as false.
    ok = sqlite3_step(st) == SQLITE_DONE && sqlite3_changes(h) > 0;
  }
  // The statement goes first, since sqlite3_close refuses to close a connection that still has
  // one. Finalizing the null left by a failed prepare does nothing.
  sqlite3_finalize(st);
  sqlite3_close(h);
  return ok;
}

// `excluded.value` is the value the INSERT tried to add, so a key that exists gets the new value
// instead of an error.
const char* kUpsert =
    "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

}  // namespace

std::vector<std::string> StoredKeys(const std::string& db) {
  std::vector<std::string> keys;
  sqlite3* h = nullptr;
  // Read-only opening does not create a missing file; the result is then an empty list, as for an
  // empty table.
  if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "SELECT key FROM kv ORDER BY key", -1, &st, nullptr) == SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW)
        keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
  }
  sqlite3_close(h);
  return keys;
}

Stored ReadKey(const std::string& db, const std::string& key) {
  sqlite3* h = nullptr;
  Stored s;
  if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(h);
    return s;
  }
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(h, "SELECT value, typeof(value) FROM kv WHERE key = ?", -1, &st, nullptr);
  sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(st) == SQLITE_ROW) {
    // Integers arrive as text too, so a stored 0 reads "0" and `type` tells the two apart. The
    // text belongs to the statement and must be copied before it is finalized.
    s.value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    s.type = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
  }
  sqlite3_finalize(st);
  sqlite3_close(h);
  return s;
}

// Changes an existing key only and returns false for an absent one; PutInt adds it.
bool WriteInt(const std::string& db, const std::string& key, int value) {
  return Run(db, "UPDATE kv SET value = ?2 WHERE key = ?1", [&](sqlite3_stmt* st) {
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, value);
  });
}

bool PutInt(const std::string& db, const std::string& key, int value) {
  return Run(db, kUpsert, [&](sqlite3_stmt* st) {
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, value);
  });
}

bool PutString(const std::string& db, const std::string& key, const std::string& value) {
  return Run(db, kUpsert, [&](sqlite3_stmt* st) {
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, value.c_str(), -1, SQLITE_TRANSIENT);
  });
}

bool CreateEmptyStore(const std::string& db, int pageSize) {
  sqlite3* h = nullptr;
  const std::string sql = "PRAGMA page_size=" + std::to_string(pageSize) +
                          "; CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
  const bool ok = sqlite3_open(db.c_str(), &h) == SQLITE_OK &&
                  sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(h);
  return ok;
}

std::string IntegrityCheck(const std::string& db) {
  sqlite3* h = nullptr;
  // Without the create flag, a missing file gives "cannot open" instead of a new empty database
  // that would pass the check.
  if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(h);
    return "cannot open";
  }
  std::string result;
  sqlite3_exec(
      h, "PRAGMA integrity_check",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) += values[0] ? values[0] : "";
        // Any other value would stop sqlite3_exec after this row, and a damaged file can report
        // several.
        return 0;
      },
      &result, nullptr);
  sqlite3_close(h);
  return result;
}

}  // namespace trio::testing
