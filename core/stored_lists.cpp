/*
 * Turns stored text into integer lists, dates, time stamps and four-field records, and back into
 * text. Reads fetch the text with the key's default for a missing key, parse it whole and, where
 * rules or a range apply, check the values. Text that fails is replaced in the result by the key's
 * default, while the store keeps it until something is written. Updates build on those reads: they
 * load the whole value, change one part and write the whole text back. The code keeps no state of
 * its own, so every call works from what the store holds at that moment.
 */
#include "core/stored_lists.h"

#include <algorithm>
#include <charconv>

#include "platform/time/calendar.h"

namespace trio {

namespace {

// An optional "-" and decimal digits, within 32 bits: exactly what the game writes.
std::optional<int32_t> ParseInt(std::string_view s) {
  if (s.empty() || s.front() == '+') return std::nullopt;
  int32_t v = 0;
  // The conversion skips no leading blanks and reports a number too big for 32 bits as an error,
  // so " 5" and "3000000000" are both refused.
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // "12a" converts to 12 without an error and stops at the "a"; only the comparison of `end` with
  // the end of the text refuses it.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// The pieces are views into `text`, which must outlive them. There is one piece more than there
// are commas: "1,,2" gives "1", "" and "2", a trailing comma gives a last empty piece, and an
// empty text gives one empty piece.
std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    pieces.push_back(
        text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return pieces;
    start = comma + 1;
  }
}

// The stored text of a String key, with a default that stands for something else ("nil",
// the sign-in "-1") replaced by what it means.
std::string StoredOrMeant(engine::KeyValueStore& store, const StoredKey& key) {
  std::string text = store.GetString(key.name(), key.defaultText);
  // The comparison also catches a default text that was really stored, not just a missing key.
  // Without the replacement the sign-in "-1" would parse as a list of one element, -1, instead of
  // seven zeros.
  if (!key.defaultMeans.empty() && text == key.defaultText) text = std::string(key.defaultMeans);
  return text;
}

}  // namespace

std::optional<std::vector<int32_t>> ParseIntList(std::string_view text) {
  std::vector<int32_t> values;
  // Split would return one empty piece here, which ParseInt refuses, so the empty list needs its
  // own answer.
  if (text.empty()) return values;
  for (std::string_view piece : Split(text)) {
    const std::optional<int32_t> v = ParseInt(piece);
    if (!v) return std::nullopt;
    values.push_back(*v);
  }
  return values;
}

// Writes the form ParseIntList accepts, so a list survives the round trip; an empty list becomes
// the empty text.
std::string JoinIntList(std::span<const int32_t> values) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) text += ',';
    text += std::to_string(values[i]);
  }
  return text;
}

std::vector<int32_t> ReadIntList(engine::KeyValueStore& store, const StoredKey& key,
                                 StoredValueReport& report, const ListRules& rules) {
  const std::string text = StoredOrMeant(store, key);
  if (std::optional<std::vector<int32_t>> list = ParseIntList(text)) {
    const bool counted = rules.count == kAnyLength || list->size() == rules.count;
    const bool inRange =
        std::all_of(list->begin(), list->end(), [&](int32_t v) { return rules.element.Contains(v); });
    if (counted && inRange) return std::move(*list);
  }
  report.Damaged(key, text, "it reads as \"" + std::string(key.defaultText) + "\"");
  // The default is returned without being tested against `rules`, so a caller that asks for a
  // count must still be ready for a list of another length. A missing key takes the same path when
  // its default breaks the rules, and is reported too.
  return ParseIntList(key.EffectiveDefault()).value_or(std::vector<int32_t>{});
}

std::vector<int32_t> ReadIntList(engine::KeyValueStore& store, const StoredKey& key) {
  // This report lasts for one call, so repeated reads of a damaged value are not held to one line;
  // pass a longer-lived report for that.
  StoredValueReport report;
  return ReadIntList(store, key, report);
}

int32_t IntListElement(std::span<const int32_t> list, int position, int32_t fallback) {
  // Zero has to be caught by the first test: it would pass the size test, and subtracting 1 from
  // it as an unsigned number would wrap to a huge index.
  if (position < 1 || static_cast<size_t>(position) > list.size()) return fallback;
  return list[static_cast<size_t>(position) - 1];
}

bool UpdateIntListElement(engine::KeyValueStore& store, const StoredKey& key, int position, int32_t value,
                          size_t writeCount) {
  StoredValueReport report;
  return UpdateIntListElement(store, key, position, value, writeCount, report);
}

bool UpdateIntListElement(engine::KeyValueStore& store, const StoredKey& key, int position, int32_t value,
                          size_t writeCount, StoredValueReport& report, const ListRules& rules) {
  // A damaged list arrives here as the key's default, so a successful update also replaces the
  // damaged text in the store.
  std::vector<int32_t> list = ReadIntList(store, key, report, rules);
  if (position < 1 || static_cast<size_t>(position) > list.size()) return false;
  list[static_cast<size_t>(position) - 1] = value;
  // With `writeCount` 3, setting position 2 of "0,1" to 5 stores "0,5,0". A nonzero `writeCount`
  // must be at least `position`, or the resize cuts off the element just set.
  if (writeCount != kEveryElement) list.resize(writeCount, 0);
  store.SetString(key.name(), JoinIntList(list));
  return true;
}

int32_t ReadIntText(engine::KeyValueStore& store, const StoredKey& key, StoredRange range,
                    StoredValueReport& report) {
  const std::string text = store.GetString(key.name(), key.defaultText);
  // `range` must include the key's default: with "-1" as default and a range starting at 0, a
  // missing key would be reported as damaged.
  if (std::optional<int32_t> v = ParseInt(text); v && range.Contains(*v)) return *v;
  report.Damaged(key, text, "it reads as \"" + std::string(key.defaultText) + "\"");
  return ParseInt(key.defaultText).value_or(0);
}

int32_t ReadIntText(engine::KeyValueStore& store, const StoredKey& key) {
  StoredValueReport report;
  return ReadIntText(store, key, StoredRange{}, report);
}

bool RaiseIntText(engine::KeyValueStore& store, const StoredKey& key, int32_t value) {
  StoredValueReport report;
  return RaiseIntText(store, key, value, StoredRange{}, report);
}

bool RaiseIntText(engine::KeyValueStore& store, const StoredKey& key, int32_t value, StoredRange range,
                  StoredValueReport& report) {
  // With the default "-1", raising to 0 writes "0", and raising to 0 again writes nothing. A
  // damaged value counts as the default, so a greater value overwrites it.
  if (value <= ReadIntText(store, key, range, report)) return false;
  store.SetString(key.name(), std::to_string(value));
  return true;
}

std::optional<engine::LocalDateTime> ReadOptionalDate(engine::KeyValueStore& store, const StoredKey& key,
                                                      StoredValueReport& report) {
  const std::string text = store.GetString(key.name(), key.defaultText);
  // Tested before parsing, so that a missing key or a stored "-1" means no date without being
  // reported as damage.
  if (text == key.defaultText) return std::nullopt;
  std::optional<engine::LocalDateTime> date = engine::ParseDate(text);
  if (!date) report.Damaged(key, text, "it reads as \"" + std::string(key.defaultText) + "\"");
  return date;
}

engine::LocalDateTime ReadStoredDate(engine::KeyValueStore& store, const StoredKey& key,
                                     const engine::LocalDateTime& now, StoredValueReport& report) {
  // `now` is passed on unchanged, with its time of day, whereas a stored date reads as 00:00;
  // callers that compare whole days must allow for both.
  return ReadOptionalDate(store, key, report).value_or(now);
}

engine::LocalDateTime ReadStoredDate(engine::KeyValueStore& store, const StoredKey& key,
                                     const engine::LocalDateTime& now) {
  StoredValueReport report;
  return ReadStoredDate(store, key, now, report);
}

void WriteStoredDate(engine::KeyValueStore& store, const StoredKey& key, const engine::LocalDateTime& date) {
  store.SetString(key.name(), engine::FormatDate(date));
}

std::optional<std::vector<engine::LocalDateTime>> ParseDateList(std::string_view text,
                                                                const engine::LocalDateTime& substitute) {
  std::vector<engine::LocalDateTime> dates;
  for (std::string_view piece : Split(text)) {
    if (piece == "-1") {
      dates.push_back(substitute);
      continue;
    }
    const std::optional<engine::LocalDateTime> d = engine::ParseDate(piece);
    // One bad entry refuses the whole list, so the positions of the remaining dates can never
    // shift.
    if (!d) return std::nullopt;
    dates.push_back(*d);
  }
  return dates;
}

std::vector<engine::LocalDateTime> ReadDateList(engine::KeyValueStore& store, const StoredKey& key,
                                                const engine::LocalDateTime& now, StoredValueReport& report) {
  const std::string text = store.GetString(key.name(), key.defaultText);
  if (auto dates = ParseDateList(text, now)) return std::move(*dates);
  report.Damaged(key, text, "it reads as \"" + std::string(key.defaultText) + "\"");
  return ParseDateList(key.defaultText, now).value_or(std::vector<engine::LocalDateTime>{});
}

std::vector<engine::LocalDateTime> ReadDateList(engine::KeyValueStore& store, const StoredKey& key,
                                                const engine::LocalDateTime& now) {
  StoredValueReport report;
  return ReadDateList(store, key, now, report);
}

bool WriteDateListEntry(engine::KeyValueStore& store, const StoredKey& key, int position,
                        const engine::LocalDateTime& date, const engine::LocalDateTime& today) {
  StoredValueReport report;
  return WriteDateListEntry(store, key, position, date, today, report);
}

bool WriteDateListEntry(engine::KeyValueStore& store, const StoredKey& key, int position,
                        const engine::LocalDateTime& date, const engine::LocalDateTime& today,
                        StoredValueReport& report) {
  std::vector<engine::LocalDateTime> dates = ReadDateList(store, key, today, report);
  if (position < 1 || static_cast<size_t>(position) > dates.size()) return false;
  // The other entries were resolved by the read: setting position 2 of "-1,-1" stores today's date
  // followed by `date`, and from then on entry 1 no longer follows the current day.
  dates[static_cast<size_t>(position) - 1] = date;
  std::string text;
  for (size_t i = 0; i < dates.size(); ++i) {
    if (i) text += ',';
    text += engine::FormatDate(dates[i]);
  }
  store.SetString(key.name(), text);
  return true;
}

int64_t ReadTimeStamp(engine::KeyValueStore& store, const StoredKey& key, StoredValueReport& report,
                      StoredRange range) {
  const std::string text = StoredOrMeant(store, key);
  // "nil" has already become "0" here, so a key at that default goes through the same parse and
  // range test as a written stamp.
  if (std::optional<int64_t> t = engine::ParseTimeStamp(text); t && range.Contains(*t)) return *t;
  report.Damaged(key, text, "it reads as \"" + std::string(key.defaultText) + "\"");
  return engine::ParseTimeStamp(key.EffectiveDefault()).value_or(0);
}

int64_t ReadTimeStamp(engine::KeyValueStore& store, const StoredKey& key) {
  StoredValueReport report;
  return ReadTimeStamp(store, key, report);
}

void WriteTimeStamp(engine::KeyValueStore& store, const StoredKey& key, int64_t seconds) {
  store.SetString(key.name(), engine::FormatTimeStamp(seconds));
}

std::optional<StoredRecord> ParseRecord(std::string_view text) {
  // Must come before the split, since "nil" is a single piece and would fail the count of four.
  if (text == "nil") return StoredRecord{};
  const std::vector<std::string_view> pieces = Split(text);
  if (pieces.size() != 4) return std::nullopt;
  int32_t fields[4] = {};
  for (size_t i = 0; i < 4; ++i) {
    const std::optional<int32_t> v = ParseInt(pieces[i]);
    if (!v) return std::nullopt;
    fields[i] = *v;
  }
  return StoredRecord{fields[0], fields[1], fields[2], fields[3]};
}

// The field order must match the order in which ParseRecord fills StoredRecord: type 1, value 20,
// key 3, status 0 is "1,20,3,0". A record of zeros is written as "0,0,0,0", not "nil", and both
// read back the same.
std::string FormatRecord(const StoredRecord& r) {
  return std::to_string(r.type) + ',' + std::to_string(r.value) + ',' + std::to_string(r.key) + ',' +
         std::to_string(r.status);
}

StoredRecord ReadRecord(engine::KeyValueStore& store, const StoredKey& key) {
  return ParseRecord(store.GetString(key.name(), key.defaultText)).value_or(StoredRecord{});
}

void WriteRecord(engine::KeyValueStore& store, const StoredKey& key, const StoredRecord& record) {
  store.SetString(key.name(), FormatRecord(record));
}

void EraseAllStoredData(engine::KeyValueStore& store) { store.DeleteAll(); }

}  // namespace trio
