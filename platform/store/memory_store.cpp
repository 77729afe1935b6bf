/*
 * Keeps every value in one map of variants, so a write takes effect at once and the base class's
 * frame calls have nothing to do. The getters go through Find and the setters through Put, which
 * is where the kind rules are kept.
 */
#include "platform/store/memory_store.h"

#include <cmath>

#include "platform/log/dev_log.h"

namespace engine {

// A missing key and a value of another kind both give nullptr, so callers fall back to the
// default. The pointer is good only until that entry is replaced or removed.
template <class T>
const T* MemoryStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

// Assigning to the variant replaces the kind along with the value: after SetInt then SetString on
// one key, GetInt gives its default.
void MemoryStore::Put(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
}

int32_t MemoryStore::GetInt(std::string_view key, int32_t defaultValue) {
  const int32_t* v = Find<int32_t>(key);
  return v ? *v : defaultValue;
}

void MemoryStore::SetInt(std::string_view key, int32_t value) { Put(key, value); }

float MemoryStore::GetFloat(std::string_view key, float defaultValue) {
  const float* v = Find<float>(key);
  return v ? *v : defaultValue;
}

void MemoryStore::SetFloat(std::string_view key, float value) {
  // The database cannot hold NaN (it would become NULL), so neither do we: both stores agree.
  if (std::isnan(value)) {
    DevLog::Write("store: not written, NaN is no storable float: " + std::string(key));
    return;
  }
  Put(key, value);
}

std::string MemoryStore::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

void MemoryStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

// True whatever the kind, even where a getter would return its default.
bool MemoryStore::HasKey(std::string_view key) { return values_.find(key) != values_.end(); }

void MemoryStore::DeleteAll() { values_.clear(); }

}  // namespace engine
