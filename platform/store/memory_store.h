// A key-value store kept in memory, with the same kind rules as the SQLite store: each key holds
// one value of one kind, and reading it as another kind gives the default. For unit tests.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/store/key_value_store.h"

namespace engine {

class MemoryStore : public KeyValueStore {
 public:
  int32_t GetInt(std::string_view key, int32_t defaultValue) override;
  void SetInt(std::string_view key, int32_t value) override;
  float GetFloat(std::string_view key, float defaultValue) override;
  void SetFloat(std::string_view key, float value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) override;
  void DeleteAll() override;

  size_t size() const { return values_.size(); }

 private:
  using Value = std::variant<int32_t, float, std::string>;
  template <class T>
  const T* Find(std::string_view key) const;
  void Put(std::string_view key, Value value);

  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
