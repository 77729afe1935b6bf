#include "platform/store/sqlite_store.h"

#include <sqlite3.h>
#include <strings.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>

#include "platform/log/dev_log.h"

namespace engine {

namespace {

constexpr int kBusyTimeoutMs = 2000;

// sqlite3_bind_text binds NULL for a null pointer, and an empty string_view may have one.
const char* TextData(std::string_view s) { return s.data() ? s.data() : ""; }

bool BindText(sqlite3_stmt* stmt, int index, std::string_view s) {
  if (s.size() > static_cast<size_t>(INT_MAX)) return false;
  return sqlite3_bind_text(stmt, index, TextData(s), static_cast<int>(s.size()), SQLITE_STATIC) == SQLITE_OK;
}

// Leaves a kept statement ready for its next use whatever path the caller takes.
class ResetOnExit {
 public:
  explicit ResetOnExit(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~ResetOnExit() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

 private:
  sqlite3_stmt* stmt_;
};

bool Exec(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

bool SameName(const unsigned char* text, const char* expected) {
  return text && strcasecmp(reinterpret_cast<const char*>(text), expected) == 0;
}

// Reading the schema is the first access to the file's content: it fails on anything that is
// not a database before a single byte is written.
bool CheckReadable(sqlite3* db, std::string& error) {
  std::string detail;
  if (!Exec(db, "SELECT count(*) FROM sqlite_master", detail)) {
    error = "not a usable database: " + detail;
    return false;
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK) {
    error = std::string("cannot check the database: ") + sqlite3_errmsg(db);
    return false;
  }
  bool ok = false;
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const unsigned char* first = sqlite3_column_text(stmt, 0);
    ok = SameName(first, "ok");
    if (!ok) error = std::string("damaged database: ") + (first ? reinterpret_cast<const char*>(first) : "?");
  } else {
    error = std::string("damaged database: ") + sqlite3_errmsg(db);
  }
  sqlite3_finalize(stmt);
  return ok;
}

// The kv table, when present, must have exactly our shape: a value column without a declared
// type (any other affinity would convert stored values between kinds) and no rowid.
bool CheckTableShape(sqlite3* db, bool& exists, std::string& error) {
  exists = false;
  sqlite3_stmt* stmt = nullptr;
  const char* listSql =
      "SELECT type, ncol, wr FROM pragma_table_list WHERE schema = 'main' AND name = 'kv' COLLATE NOCASE";
  if (sqlite3_prepare_v2(db, listSql, -1, &stmt, nullptr) != SQLITE_OK) {
    error = std::string("cannot read the schema: ") + sqlite3_errmsg(db);
    return false;
  }
  bool shapeOk = true;
  if (sqlite3_step(stmt) == SQLITE_ROW) {
    exists = true;
    shapeOk = SameName(sqlite3_column_text(stmt, 0), "table") && sqlite3_column_int(stmt, 1) == 2 &&
              sqlite3_column_int(stmt, 2) == 1;
  }
  sqlite3_finalize(stmt);
  if (!exists) return true;
  if (shapeOk) {
    const char* infoSql = "SELECT name, type, \"notnull\", pk FROM pragma_table_info('kv') ORDER BY cid";
    if (sqlite3_prepare_v2(db, infoSql, -1, &stmt, nullptr) != SQLITE_OK) {
      error = std::string("cannot read the schema: ") + sqlite3_errmsg(db);
      return false;
    }
    struct Column {
      const char* name;
      const char* type;
      int pk;
    };
    const Column expected[] = {{"key", "TEXT", 1}, {"value", "", 0}};
    int rows = 0;
    while (shapeOk && sqlite3_step(stmt) == SQLITE_ROW) {
      if (rows >= 2) {
        shapeOk = false;
        break;
      }
      const Column& c = expected[rows++];
      shapeOk = SameName(sqlite3_column_text(stmt, 0), c.name) &&
                SameName(sqlite3_column_text(stmt, 1), c.type) && sqlite3_column_int(stmt, 2) == 1 &&
                sqlite3_column_int(stmt, 3) == c.pk;
    }
    shapeOk = shapeOk && rows == 2;
    sqlite3_finalize(stmt);
  }
  if (!shapeOk)
    error =
        "the table kv has another shape than kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
  return shapeOk;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, std::string& error) {
  struct stat info {};
  const bool exists = ::stat(path.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) {
    error = "not a regular file";
    return nullptr;
  }
  if (!exists && errno != ENOENT) {
    error = std::string("cannot open: ") + std::strerror(errno);
    return nullptr;
  }
  // Create only when nothing is there, so an existing file is never replaced.
  const int flags = SQLITE_OPEN_READWRITE | (exists ? 0 : SQLITE_OPEN_CREATE);
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    error = std::string("cannot open: ") + (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return nullptr;
  }
  std::unique_ptr<SqliteStore> store(new SqliteStore(db));
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  if (sqlite3_db_readonly(db, "main") == 1) {
    error = "the file is read-only";
    return nullptr;
  }
  bool tableExists = false;
  if (!CheckReadable(db, error) || !CheckTableShape(db, tableExists, error)) return nullptr;

  // Verified: from here on the file may be changed. A new database gets small pages: the
  // store holds a few hundred short values, and each commit then writes a quarter as much.
  std::string detail;
  // An empty file is what an interrupted first start can leave behind: nothing to lose.
  if (exists && info.st_size == 0)
    DevLog::Write("store: " + path + " is empty (0 bytes), set up as a new store");
  const bool fresh = !tableExists && (!exists || info.st_size == 0);
  if (fresh && !Exec(db, "PRAGMA page_size=1024", detail))
    DevLog::Write("store: cannot set the page size: " + detail);
  // Setting up a new store waits for no disk: a killed process loses nothing the system
  // already holds, and a file cut short by a power loss holds nothing yet (it is set up
  // again on the next start). The store's own writes then sync as usual.
  if (fresh && !Exec(db, "PRAGMA synchronous=OFF", detail))
    DevLog::Write("store: cannot skip syncing while setting up: " + detail);
  sqlite3_stmt* mode = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) == SQLITE_OK &&
      sqlite3_step(mode) == SQLITE_ROW) {
    // A file system without shared memory keeps the rollback journal, which is just as safe.
    if (!SameName(sqlite3_column_text(mode, 0), "wal"))
      DevLog::Write("store: write-ahead journal unavailable, using the rollback journal: " + path);
  } else {
    DevLog::Write(std::string("store: cannot set the journal mode: ") + sqlite3_errmsg(db));
  }
  sqlite3_finalize(mode);
  if (!tableExists &&
      !Exec(db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
            detail)) {
    error = "cannot create the table kv: " + detail;
    return nullptr;
  }
  // In WAL mode NORMAL loses no committed write when the process is killed, and syncs only
  // at checkpoints. Closing leaves the journal for the next start to read rather than
  // checkpointing it then, which would wait for the disk three times on the way out; the
  // journal still folds into the database whenever it grows to its checkpoint size.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (!Exec(db, "PRAGMA synchronous=NORMAL", detail)) {
    error = "cannot set up the database: " + detail;
    return nullptr;
  }
  if (!store->Prepare(error)) return nullptr;
  return store;
}

bool SqliteStore::Prepare(std::string& error) {
  const struct {
    sqlite3_stmt** stmt;
    const char* sql;
  } statements[] = {
      {&get_, "SELECT value FROM kv WHERE key = ?1"},
      {&put_,
       "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
      {&deleteAll_, "DELETE FROM kv"},
      {&begin_, "BEGIN"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
  };
  for (const auto& s : statements) {
    if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK) {
      error = std::string("cannot prepare the store: ") + sqlite3_errmsg(db_);
      return false;
    }
  }
  return true;
}

SqliteStore::~SqliteStore() {
  CommitFrameWrites();
  sqlite3_finalize(get_);
  sqlite3_finalize(put_);
  sqlite3_finalize(deleteAll_);
  sqlite3_finalize(begin_);
  sqlite3_finalize(commit_);
  sqlite3_finalize(rollback_);
  sqlite3_close(db_);
}

bool SqliteStore::Lookup(std::string_view key) {
  if (!BindText(get_, 1, key)) {
    DevLog::Write("store: key too long to read");
    return false;
  }
  const int rc = sqlite3_step(get_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE)
    DevLog::Write("store: cannot read \"" + std::string(key) + "\": " + sqlite3_errmsg(db_));
  return false;
}

int32_t SqliteStore::GetInt(std::string_view key, int32_t defaultValue) {
  if (int32_t v; pending_.Answer(key, defaultValue, v)) return v;
  ResetOnExit reset(get_);
  if (!Lookup(key) || sqlite3_column_type(get_, 0) != SQLITE_INTEGER) return defaultValue;
  const sqlite3_int64 v = sqlite3_column_int64(get_, 0);
  // Only 32-bit values are ever written; a wider one is not ours to read as an integer.
  if (v < INT32_MIN || v > INT32_MAX) return defaultValue;
  return static_cast<int32_t>(v);
}

float SqliteStore::GetFloat(std::string_view key, float defaultValue) {
  if (float v; pending_.Answer(key, defaultValue, v)) return v;
  ResetOnExit reset(get_);
  if (!Lookup(key) || sqlite3_column_type(get_, 0) != SQLITE_FLOAT) return defaultValue;
  return static_cast<float>(sqlite3_column_double(get_, 0));
}

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) {
  if (std::string v; pending_.Answer(key, defaultValue, v)) return v;
  ResetOnExit reset(get_);
  if (!Lookup(key) || sqlite3_column_type(get_, 0) != SQLITE_TEXT) return std::string(defaultValue);
  const unsigned char* text = sqlite3_column_text(get_, 0);
  const int bytes = sqlite3_column_bytes(get_, 0);
  if (!text) return std::string(defaultValue);
  return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes));
}

bool SqliteStore::HasKey(std::string_view key) {
  if (const std::optional<bool> waiting = pending_.HasKey(key)) return *waiting;
  ResetOnExit reset(get_);
  return Lookup(key);
}

void SqliteStore::BeginFrameWrites() { frameWrites_ = true; }

void SqliteStore::CommitFrameWrites() {
  frameWrites_ = false;
  Save();
}

void SqliteStore::Put(std::string_view key, StoredValue value) {
  if (key.size() > static_cast<size_t>(INT_MAX)) {
    DevLog::Write("store: key too long, not written");
    return;
  }
  pending_.Put(key, std::move(value));
  if (!frameWrites_) Save();
}

void SqliteStore::SetInt(std::string_view key, int32_t value) { Put(key, value); }

void SqliteStore::SetFloat(std::string_view key, float value) {
  // SQLite turns NaN into NULL, which the table refuses; say so plainly instead.
  if (std::isnan(value)) {
    DevLog::Write("store: not written, NaN is no storable float: " + std::string(key));
    return;
  }
  Put(key, value);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
  if (value.size() > static_cast<size_t>(INT_MAX)) {
    DevLog::Write("store: value too long, not written: " + std::string(key));
    return;
  }
  Put(key, std::string(value));
}

void SqliteStore::DeleteAll() {
  pending_.DeleteAll();
  if (!frameWrites_) Save();
}

void SqliteStore::Save() {
  if (!HasUnsavedWrites()) return;
  std::string error;
  if (Step(begin_, error) && WriteWaiting(error) && Step(commit_, error)) {
    pending_.Saved();
    return;
  }
  // A full disk may already have ended the transaction; otherwise it ends here, untouched.
  if (!sqlite3_get_autocommit(db_)) {
    std::string ignored;
    Step(rollback_, ignored);
  }
  pending_.SaveFailed(error);
}

bool SqliteStore::Step(sqlite3_stmt* stmt, std::string& error) {
  ResetOnExit reset(stmt);
  if (sqlite3_step(stmt) == SQLITE_DONE) return true;
  error = sqlite3_errmsg(db_);
  return false;
}

bool SqliteStore::WriteWaiting(std::string& error) {
  if (pending_.deletesAll()) {
    ResetOnExit reset(deleteAll_);
    if (sqlite3_step(deleteAll_) != SQLITE_DONE) {
      error = std::string("cannot delete all keys: ") + sqlite3_errmsg(db_);
      return false;
    }
  }
  for (const auto& [key, value] : pending_.values()) {
    ResetOnExit reset(put_);
    bool bound = BindText(put_, 1, key);
    if (const auto* i = std::get_if<int32_t>(&value))
      bound = bound && sqlite3_bind_int(put_, 2, *i) == SQLITE_OK;
    else if (const auto* f = std::get_if<float>(&value))
      bound = bound && sqlite3_bind_double(put_, 2, static_cast<double>(*f)) == SQLITE_OK;
    else
      bound = bound && BindText(put_, 2, std::get<std::string>(value));
    if (!bound || sqlite3_step(put_) != SQLITE_DONE) {
      error = "cannot write \"" + key + "\": " + sqlite3_errmsg(db_);
      return false;
    }
  }
  return true;
}

void SqliteStore::SetPageLimit(int pages) {
  std::string error;
  if (!Exec(db_, ("PRAGMA max_page_count=" + std::to_string(pages)).c_str(), error))
    DevLog::Write("store: cannot limit the file size: " + error);
}

}  // namespace engine
