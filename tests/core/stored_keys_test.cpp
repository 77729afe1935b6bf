// The key names, kinds and defaults are what saved progress is read by: a changed letter
// would make every player's save unreadable.
#include "core/stored_keys.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <set>
#include <string>

#include "core/stored_lists.h"
#include "platform/log/dev_log.h"
#include "platform/store/memory_store.h"

namespace trio {
namespace {

using enum StoredKind;

// The names are spelled out because they don't follow from the identifiers: GuideGame01 is saved
// as LocalData_guide_game01, and Rate and Data have no prefix.
TEST(StoredKeysTest, NamesKindsAndDefaultsAreTheSavedFormat) {
  const struct {
    const StoredKey& key;
    const char* name;
    StoredKind kind;
    const char* defaultText;
  } table[] = {
      {StoredKeys::Diamond, "LocalData_Diamond", Integer, "0"},
      {StoredKeys::Lv, "LocalData_Lv", Integer, "1"},
      {StoredKeys::Exp, "LocalData_Exp", Integer, "0"},
      {StoredKeys::GameId, "LocalData_GameId", Integer, "0"},
      {StoredKeys::OldGame, "LocalData_OldGame", String, ""},
      {StoredKeys::OldLife, "LocalData_OldLife", String, ""},
      {StoredKeys::OldPosX, "LocalData_OldPosX", Float, "0"},
      {StoredKeys::OldPosY, "LocalData_OldPosY", Float, "0"},
      {StoredKeys::OldScore, "LocalData_OldScore", String, "0,0,0"},
      {StoredKeys::RecordScore, "LocalData_Record_Score", String, "0,0,0"},
      {StoredKeys::FirstGame, "LocalData_FirstGame", Integer, "0"},
      {StoredKeys::IsFirstFinish, "LocalData_IsFirstFinish", Integer, "0"},
      {StoredKeys::InitTime, "LocalData_InitTime", String, "-1"},
      {StoredKeys::SkinID, "LocalData_SkinID", Integer, "1"},
      {StoredKeys::SkinData, "LocalData_SkinData", String, "0,1"},
      {StoredKeys::SkinFreeTime, "LocalData_SkinFreeTime", String, "-1,-1"},
      {StoredKeys::FirstShare, "LocalData_FirstShare", Integer, "0"},
      {StoredKeys::SerialLogin, "LocalData_SerialLogin", Integer, "0"},
      {StoredKeys::SignData, "LocalData_SignData", String, "-1"},
      {StoredKeys::LastLogin, "LocalData_LastLogin", String, "-1"},
      {StoredKeys::Timer, "LocalData_Timer", String, "-1"},
      {StoredKeys::PreVedioTime, "LocalData_PreVedioTime", String, "nil"},
      {StoredKeys::PreInsertTime, "LocalData_PreInsertTime", String, ""},
      {StoredKeys::LanguageId, "LocalData_LanguageId", Integer, ""},
      {StoredKeys::Music, "LocalData_Music", Integer, "1"},
      {StoredKeys::Effect, "LocalData_Effect", Integer, "1"},
      {StoredKeys::GuideGame01, "LocalData_guide_game01", Integer, "0"},
      {StoredKeys::GuideGame0102, "LocalData_guide_game0102", Integer, "0"},
      {StoredKeys::GuideGame02, "LocalData_guide_game02", Integer, "0"},
      {StoredKeys::Rate, "rate", Integer, "0"},
      {StoredKeys::Data, "data", Integer, "0"},
      {StoredKeys::LinkSymbols, "LocalData_LinkSymbols", Integer, "0"},
  };
  // Later rows still run after a mismatch, and the name printed with kind and default tells which
  // row failed.
  for (const auto& row : table) {
    EXPECT_EQ(row.key.name(), row.name);
    EXPECT_EQ(row.key.kind, row.kind) << row.name;
    EXPECT_EQ(row.key.defaultText, row.defaultText) << row.name;
  }
  // The list every tool walks holds exactly these keys, each once.
  std::set<std::string> names;
  // insert().second is false for a name already in the set, so a key listed twice fails here.
  for (const StoredKey& k : StoredKeys::AllFixed()) EXPECT_TRUE(names.insert(std::string(k.name())).second);
  // The equal size and the lookups below together make both sets equal: a key added to the list
  // but not to this table fails the size check, a renamed one fails its lookup.
  EXPECT_EQ(names.size(), std::size(table));
  for (const auto& row : table) EXPECT_TRUE(names.count(row.name)) << row.name;
}

// The number is part of the saved name, so its format is as fixed as the names above: plain
// decimal, with a minus sign if negative.
TEST(StoredKeysTest, NumberedKeysAppendTheNumberWithoutLeadingZeros) {
  EXPECT_EQ(StoredKeys::Achive(1).name(), "LocalData_Achive_1");
  EXPECT_EQ(StoredKeys::Achive(12).name(), "LocalData_Achive_12");
  EXPECT_EQ(StoredKeys::Task(1005).name(), "LocalData_Task_1005");
  EXPECT_EQ(StoredKeys::G003RecordScore(0).name(), "LocalData_G003_Record_Score_0");
  EXPECT_EQ(StoredKeys::G003RecordScore(2147483647).name(), "LocalData_G003_Record_Score_2147483647");
  // The lowest int is written as a subtraction because 2147483648 doesn't fit an int, so the
  // direct literal would have a wider type.
  EXPECT_EQ(StoredKeys::G003RecordScore(-2147483647 - 1).name(), "LocalData_G003_Record_Score_-2147483648");
  EXPECT_EQ(StoredKeys::Task(3).defaultText, "nil");
  EXPECT_EQ(StoredKeys::G003RecordScore(3).defaultText, "-1");
  // Building a numbered name must also work at compile time; if it stops doing so, the build
  // breaks here rather than a test run.
  static_assert(StoredKeys::Achive(7).name() == "LocalData_Achive_7");
}

// Nothing is written before the first reads, so each value has to come from the key's own default
// text.
TEST(StoredKeysTest, AFreshStoreReadsTheDefaults) {
  engine::MemoryStore store;
  EXPECT_EQ(ReadInt(store, StoredKeys::Diamond), 0);
  EXPECT_EQ(ReadInt(store, StoredKeys::Lv), 1);
  EXPECT_EQ(ReadInt(store, StoredKeys::Exp), 0);
  EXPECT_EQ(ReadInt(store, StoredKeys::SkinID), 1);
  EXPECT_EQ(ReadInt(store, StoredKeys::GameId), 0);
  EXPECT_EQ(ReadString(store, StoredKeys::OldScore), "0,0,0");
  EXPECT_EQ(ReadString(store, StoredKeys::RecordScore), "0,0,0");
  // This record is an integer kept as text: ReadIntText parses the default "-1" into -1.
  EXPECT_EQ(ReadIntText(store, StoredKeys::G003RecordScore(1)), -1);
  EXPECT_EQ(ReadInt(store, StoredKeys::Music), 1);
  EXPECT_EQ(ReadInt(store, StoredKeys::Effect), 1);
  EXPECT_EQ(ReadFloat(store, StoredKeys::OldPosX), 0.0f);
  // The language follows the device: its reader gives the device's language as the default.
  EXPECT_EQ(ReadInt(store, StoredKeys::LanguageId, 10), 10);
  // A stored value wins over the default passed in: 10 is given again below, but 40 comes back.
  WriteInt(store, StoredKeys::LanguageId, 40);
  EXPECT_EQ(ReadInt(store, StoredKeys::LanguageId, 10), 40);
}

// The two readers differ in how they treat an unusable value: ReadCheckedInt returns nullopt,
// ReadIntInRange the key's default. A missing value counts as usable and logs nothing.
TEST(StoredKeysTest, ACheckedIntegerOutsideItsRangeOrOfAnotherKindReadsAsTheDefaultReportedOnce) {
  const struct {
    const char* name;
    // A row fills at most one of the two stored fields; with both empty the key is missing.
    std::optional<int> storedInt;
    std::optional<std::string> storedText;
    std::optional<int> want;  // nullopt: cannot be used
  } cases[] = {
      {"missing", {}, {}, 1},          {"the lowest", 1, {}, 1},
      {"the highest", 120, {}, 120},   {"below", 0, {}, {}},
      {"above", 121, {}, {}},          {"the smallest int", INT_MIN, {}, {}},
      {"kept as a text", {}, "1", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::MemoryStore store;
    // The recent lines are shared by all rows, so without this the count below would include
    // reports of earlier rows.
    engine::DevLog::ClearRecent();
    if (c.storedInt) store.SetInt(StoredKeys::Lv.name(), *c.storedInt);
    if (c.storedText) store.SetString(StoredKeys::Lv.name(), *c.storedText);
    // Both reads get the same report, and together they may log only one line.
    StoredValueReport report;
    // Both ends of the range belong to it: 1 and 120 are accepted, 0 and 121 are not.
    EXPECT_EQ(ReadCheckedInt(store, StoredKeys::Lv, {1, 120}, report), c.want);
    // The fallback 1 is the default of Lv, so 121 gives nullopt above and 1 here.
    EXPECT_EQ(ReadIntInRange(store, StoredKeys::Lv, {1, 120}, report), c.want.value_or(1));
    const auto& lines = engine::DevLog::Recent();
    // This must be an ASSERT, because lines[0] is read below and would not exist in an empty list.
    ASSERT_EQ(lines.size(), c.want ? 0u : 1u);
    if (!c.want) {
      // rfind with position 0 can match only at the start, so this tests that the line begins with
      // the key's name.
      EXPECT_EQ(lines[0].rfind("LocalData_Lv: ", 0), 0u) << lines[0];
    }
  }
}

}  // namespace
}  // namespace trio
