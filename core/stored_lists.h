// The text formats of composite stored values: integer lists ("1,0,2"), dates ("yyyy-MM-dd"),
// time stamps and the four-field progress records ("{0},{1},{2},{3}"), with the read and
// update rules every owner of such a key shares. A stored text that is not in its key's form,
// or holds a value its rules never write, reads as that key's default and is reported (once per
// key and report), so one damaged value never stops the game.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/stored_keys.h"
#include "platform/store/key_value_store.h"
#include "platform/time/clock.h"

namespace trio {

// ---- integer lists
// Decimal 32-bit integers split at ","; "" is the empty list; any malformed piece gives nullopt.
std::optional<std::vector<int32_t>> ParseIntList(std::string_view text);
std::string JoinIntList(std::span<const int32_t> values);
// What a stored integer list may hold: every element within `element`, and exactly `count`
// elements unless that is kAnyLength.
inline constexpr size_t kAnyLength = 0;
struct ListRules {
  StoredRange element;
  size_t count = kAnyLength;
};
// The list under `key`; the key's default where it is missing, not an integer list, or against
// `rules` (reported).
std::vector<int32_t> ReadIntList(engine::KeyValueStore& store, const StoredKey& key,
                                 StoredValueReport& report, const ListRules& rules = {});
std::vector<int32_t> ReadIntList(engine::KeyValueStore& store, const StoredKey& key);
// The element at `position` (from 1), or `fallback` when the list is shorter.
int32_t IntListElement(std::span<const int32_t> list, int position, int32_t fallback);

// Passed as `writeCount` to write back every element the list has.
inline constexpr size_t kEveryElement = 0;
// Replaces the element at `position` (from 1) of the list under `key` and writes the list back
// with exactly `writeCount` elements (a shorter list is completed with zeros), or with all of
// them for kEveryElement. A list with fewer elements than `position` is left as it is.
// The list is read as ReadIntList reads it. Returns whether it wrote.
bool UpdateIntListElement(engine::KeyValueStore& store, const StoredKey& key, int position, int32_t value,
                          size_t writeCount, StoredValueReport& report, const ListRules& rules = {});
bool UpdateIntListElement(engine::KeyValueStore& store, const StoredKey& key, int position, int32_t value,
                          size_t writeCount);

// ---- integers kept as decimal text (the colour-link checkpoint records)
// The stored decimal text, or the key's default ("-1") when missing, not a number or outside
// `range` (reported).
int32_t ReadIntText(engine::KeyValueStore& store, const StoredKey& key, StoredRange range,
                    StoredValueReport& report);
int32_t ReadIntText(engine::KeyValueStore& store, const StoredKey& key);
// Stores `value` only when it is greater than the stored one (read as ReadIntText reads it);
// returns whether it wrote.
bool RaiseIntText(engine::KeyValueStore& store, const StoredKey& key, int32_t value, StoredRange range,
                  StoredValueReport& report);
bool RaiseIntText(engine::KeyValueStore& store, const StoredKey& key, int32_t value);

// ---- dates
// The stored date at 00:00; nullopt where the key is missing ("-1") or the text is no date
// (reported).
std::optional<engine::LocalDateTime> ReadOptionalDate(engine::KeyValueStore& store, const StoredKey& key,
                                                      StoredValueReport& report);
// The stored date at 00:00; `now` where ReadOptionalDate has none.
engine::LocalDateTime ReadStoredDate(engine::KeyValueStore& store, const StoredKey& key,
                                     const engine::LocalDateTime& now, StoredValueReport& report);
engine::LocalDateTime ReadStoredDate(engine::KeyValueStore& store, const StoredKey& key,
                                     const engine::LocalDateTime& now);
void WriteStoredDate(engine::KeyValueStore& store, const StoredKey& key, const engine::LocalDateTime& date);
// Dates split at ","; each entry "-1" becomes `substitute`; nullopt when an entry is malformed.
std::optional<std::vector<engine::LocalDateTime>> ParseDateList(std::string_view text,
                                                                const engine::LocalDateTime& substitute);
// The date list under `key` ("-1" entries read as `now`), the key's default when malformed
// (reported).
std::vector<engine::LocalDateTime> ReadDateList(engine::KeyValueStore& store, const StoredKey& key,
                                                const engine::LocalDateTime& now, StoredValueReport& report);
std::vector<engine::LocalDateTime> ReadDateList(engine::KeyValueStore& store, const StoredKey& key,
                                                const engine::LocalDateTime& now);
// Sets entry `position` (from 1) to the date of `date`: every entry is read first ("-1" becomes
// `today`) and all are written back as dates, so no "-1" remains. Nothing is written when the
// list is shorter than `position`. Returns whether it wrote.
bool WriteDateListEntry(engine::KeyValueStore& store, const StoredKey& key, int position,
                        const engine::LocalDateTime& date, const engine::LocalDateTime& today,
                        StoredValueReport& report);
bool WriteDateListEntry(engine::KeyValueStore& store, const StoredKey& key, int position,
                        const engine::LocalDateTime& date, const engine::LocalDateTime& today);

// ---- time stamps (whole seconds since 1970 UTC, decimal text)
// Every time stamp the game writes: none lies before 1970.
inline constexpr StoredRange kTimeStampRange{0, std::numeric_limits<int64_t>::max()};
// 0 where the key holds its default ("nil"); also, reported, where it holds no time stamp or one
// outside `range`.
int64_t ReadTimeStamp(engine::KeyValueStore& store, const StoredKey& key, StoredValueReport& report,
                      StoredRange range = kTimeStampRange);
int64_t ReadTimeStamp(engine::KeyValueStore& store, const StoredKey& key);
void WriteTimeStamp(engine::KeyValueStore& store, const StoredKey& key, int64_t seconds);

// ---- progress records of achievements and tasks
struct StoredRecord {
  int32_t type = 0;
  int32_t value = 0;
  int32_t key = 0;
  int32_t status = 0;
  constexpr bool operator==(const StoredRecord&) const = default;
};
// "{0},{1},{2},{3}" of type, value, key, status; "nil" is four zeros; anything else nullopt.
std::optional<StoredRecord> ParseRecord(std::string_view text);
std::string FormatRecord(const StoredRecord& record);
// The record under `key`; four zeros where it is missing or malformed.
StoredRecord ReadRecord(engine::KeyValueStore& store, const StoredKey& key);
void WriteRecord(engine::KeyValueStore& store, const StoredKey& key, const StoredRecord& record);

// ---- erasing
// Deletes every key; the caller then builds the profile again (a new installation date).
void EraseAllStoredData(engine::KeyValueStore& store);

}  // namespace trio
