// The stored form of a progress record: exactly four decimal integers, "nil" for none.
#include "services/local_data.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "support/profile_world.h"

namespace trio {
namespace {

// Pins down the text form of a record and how it travels through the store. The plain tests turn
// records into text and back and check the arithmetic on progress; the store fixture saves and
// loads records under their keys. A load gives a missing record when the key is absent, when the
// text does not parse and when the caller's rules refuse it, and the last two also leave a log
// line through the report passed in.
TEST(LocalDataTest, TheTextIsTypeValueKeyStatus) {
  EXPECT_EQ((LocalData{2, 35, 201, -1}.ToString()), "2,35,201,-1");
  EXPECT_EQ((LocalData{-1, 0, 100102, -1}.ToString()), "-1,0,100102,-1");
  EXPECT_EQ(LocalData::Parse("2,35,201,-1"), (LocalData{2, 35, 201, -1}));
  EXPECT_EQ(LocalData::Parse("-1,2147483647,100101,-3"), (LocalData{-1, INT_MAX, 100101, -3}));
  const std::optional<LocalData> nil = LocalData::Parse("nil");
  ASSERT_TRUE(nil);
  EXPECT_TRUE(nil->IsMissing());
}

TEST(LocalDataTest, AnythingButFourIntegersIsNoRecord) {
  // Parsing is strict: a space, a plus sign, an empty last field, a fraction or a number too big
  // for an int each refuse the whole text.
  for (const char* text : {"", "1,2,3", "1,2,3,4,5", "a,b,c,d", "1, 2,3,4", "1,2,3,", "+1,2,3,4", "1,2,3,4.5",
                           "1,2,3,99999999999", "NIL"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(LocalData::Parse(text));
  }
}

TEST(LocalDataTest, ProgressAddsOrReplacesWithoutWrapping) {
  LocalData r{2, 10, 201, -1};
  r.AddValue(5, true);
  EXPECT_EQ(r.value, 15);
  r.AddValue(3, false);
  EXPECT_EQ(r.value, 3);
  // The value is 3 here, so a plain sum would overflow int; it stops at INT_MAX instead.
  r.AddValue(INT_MAX, true);
  EXPECT_EQ(r.value, INT_MAX);
  // The target itself counts as reached: 9 of 10 still runs, 10 of 10 does not.
  EXPECT_EQ(LocalData::StatusFor(9, 10), LocalData::kRunning);
  EXPECT_EQ(LocalData::StatusFor(10, 10), LocalData::kReached);
}

class LocalDataStoreTest : public testing::ProfileWorld {};

TEST_F(LocalDataStoreTest, LoadingReadsTheStoredRecordAndReportsADamagedOne) {
  const StoredKey key = StoredKeys::Achive(2);
  const LocalData::Rules anyRecord = [](const LocalData&) { return true; };
  StoredValueReport report;
  EXPECT_TRUE(LocalData::Load(key, anyRecord, report).IsMissing());
  LocalData{2, 7, 202, -2}.Save(key);
  EXPECT_EQ(Stored("LocalData_Achive_2"), "2,7,202,-2");
  EXPECT_EQ(LocalData::Load(key, anyRecord, report), (LocalData{2, 7, 202, -2}));
  EXPECT_TRUE(engine::DevLog::Recent().empty());

  store().SetString("LocalData_Achive_2", "2,7,202");
  EXPECT_TRUE(LocalData::Load(key, anyRecord, report).IsMissing());
  EXPECT_EQ(LogLinesWith("LocalData_Achive_2"), 1u);
}

TEST_F(LocalDataStoreTest, ARecordAgainstItsRulesLoadsAsMissingAndIsReportedOnce) {
  const StoredKey key = StoredKeys::Task(100101);
  const LocalData::Rules positive = [](const LocalData& r) { return r.value >= 0; };
  StoredValueReport report;
  store().SetString("LocalData_Task_100101", "-1,-3,100101,-1");
  EXPECT_TRUE(LocalData::Load(key, positive, report).IsMissing());
  // The second load with the same report finds the same bad record but adds no line.
  EXPECT_TRUE(LocalData::Load(key, positive, report).IsMissing());
  EXPECT_EQ(LogLinesWith("LocalData_Task_100101"), 1u);
  // "nil" and the all-zero record stand for a missing one whatever the rules say.
  store().SetString("LocalData_Task_100101", "0,0,0,0");
  // A new report has logged nothing yet, so the count staying at 1 shows the zero record is not
  // treated as damage.
  StoredValueReport fresh;
  EXPECT_TRUE(LocalData::Load(
                  key, [](const LocalData&) { return false; }, fresh)
                  .IsMissing());
  EXPECT_EQ(LogLinesWith("LocalData_Task_100101"), 1u);
}

}  // namespace
}  // namespace trio
