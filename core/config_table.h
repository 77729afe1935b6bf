// A configuration table: records under text keys, kept in the order their key first appeared.
// Putting a key again replaces that record where it stands, so walks over the table (weighted
// draws, level lists) see the file's order.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace trio {

template <class T>
class ConfigTable {
 public:
  bool ContainsKey(std::string_view key) const { return index_.find(key) != index_.end(); }
  // nullptr when absent.
  const T* Find(std::string_view key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &records_[it->second];
  }
  // For keys known to be present; an absent key gives a default record rather than a crash.
  const T& At(std::string_view key) const {
    static const T kMissing{};
    const T* record = Find(key);
    return record ? *record : kMissing;
  }
  size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  // Records in first-occurrence order.
  auto begin() const { return records_.cbegin(); }
  auto end() const { return records_.cend(); }
  // The key of each record, in the same order.
  const std::vector<std::string>& keys() const { return keys_; }

  void Clear() {
    records_.clear();
    keys_.clear();
    index_.clear();
  }
  // Replaces in place or appends.
  void Put(std::string key, T record) {
    auto it = index_.find(std::string_view(key));
    if (it != index_.end()) {
      records_[it->second] = std::move(record);
      return;
    }
    index_.emplace(key, records_.size());
    keys_.push_back(std::move(key));
    records_.push_back(std::move(record));
  }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  std::vector<T> records_;
  std::vector<std::string> keys_;
  std::unordered_map<std::string, size_t, Hash, std::equal_to<>> index_;
};

}  // namespace trio
