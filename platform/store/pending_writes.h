// The writes a persistent store holds in memory until a commit saves them, and how its
// commits have gone. Reads look here first, so a write is seen at once even when no commit
// could save it yet. A failed commit keeps every write for the next one to try again; the
// failure is logged, and handed to the handler, once per run of failures.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using StoredValue = std::variant<int32_t, float, std::string>;

class PendingWrites {
 public:
  using Values = std::map<std::string, StoredValue, std::less<>>;

  void Put(std::string_view key, StoredValue value);
  // Every earlier write goes, and so does everything saved before.
  void DeleteAll();

  bool empty() const { return !deletesAll_ && values_.empty(); }
  bool deletesAll() const { return deletesAll_; }
  const Values& values() const { return values_; }

  // True when the waiting writes answer a read of `key` as a T: its value, or the default
  // when it waits as another kind or after a waiting delete-all.
  template <class T, class Default>
  bool Answer(std::string_view key, const Default& defaultValue, T& out) const {
    const auto it = values_.find(key);
    if (it == values_.end() && !deletesAll_) return false;
    const T* value = it == values_.end() ? nullptr : std::get_if<T>(&it->second);
    out = value ? *value : T(defaultValue);
    return true;
  }
  // Whether `key` exists as far as the waiting writes tell; nullopt when only the saved
  // values can tell.
  std::optional<bool> HasKey(std::string_view key) const;

  // A commit saved every waiting write.
  void Saved();
  // A commit failed: the writes stay.
  void SaveFailed(const std::string& error);
  // Why the last commit failed; empty once one succeeds.
  const std::string& saveError() const { return saveError_; }
  // Called when a commit fails after the one before it succeeded.
  void SetSaveFailedHandler(std::function<void()> handler) { onSaveFailed_ = std::move(handler); }

 private:
  Values values_;
  bool deletesAll_ = false;
  std::string saveError_;
  std::function<void()> onSaveFailed_;
};

}  // namespace engine
