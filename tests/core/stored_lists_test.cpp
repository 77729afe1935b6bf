/*
 * Checks the readers and writers that keep lists, dates, time stamps and records as text in a
 * key-value store. Each test starts from an empty MemoryStore, reads the key's default, then
 * writes through the helpers or plants a text directly, and compares both the value read and the
 * exact text saved. Broken text gives nullopt from the parsers, while the store readers turn it
 * into a default, the current time or zero. The last test fills the store, erases it and expects
 * the defaults again.
 */
#include "core/stored_lists.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/store/memory_store.h"
#include "platform/time/calendar.h"

namespace trio {
namespace {

using engine::LocalDateTime;
namespace K = StoredKeys;

// One bad element rejects the whole text, and nothing is trimmed or wrapped: "1, 2" fails on its
// space, and 2147483648, one above the highest int32_t, gives nullopt. Leading zeros are accepted,
// so "007" is 7.
TEST(IntListTest, ParsesDecimalIntegersSplitAtCommas) {
  using List = std::vector<int32_t>;
  const struct {
    const char* text;
    std::optional<List> list;
  } cases[] = {
      {"0,0,0", List{0, 0, 0}},
      {"2,2,1,0,0,0,0", List{2, 2, 1, 0, 0, 0, 0}},
      {"-1", List{-1}},
      {"-2147483648,2147483647", List{INT32_MIN, INT32_MAX}},
      {"007", List{7}},
      {"", List{}},
      {"2147483648", std::nullopt},
      {"1,,2", std::nullopt},
      {"1,", std::nullopt},
      {",1", std::nullopt},
      {"1, 2", std::nullopt},
      {"+1", std::nullopt},
      {"1.5", std::nullopt},
      {"a,b", std::nullopt},
      {"-", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseIntList(c.text), c.list) << '"' << c.text << '"';
  // Joining and parsing must undo each other, also for an empty list and for negative numbers.
  for (const List& list : {List{}, List{5}, List{-3, 0, 1234567}})
    EXPECT_EQ(ParseIntList(JoinIntList(list)), list);
  EXPECT_EQ(JoinIntList(List{0, 0, 42}), "0,0,42");
}

TEST(IntListTest, ReadingUsesTheKeysDefaultForMissingOrBrokenText) {
  engine::MemoryStore store;
  EXPECT_EQ(ReadIntList(store, K::OldScore), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(ReadIntList(store, K::SignData), std::vector<int32_t>(7, 0));  // "-1" stands for seven zeros
  store.SetString(K::OldScore.name(), "5,x,7");
  EXPECT_EQ(ReadIntList(store, K::OldScore), (std::vector<int32_t>{0, 0, 0}));
  // A list shorter than the default is returned as it is; reading doesn't complete it to three.
  store.SetString(K::OldScore.name(), "5,6");
  EXPECT_EQ(ReadIntList(store, K::OldScore), (std::vector<int32_t>{5, 6}));
  store.SetInt(K::SkinData.name(), 3);  // wrong kind reads as missing
  EXPECT_EQ(ReadIntList(store, K::SkinData), (std::vector<int32_t>{0, 1}));
  // Positions count from 1: position 2 of {5, 6} is 6, while 3 and 0 lie outside and give the
  // fallback -1.
  EXPECT_EQ(IntListElement(std::vector<int32_t>{5, 6}, 2, -1), 6);
  EXPECT_EQ(IntListElement(std::vector<int32_t>{5, 6}, 3, -1), -1);
  EXPECT_EQ(IntListElement(std::vector<int32_t>{5, 6}, 0, -1), -1);
}

// An update reads the list, or its default if missing or broken, replaces one element and writes
// the result with `count` elements. For "1,2,3,4", position 2, value 7 and count 3 this gives
// 1,7,3,4, cut to "1,7,3".
TEST(IntListTest, UpdatingOneElement) {
  const struct {
    const char* name;
    const StoredKey& key;
    std::optional<std::string> stored;  // nullopt: missing
    // Counted from 1 and checked against the list as read, before it is completed: position 3 of
    // "5,6" is refused even though count is 3.
    int position;
    int32_t value;
    // The length to write: missing elements become 0 and extra ones are dropped. kEveryElement
    // keeps the list's own length, so the seven sign-in days stay seven.
    size_t count;
    std::optional<std::string> after;  // nullopt: nothing written
  } cases[] = {
      {"game 3 score on the default", K::OldScore, std::nullopt, 3, 42, 3, "0,0,42"},
      {"game 1 record", K::RecordScore, "40,30,0", 1, 50, 3, "50,30,0"},
      {"beyond a short list", K::OldScore, "5,6", 3, 9, 3, std::nullopt},
      {"inside a short list, completed to three", K::OldScore, "5,6", 1, 9, 3, "9,6,0"},
      {"longer list cut to three", K::OldScore, "1,2,3,4", 2, 7, 3, "1,7,3"},
      {"broken list reads as the default", K::OldScore, "x,y", 1, 7, 3, "7,0,0"},
      {"position 0", K::OldScore, std::nullopt, 0, 7, 3, std::nullopt},
      {"negative position", K::OldScore, std::nullopt, -1, 7, 3, std::nullopt},
      {"skin 2 status", K::SkinData, std::nullopt, 2, 2, 2, "0,2"},
      {"skin 3 does not exist", K::SkinData, std::nullopt, 3, 2, 2, std::nullopt},
      {"first sign-in", K::SignData, std::nullopt, 1, 1, kEveryElement, "1,0,0,0,0,0,0"},
      {"sign-in day 4", K::SignData, "2,2,1,0,0,0,0", 4, 1, kEveryElement, "2,2,1,1,0,0,0"},
      {"sign-in day 8", K::SignData, "2,2,1,0,0,0,0", 8, 1, kEveryElement, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::MemoryStore store;
    if (c.stored) store.SetString(c.key.name(), *c.stored);
    // The return value tells whether anything was written.
    EXPECT_EQ(UpdateIntListElement(store, c.key, c.position, c.value, c.count), c.after.has_value());
    if (c.after) {
      EXPECT_EQ(store.GetString(c.key.name(), "?"), *c.after);
    } else if (c.stored) {
      // A refused update must leave the old text untouched.
      EXPECT_EQ(store.GetString(c.key.name(), "?"), *c.stored);
    } else {
      // A refused update must not create the key with its default either.
      EXPECT_FALSE(store.HasKey(c.key.name()));
    }
  }
}

// RaiseIntText writes only a strictly higher value and returns whether it did.
TEST(StoredIntTextTest, CheckpointRecordsOnlyRise) {
  engine::MemoryStore store;
  const StoredKey level = K::G003RecordScore(4);
  EXPECT_EQ(ReadIntText(store, level), -1);  // locked
  // The missing record reads as -1, so even 0 is a rise and gets stored.
  EXPECT_TRUE(RaiseIntText(store, level, 0));
  EXPECT_EQ(store.GetString(level.name(), "?"), "0");
  EXPECT_TRUE(RaiseIntText(store, level, 1003));
  EXPECT_FALSE(RaiseIntText(store, level, 0));  // unlocking again never lowers it
  // An equal value is no rise, so this returns false as well.
  EXPECT_FALSE(RaiseIntText(store, level, 1003));
  EXPECT_EQ(store.GetString(level.name(), "?"), "1003");
  store.SetString(level.name(), "garbage");
  EXPECT_EQ(ReadIntText(store, level), -1);
}

// Only the date is saved: 14:30 on 10 June is written as 2026-06-10 and comes back as midnight of
// that day.
TEST(StoredDateTest, DatesReadAsMidnightOrAsNow) {
  engine::MemoryStore store;
  const LocalDateTime now{2026, 6, 10, 14, 30, 0};
  // The key's default "-1" is no date and stands for the time passed in.
  EXPECT_EQ(ReadStoredDate(store, K::InitTime, now), now);
  WriteStoredDate(store, K::InitTime, now);
  EXPECT_EQ(store.GetString(K::InitTime.name(), ""), "2026-06-10");
  EXPECT_EQ(ReadStoredDate(store, K::InitTime, now), (LocalDateTime{2026, 6, 10}));
  // Month and day are read without leading zeros too, though they are written with them.
  store.SetString(K::LastLogin.name(), "2026-1-5");
  EXPECT_EQ(ReadStoredDate(store, K::LastLogin, now), (LocalDateTime{2026, 1, 5}));
  // Text that is no date gives the passed time, just as a missing value does.
  store.SetString(K::Timer.name(), "yesterday");
  EXPECT_EQ(ReadStoredDate(store, K::Timer, now), now);
}

// Writing one entry rewrites the whole list as dates, and an entry of -1 becomes `today`. From the
// default "-1,-1", position 2 gives "2026-06-10,2026-06-08": today first, then the trial date
// without its 17:45.
TEST(StoredDateTest, SkinTrialDatesAreAllWrittenAsDates) {
  const LocalDateTime today{2026, 6, 10, 9, 0, 0};
  const LocalDateTime trial{2026, 6, 8, 17, 45, 0};
  const struct {
    const char* name;
    std::optional<std::string> stored;
    int position;
    std::optional<std::string> after;
  } cases[] = {
      {"skin 2 on the default", std::nullopt, 2, "2026-06-10,2026-06-08"},
      {"skin 1 on the default", std::nullopt, 1, "2026-06-08,2026-06-10"},
      {"one entry still -1", "-1,2026-1-2", 1, "2026-06-08,2026-01-02"},
      {"broken text reads as the default", "2026-06-01,soon", 2, "2026-06-10,2026-06-08"},
      {"skin 3 does not exist", "2026-06-01,2026-06-02", 3, std::nullopt},
      {"position 0", std::nullopt, 0, std::nullopt},
  };
  // One unreadable entry discards the whole list: in "2026-06-01,soon" the good first date is lost
  // too and today's date takes its place.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::MemoryStore store;
    if (c.stored) store.SetString(K::SkinFreeTime.name(), *c.stored);
    EXPECT_EQ(WriteDateListEntry(store, K::SkinFreeTime, c.position, trial, today), c.after.has_value());
    // Expects the new text, else the planted text unchanged, else "missing", which means that the
    // refused write created no key.
    EXPECT_EQ(store.GetString(K::SkinFreeTime.name(), "missing"),
              c.after.value_or(c.stored.value_or("missing")));
  }
}

TEST(StoredDateTest, DateListEntriesOfMinusOneReadAsNow) {
  engine::MemoryStore store;
  const LocalDateTime now{2026, 6, 10, 9, 15, 0};
  EXPECT_EQ(ReadDateList(store, K::SkinFreeTime, now), (std::vector<LocalDateTime>{now, now}));
  store.SetString(K::SkinFreeTime.name(), "2026-06-01,-1");
  EXPECT_EQ(ReadDateList(store, K::SkinFreeTime, now), (std::vector<LocalDateTime>{{2026, 6, 1}, now}));
  // The parser itself accepts -1 but not other text, and returns nullopt for the whole list.
  EXPECT_EQ(ParseDateList("2026-06-01,x", now), std::nullopt);
}

// The stamp is saved as decimal text, and 0 is what a reader gets if no number is there.
TEST(StoredTimeStampTest, NilAndBrokenTextReadAsZero) {
  engine::MemoryStore store;
  EXPECT_EQ(ReadTimeStamp(store, K::PreVedioTime), 0);
  WriteTimeStamp(store, K::PreVedioTime, 1767225600);
  EXPECT_EQ(store.GetString(K::PreVedioTime.name(), ""), "1767225600");
  EXPECT_EQ(ReadTimeStamp(store, K::PreVedioTime), 1767225600);
  store.SetString(K::PreVedioTime.name(), "nil");
  EXPECT_EQ(ReadTimeStamp(store, K::PreVedioTime), 0);
  // The text begins with digits but must be a number as a whole; it must not be read as 12.
  store.SetString(K::PreVedioTime.name(), "12:00");
  EXPECT_EQ(ReadTimeStamp(store, K::PreVedioTime), 0);
}

// A record has exactly four integers. Fewer, more or a non-number give nullopt, while the
// lower-case word "nil" is a valid text for the empty record.
TEST(StoredRecordTest, FourFieldsInTheirOrder) {
  const struct {
    const char* text;
    std::optional<StoredRecord> record;
  } cases[] = {
      {"nil", StoredRecord{}},
      {"1,25,3,-1", StoredRecord{1, 25, 3, -1}},
      {"0,0,0,-3", StoredRecord{0, 0, 0, -3}},
      {"1,2,3", std::nullopt},
      {"1,2,3,4,5", std::nullopt},
      {"1,2,x,4", std::nullopt},
      {"", std::nullopt},
      {"NIL", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseRecord(c.text), c.record) << '"' << c.text << '"';
  EXPECT_EQ(FormatRecord({7, 120, 2, -2}), "7,120,2,-2");

  engine::MemoryStore store;
  const StoredKey key = K::Achive(7);
  EXPECT_EQ(ReadRecord(store, key), StoredRecord{});
  WriteRecord(store, key, {7, 120, 2, -2});
  EXPECT_EQ(store.GetString("LocalData_Achive_7", ""), "7,120,2,-2");
  EXPECT_EQ(ReadRecord(store, key), (StoredRecord{7, 120, 2, -2}));
  // Two fields are too few; where ParseRecord would give nullopt, the reader returns the empty
  // record.
  store.SetString(K::Task(3).name(), "3,1");
  EXPECT_EQ(ReadRecord(store, K::Task(3)), StoredRecord{});
}

TEST(EraseAllTest, EveryKeyReadsItsDefaultAfterwards) {
  engine::MemoryStore store;
  // Each key gets a value of its own kind, because a value of the wrong kind reads as missing and
  // the checks below would then pass without any erasing. The values differ from the defaults for
  // the same reason.
  for (const StoredKey& key : K::AllFixed()) {
    switch (key.kind) {
      case StoredKind::Integer:
        store.SetInt(key.name(), 77);
        break;
      case StoredKind::Float:
        store.SetFloat(key.name(), 7.5f);
        break;
      case StoredKind::String:
        store.SetString(key.name(), "7,7,7");
        break;
    }
  }
  // Numbered keys are not in AllFixed, so one record and one level are added by hand.
  WriteRecord(store, K::Achive(1), {1, 5, 1, -1});
  RaiseIntText(store, K::G003RecordScore(1), 1001);
  EraseAllStoredData(store);
  // The size covers leftovers that the reads below don't ask for.
  EXPECT_EQ(store.size(), 0u);
  for (const StoredKey& key : K::AllFixed()) {
    // Without a fixed default there is nothing to compare with; the size check above covers the
    // erasure of such a key.
    if (!key.hasFixedDefault) continue;
    switch (key.kind) {
      case StoredKind::Integer:
        EXPECT_EQ(ReadInt(store, key), key.IntDefault()) << key.name();
        break;
      case StoredKind::Float:
        EXPECT_EQ(ReadFloat(store, key), key.FloatDefault()) << key.name();
        break;
      case StoredKind::String:
        EXPECT_EQ(ReadString(store, key), key.defaultText) << key.name();
        break;
    }
  }
  EXPECT_EQ(ReadRecord(store, K::Achive(1)), StoredRecord{});
  EXPECT_EQ(ReadIntText(store, K::G003RecordScore(1)), -1);
}

}  // namespace
}  // namespace trio
