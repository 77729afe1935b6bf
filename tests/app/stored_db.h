// Reading and writing save.db straight through SQLite, as an independent tool would, for the
// end-to-end tests of the executable.
#pragma once

#include <string>
#include <vector>

namespace trio::testing {

// The value and SQLite storage class of one key, read straight from the file.
struct Stored {
  std::string value;
  std::string type;  // "integer", "real", "text" or "" when the key is absent
};

Stored ReadKey(const std::string& db, const std::string& key);
// Every key of the store, in key order; empty when the file cannot be read.
std::vector<std::string> StoredKeys(const std::string& db);
// Sets an existing integer key; false when the file or the key cannot be written.
bool WriteInt(const std::string& db, const std::string& key, int value);
// Inserts or replaces keys as the game stores them (integers as INTEGER, texts as TEXT).
bool PutInt(const std::string& db, const std::string& key, int value);
bool PutString(const std::string& db, const std::string& key, const std::string& value);
// A new database with the empty kv table and pages of `pageSize` bytes; false when it cannot be made.
bool CreateEmptyStore(const std::string& db, int pageSize);
// "ok" for a sound database.
std::string IntegrityCheck(const std::string& db);

}  // namespace trio::testing
