/*
 * Turns JSON resources into typed tables keyed by record ID. LoadConfig clears the tables and runs
 * one loader per table; each goes through LoadTable, which fetches the text, has GetJsonArray
 * parse and check it, and then puts the records into the table. A field list per record type tells
 * ReadRecord which members to read and with what type. Errors gain context on the way up:
 * ReadRecord names the member, GetJsonArray the record number and LoadTable the resource path. The
 * tables are static and shared, so a reload must not run while other code is reading them.
 */
#include "core/configs.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "platform/world.h"

namespace trio {

// Find returns a pointer into the table's own vector, so a pointer kept across Clear or a reload
// dangles; keep the key instead.
ConfigTable<TPlayer> Configs::TPlayers;
ConfigTable<TLife> Configs::TLifes;
ConfigTable<TLife> Configs::TLifes2;
ConfigTable<TAchive> Configs::TAchives;
ConfigTable<TTask> Configs::TTasks;
ConfigTable<TActivity> Configs::TActivitys;
ConfigTable<TSound> Configs::TSounds;
ConfigTable<TLanguage> Configs::TLanguages;
ConfigTable<trio::TG003> Configs::TG003;
ConfigTable<trio::TG00301> Configs::TG00301;

namespace {

using nlohmann::json;

// One record field, matched by its exact member name.
template <class T>
struct Field {
  const char* name;
  // Exactly one of the two member pointers is set. ReadRecord tests `integer` to choose between
  // the integer and the text checks.
  int32_t T::*integer = nullptr;
  std::string T::*text = nullptr;
};

template <class T>
constexpr Field<T> Int(const char* name, int32_t T::*member) {
  return {name, member, nullptr};
}
template <class T>
constexpr Field<T> Text(const char* name, std::string T::*member) {
  return {name, nullptr, member};
}

// Declared without a body, so loading a record type that has no field list fails to compile. A new
// record type needs a specialization here, and a new field needs an entry in its list, or its JSON
// member is silently ignored.
template <class T>
struct RecordFields;

template <>
struct RecordFields<TPlayer> {
  static constexpr Field<TPlayer> list[] = {Int("ID", &TPlayer::ID), Int("Exp", &TPlayer::Exp),
                                            Int("Item", &TPlayer::Item)};
};
template <>
struct RecordFields<TLife> {
  static constexpr Field<TLife> list[] = {Int("ID", &TLife::ID), Int("Number", &TLife::Number),
                                          Int("Percent", &TLife::Percent)};
};
template <>
struct RecordFields<TAchive> {
  static constexpr Field<TAchive> list[] = {Int("ID", &TAchive::ID),     Int("Type", &TAchive::Type),
                                            Int("Next", &TAchive::Next), Int("Value", &TAchive::Value),
                                            Int("Item", &TAchive::Item), Text("Title", &TAchive::Title),
                                            Text("Desc", &TAchive::Desc)};
};
template <>
struct RecordFields<TTask> {
  static constexpr Field<TTask> list[] = {Int("ID", &TTask::ID), Int("Value", &TTask::Value),
                                          Int("Item", &TTask::Item), Text("Desc", &TTask::Desc)};
};
template <>
struct RecordFields<TActivity> {
  static constexpr Field<TActivity> list[] = {Int("ID", &TActivity::ID), Int("Item", &TActivity::Item),
                                              Text("Desc", &TActivity::Desc)};
};
template <>
struct RecordFields<TSound> {
  static constexpr Field<TSound> list[] = {Text("ID", &TSound::ID), Text("Path", &TSound::Path)};
};
template <>
struct RecordFields<TLanguage> {
  static constexpr Field<TLanguage> list[] = {
      Text("ID", &TLanguage::ID),           Text("L_ZH_CN", &TLanguage::L_ZH_CN),
      Text("L_ZH_TW", &TLanguage::L_ZH_TW), Text("L_EN", &TLanguage::L_EN),
      Text("L_ID", &TLanguage::L_ID),       Text("L_HI", &TLanguage::L_HI),
      Text("L_PT", &TLanguage::L_PT),       Text("L_JP", &TLanguage::L_JP),
      Text("L_RU", &TLanguage::L_RU)};
};
template <>
struct RecordFields<TG003> {
  static constexpr Field<TG003> list[] = {Int("ID", &TG003::ID), Int("Lv", &TG003::Lv),
                                          Int("Star", &TG003::Star), Int("Count", &TG003::Count),
                                          Text("Lang", &TG003::Lang)};
};
template <>
struct RecordFields<TG00301> {
  static constexpr Field<TG00301> list[] = {
      Int("ID", &TG00301::ID),         Int("Next", &TG00301::Next),  Int("Level", &TG00301::Level),
      Int("G003", &TG00301::G003),     Int("Row", &TG00301::Row),    Int("Col", &TG00301::Col),
      Int("Target", &TG00301::Target), Text("Maps", &TG00301::Maps), Int("Award", &TG00301::Award)};
};

// The top-level array of a resource. Tables are read as the member Array of this holder.
struct Wrapper {
  json Array;
};

// Line and column (both from 1, the column in bytes) of the byte at `offset`.
std::string Position(std::string_view text, size_t offset) {
  // An error at the end of the input can point past the last byte; clamping keeps the loop inside
  // the text.
  if (offset > text.size()) offset = text.size();
  size_t line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// The reader's own explanation, without its prefix and its idea of the position.
std::string Reason(const json::parse_error& e) {
  const std::string what = e.what();
  const size_t column = what.find("column ");
  if (column != std::string::npos) {
    const size_t colon = what.find(": ", column);
    if (colon != std::string::npos) return what.substr(colon + 2);
  }
  return what;
}

template <class T>
bool ReadRecord(const json& object, T& record, std::string& error) {
  // The loop follows the field list, not the JSON object, so extra members in a record are ignored
  // and absent ones keep their defaults.
  for (const Field<T>& f : RecordFields<T>::list) {
    const auto it = object.find(f.name);
    if (it == object.end()) continue;
    if (f.integer) {
      // True for signed and unsigned integers alike, but not for a number written with a fraction:
      // 3.0 is rejected even though its value is whole.
      if (!it->is_number_integer()) {
        error = std::string("member ") + f.name + " must be an integer";
        return false;
      }
      // The unsigned case is compared as uint64_t. Read as int64_t, 18446744073709551615 would
      // turn into -1 and pass the range test.
      const bool fits = it->is_number_unsigned()
                            ? it->template get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                            : it->template get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                  it->template get<int64_t>() <= std::numeric_limits<int32_t>::max();
      if (!fits) {
        error = std::string("member ") + f.name + " is outside the 32-bit integer range";
        return false;
      }
      record.*f.integer = static_cast<int32_t>(it->template get<int64_t>());
    } else {
      if (!it->is_string()) {
        error = std::string("member ") + f.name + " must be a text";
        return false;
      }
      record.*f.text = it->template get<std::string>();
    }
  }
  return true;
}

// An integer ID becomes its decimal text, so record 7 is found under "7". Records without an ID
// share the key "0", or the empty text where the ID is a text, and so replace one another in the
// table.
template <class T>
std::string KeyOf(const T& record) {
  if constexpr (std::is_same_v<decltype(T::ID), std::string>)
    return record.ID;
  else
    return std::to_string(record.ID);
}

}  // namespace

template <class T>
std::optional<std::vector<T>> Configs::GetJsonArray(std::string_view text, std::string& error) {
  // The array is parsed on its own and then held as the wrapper's member: splicing the text
  // into a wrapper object would let a file such as `[], "x": 1` pass as valid.
  Wrapper wrapper;
  // parse_error derives from json::exception, so its handler has to stay first, or the position
  // would be lost from the message.
  try {
    wrapper.Array = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    // e.byte counts the bytes read, the offending one included.
    error = "not valid JSON at " + Position(text, e.byte == 0 ? 0 : e.byte - 1) + ": " + Reason(e);
    return std::nullopt;
  } catch (const json::exception& e) {
    // Well-formed text the reader still cannot hold, such as a number too large for a double.
    const std::string what = e.what();
    // Drops the library's bracketed tag: the text after "] " is kept, or the whole message when
    // there is no such tag.
    const size_t tag = what.find("] ");
    error = "not valid JSON: " + (tag == std::string::npos ? what : what.substr(tag + 2));
    return std::nullopt;
  }
  // An empty array passes this test and loads as an empty table, without an error.
  if (!wrapper.Array.is_array()) {
    error = "the top level is not an array";
    return std::nullopt;
  }
  std::vector<T> records;
  records.reserve(wrapper.Array.size());
  size_t number = 0;
  for (const auto& element : wrapper.Array) {
    ++number;  // counted from 1, as a person reading the file counts
    if (!element.is_object()) {
      error = "record " + std::to_string(number) + ": not an object";
      return std::nullopt;
    }
    // A fresh record per element, so a member missing here cannot inherit the previous record's
    // value.
    T record{};
    std::string detail;
    if (!ReadRecord(element, record, detail)) {
      error = "record " + std::to_string(number) + ": " + detail;
      return std::nullopt;
    }
    records.push_back(std::move(record));
  }
  return records;
}

template <class T>
bool Configs::LoadTable(const engine::Resources& resources, std::string_view path, ConfigTable<T>& table,
                        std::string& error) {
  // Cleared first and filled only after the whole text has been checked, so the table ends up
  // either complete or empty.
  table.Clear();
  std::string detail;
  const std::optional<std::string> text = resources.LoadText(path, detail);
  if (!text) {
    error = std::string(path) + ": " + detail;
    return false;
  }
  std::optional<std::vector<T>> records = GetJsonArray<T>(*text, detail);
  if (!records) {
    error = std::string(path) + ": " + detail;
    return false;
  }
  for (T& record : *records) {
    // The key is taken in its own statement because the next one moves the record away; within a
    // single call the order of the two arguments would be unspecified. When an ID repeats, the
    // later record wins but keeps the earlier one's place.
    std::string key = KeyOf(record);
    table.Put(std::move(key), std::move(record));
  }
  return true;
}

bool Configs::LoadPlayers(const engine::Resources& r, std::string& e) {
  return LoadTable(r, "Config/Player", TPlayers, e);
}
bool Configs::LoadLifes(const engine::Resources& r, std::string& e) {
  return LoadTable(r, "Config/Life", TLifes, e);
}
bool Configs::LoadLifes2(const engine::Resources& r, std::string& e) {
  return LoadTable(r, "Config/Life2", TLifes2, e);
}
bool Configs::LoadAchives(const engine::Resources& r, std::string& e) {
  return LoadTable(r, "Config/Achive", TAchives, e);
}
bool Configs::LoadTasks(const engine::Resources& r, std::string& e) {
  return LoadTable(r, "Config/Task", TTasks, e);
}
bool Configs::LoadActivity(const engine::Resources& r, std::string& e) {
  return LoadTable(r, "Config/Activity", TActivitys, e);
}
bool Configs::LoadSound(const engine::Resources& r, std::string& e) {
  return LoadTable(r, "Config/Sound", TSounds, e);
}
bool Configs::LoadLanguage(const engine::Resources& r, std::string& e) {
  return LoadTable(r, "Config/Language", TLanguages, e);
}
bool Configs::LoadG003(const engine::Resources& r, std::string& e) {
  return LoadTable(r, "Config/G003", TG003, e);
}
bool Configs::LoadG00301(const engine::Resources& r, std::string& e) {
  return LoadTable(r, "Config/G00301", TG00301, e);
}

ConfigLoadResult Configs::LoadConfig() {
  engine::World* world = engine::World::TryGet();
  // Returns before anything is cleared, so tables loaded earlier stay as they were.
  if (!world || !world->resources) return {false, "Config: no resources to load the configuration from"};
  return LoadConfig(*world->resources);
}

ConfigLoadResult Configs::LoadConfig(const engine::Resources& resources) {
  // A reload starts from empty tables, so a failure never leaves a mix of old and new tables.
  Clear();
  using Loader = bool (*)(const engine::Resources&, std::string&);
  // A new table needs its loader here and its own line in Clear. The order decides which failure
  // is reported when several resources are bad.
  static constexpr Loader kLoaders[] = {LoadPlayers,  LoadLifes, LoadLifes2,   LoadAchives, LoadTasks,
                                        LoadActivity, LoadSound, LoadLanguage, LoadG003,    LoadG00301};
  ConfigLoadResult result;
  for (Loader load : kLoaders) {
    // Tables loaded before the failure stay filled and the rest are empty: if LoadTasks fails, the
    // first four tables hold records. Check `ok` before using them.
    if (!load(resources, result.error)) return result;
  }
  result.ok = true;
  return result;
}

// LoadTable clears only the table it is about to fill, so one left out here would keep its old
// records whenever an earlier loader fails.
void Configs::Clear() {
  TPlayers.Clear();
  TLifes.Clear();
  TLifes2.Clear();
  TAchives.Clear();
  TTasks.Clear();
  TActivitys.Clear();
  TSounds.Clear();
  TLanguages.Clear();
  TG003.Clear();
  TG00301.Clear();
}

}  // namespace trio
