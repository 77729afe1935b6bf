// The progress record of one achievement or daily task: four integers kept in the store as
// "{type},{value},{key},{status}". A record whose type is 0 stands for a missing one.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/stored_keys.h"

namespace trio {

struct LocalData {
  static constexpr int kRunning = -1;  // below the target
  static constexpr int kReached = -2;  // the reward can be claimed
  static constexpr int kClaimed = -3;  // task done for today, or the last stage of a chain claimed
  static constexpr int kTaskType = -1;

  int type = 0;
  int value = 0;
  int key = 0;  // the stage (achievement) or the task id
  int status = 0;

  bool IsMissing() const { return type == 0; }
  bool operator==(const LocalData&) const = default;

  std::string ToString() const;
  // "nil" gives the missing record; anything but four decimal integers gives nullopt.
  static std::optional<LocalData> Parse(std::string_view text);

  // Whether a stored record is one that its store's rules could have written.
  using Rules = std::function<bool(const LocalData&)>;
  // The record under `storeKey`: the missing record when the key is absent, and also when its
  // text cannot be read or breaks `rules` (that is reported; the caller writes a fresh record
  // over it).
  static LocalData Load(const StoredKey& storeKey, const Rules& rules, StoredValueReport& report);
  void Save(const StoredKey& storeKey) const;

  // Progress: adds `amount` (isMerge) or replaces the value by it, saturating at the int range.
  void AddValue(int amount, bool isMerge);
  // Running below `target`, reached from it on.
  static int StatusFor(int value, int target) { return value < target ? kRunning : kReached; }
  static bool IsStatus(int status) { return status == kRunning || status == kReached || status == kClaimed; }
};

}  // namespace trio
