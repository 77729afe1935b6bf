/*
 * Converts a progress record to and from its stored text and moves it between memory and the
 * world's store. Load parses the text, tests the record against the caller's rules and falls back
 * on the all-zero record. Load itself writes nothing; only Save does. Without a store, Load gives
 * the missing record with no report and Save does nothing.
 */
#include "services/local_data.h"

#include <algorithm>
#include <limits>

#include "core/stored_lists.h"
#include "platform/world.h"

namespace trio {

namespace {

engine::KeyValueStore* Store() {
  engine::World* world = engine::World::TryGet();
  return world ? world->store.get() : nullptr;
}

}  // namespace

std::string LocalData::ToString() const { return FormatRecord(StoredRecord{type, value, key, status}); }

std::optional<LocalData> LocalData::Parse(std::string_view text) {
  const std::optional<StoredRecord> r = ParseRecord(text);
  if (!r) return std::nullopt;
  // The values are matched by position and all are integers, so a changed field order in LocalData
  // would still compile and mix them up.
  return LocalData{r->type, r->value, r->key, r->status};
}

LocalData LocalData::Load(const StoredKey& storeKey, const Rules& rules, StoredValueReport& report) {
  engine::KeyValueStore* store = Store();
  if (!store) return {};
  const std::string text = ReadString(*store, storeKey);
  const std::optional<LocalData> record = Parse(text);
  // The all-zero record is how a missing one is written out; any other must keep the rules.
  if (record && (*record == LocalData{} || rules(*record))) return *record;
  report.Damaged(storeKey, text,
                 record ? "no progress could have left it; it is written fresh" : "it is written fresh");
  return {};
}

void LocalData::Save(const StoredKey& storeKey) const {
  if (engine::KeyValueStore* store = Store()) WriteString(*store, storeKey, ToString());
}

void LocalData::AddValue(int amount, bool isMerge) {
  // The sum is made in 64 bits because int overflow is undefined: 2147483647 + 1 gives 2147483648
  // here, which the clamp brings back to 2147483647.
  const int64_t next = isMerge ? int64_t{value} + amount : int64_t{amount};
  value = static_cast<int>(
      std::clamp<int64_t>(next, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace trio
