// The achievement records: built from the table and the store, advanced by Add, moved along
// their chains by the claim, and extended when the table grows.
#include "services/achive_data.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/profile_world.h"

namespace trio {
namespace {

// Chains: type 1: 101 (5) -> 102 (10); type 2: 201 (10) -> 202 (20) -> 203 (40);
// type 5: 501 (1000) -> 502 (2000). Type 2 comes first in the table.
class AchiveDataTest : public testing::ProfileWorld {
 protected:
  // Fills the table before any test calls Initialize, which builds the records from it. The
  // listener reads the record back while the event is being delivered, so events_ holds the state
  // at that moment and not the final one.
  AchiveDataTest() {
    // The arguments are the stage's id, its type, the id of the next stage (0 ends the chain) and
    // the target.
    PutAchive(201, 2, 202, 10);
    PutAchive(202, 2, 203, 20);
    PutAchive(101, 1, 102, 5);
    PutAchive(102, 1, 0, 10);
    PutAchive(203, 2, 0, 40);
    PutAchive(501, 5, 502, 1000);
    PutAchive(502, 5, 0, 2000);
    GlobalEventHandle::OnRefreshAchiveHandle.Add([this](int type) {
      const LocalData r = data().Get(type);
      events_.push_back({type, r.value, r.status});
    });
  }
  // Asks for the instance on every call, because several tests reset it midway to act out a new
  // start of the game.
  AchiveData& data() { return AchiveData::GetInstance(); }

  struct Event {
    int type, value, status;
    // Lets whole event lists be compared with one EXPECT_EQ, order included.
    bool operator==(const Event&) const = default;
  };
  std::vector<Event> events_;
};

TEST_F(AchiveDataTest, AFirstStartCreatesAndStoresTheFirstStageOfEveryChain) {
  data().Initialize();
  // The fields are type, progress, stage id and status. Status -1 is running, -2 reached and -3
  // finished.
  EXPECT_EQ(data().Get(1), (LocalData{1, 1, 101, -1}));  // levels start counted at 1
  EXPECT_EQ(data().Get(2), (LocalData{2, 0, 201, -1}));
  EXPECT_EQ(data().Get(5), (LocalData{5, 0, 501, -1}));
  EXPECT_EQ(Stored("LocalData_Achive_1"), "1,1,101,-1");
  EXPECT_EQ(Stored("LocalData_Achive_2"), "2,0,201,-1");
  EXPECT_EQ(Stored("LocalData_Achive_5"), "5,0,501,-1");
  EXPECT_FALSE(data().Has(3));
  // Asking for a type without a record is allowed and gives a record that says it is missing.
  EXPECT_TRUE(data().Get(3).IsMissing());
  EXPECT_TRUE(events_.empty());
}

TEST_F(AchiveDataTest, StoredRecordsAreTakenAsTheyAre) {
  // 35 is past the 20 that stage 202 asks for, so the record is reached and consistent as it
  // stands.
  store().SetString("LocalData_Achive_2", "2,35,202,-2");
  data().Initialize();
  EXPECT_EQ(data().Get(2), (LocalData{2, 35, 202, -2}));
  EXPECT_EQ(Stored("LocalData_Achive_2"), "2,35,202,-2");
}

TEST_F(AchiveDataTest, ProgressIsAnnouncedAfterTheChangeAndAgainAfterTheReachCheck) {
  data().Initialize();
  // 4 is below the target of 10, so both events of this call carry the same running state.
  data().Add(2, 4, true);
  // 4 + 6 = 10 meets the target exactly, which is enough to count as reached.
  data().Add(2, 6, true);
  EXPECT_EQ(data().Get(2), (LocalData{2, 10, 201, -2}));
  EXPECT_EQ(Stored("LocalData_Achive_2"), "2,10,201,-2");
  // The first event of a call sees the new value before the status is settled.
  EXPECT_EQ(events_, (std::vector<Event>{{2, 4, -1}, {2, 4, -1}, {2, 10, -1}, {2, 10, -2}}));

  // A reached record keeps counting, announced once a call.
  events_.clear();
  // The total of 40 is also past stage 202's target of 20, yet the stage stays 201 until it is
  // claimed.
  data().Add(2, 30, true);
  EXPECT_EQ(data().Get(2), (LocalData{2, 40, 201, -2}));
  EXPECT_EQ(events_, (std::vector<Event>{{2, 40, -2}}));
}

TEST_F(AchiveDataTest, ReplacingTakesTheNewValueEvenWhenLower) {
  data().Initialize();
  data().Add(5, 1500, false);
  // With false the value replaces the old one: the result is 1200, where adding would give 2700.
  data().Add(5, 1200, false);
  EXPECT_EQ(data().Get(5).value, 1200);
  EXPECT_EQ(data().Get(5).status, -2);  // reached with 1500, and a reached record stays so
}

TEST_F(AchiveDataTest, ATypeWithoutARecordIsIgnored) {
  data().Initialize();
  // No entry in the table has type 3, so Add, Finish and Update must neither create a record nor
  // announce anything.
  data().Add(3, 5, true);
  EXPECT_FALSE(data().Finish(3));
  data().Update(3);
  EXPECT_FALSE(store().HasKey("LocalData_Achive_3"));
  EXPECT_FALSE(data().Has(3));
  EXPECT_TRUE(events_.empty());
}

// One claim: the stored record before it, what Finish returns, and the record expected after it,
// both in the store and in memory.
struct ClaimCase {
  const char* name;
  const char* stored;
  bool claimed;
  const char* after;
};

TEST_F(AchiveDataTest, AClaimMovesOnToTheNextStageKeepingTheProgress) {
  // In the first two cases progress carries over to stage 202, whose target is 20: 12 leaves it
  // running, while 25 makes it reached at once. Stage 203 has no successor, so its id stays and
  // only the status changes. A refused claim leaves the record exactly as it was.
  const ClaimCase cases[] = {
      {"reached, below the next target", "2,12,201,-2", true, "2,12,202,-1"},
      {"reached, already past the next target", "2,25,201,-2", true, "2,25,202,-2"},
      {"the last stage ends the chain", "2,45,203,-2", true, "2,45,203,-3"},
      {"running cannot be claimed", "2,9,201,-1", false, "2,9,201,-1"},
      {"a finished chain cannot be claimed", "2,45,203,-3", false, "2,45,203,-3"},
      {"a stage missing from the table cannot be claimed", "2,99,299,-2", false, "2,99,299,-2"},
  };
  for (const ClaimCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The instance must go before the next record is stored, because a second Initialize keeps the
    // records already in memory and would ignore the new string.
    AchiveData::ResetInstance();
    store().SetString("LocalData_Achive_2", c.stored);
    data().Initialize();
    EXPECT_EQ(data().Finish(2), c.claimed);
    EXPECT_EQ(Stored("LocalData_Achive_2"), c.after);
    EXPECT_EQ(data().Get(2).ToString(), c.after);
  }
  EXPECT_TRUE(events_.empty());  // claims announce nothing
}

TEST_F(AchiveDataTest, ClaimingTwiceNeedsTheNextStageReachedToo) {
  data().Initialize();
  // The count starts at 1, so 1 + 4 = 5 meets the target of stage 101.
  data().Add(1, 4, true);  // 5: stage 101 reached
  EXPECT_TRUE(data().Finish(1));
  EXPECT_FALSE(data().Finish(1));  // 5 of 10
  // 5 + 5 = 10 meets the target of stage 102, the last of its chain, so this claim ends it with
  // -3.
  data().Add(1, 5, true);
  EXPECT_TRUE(data().Finish(1));
  EXPECT_EQ(data().Get(1), (LocalData{1, 10, 102, -3}));
}

TEST_F(AchiveDataTest, AFinishedChainMovesOnWhenTheTableGainsAStage) {
  store().SetString("LocalData_Achive_1", "1,12,102,-3");
  store().SetString("LocalData_Achive_5", "5,1500,502,-3");
  // Enters 102 again, now with 103 behind it, so a chain that was finished has somewhere to go.
  PutAchive(102, 1, 103, 10);
  PutAchive(103, 1, 0, 20);
  PutAchive(502, 5, 503, 2000);
  // The new target of 1200 lies below the stored 1500, so the chain lands on 503 already reached.
  // Type 1 has 12 of 20 and lands on 103 running.
  PutAchive(503, 5, 0, 1200);
  data().Initialize();
  EXPECT_EQ(Stored("LocalData_Achive_1"), "1,12,103,-1");
  EXPECT_EQ(Stored("LocalData_Achive_5"), "5,1500,503,-2");

  // Update leaves a chain alone that is not finished, or has nothing after it.
  data().Update(1);
  EXPECT_EQ(Stored("LocalData_Achive_1"), "1,12,103,-1");
  // 203 still has no successor, so this finished chain must come through the start unchanged.
  store().SetString("LocalData_Achive_2", "2,45,203,-3");
  AchiveData::ResetInstance();
  data().Initialize();
  EXPECT_EQ(Stored("LocalData_Achive_2"), "2,45,203,-3");
}

TEST_F(AchiveDataTest, ADamagedRecordIsWrittenFreshAndReportedOnce) {
  // Only three fields instead of four, so the record can't be read.
  store().SetString("LocalData_Achive_2", "2,35,201");
  store().SetString("LocalData_Achive_1", "0,0,0,0");  // the missing record, written out
  data().Initialize();
  EXPECT_EQ(Stored("LocalData_Achive_2"), "2,0,201,-1");
  EXPECT_EQ(Stored("LocalData_Achive_1"), "1,1,101,-1");
  EXPECT_EQ(LogLinesWith("LocalData_Achive_2"), 1u);
  EXPECT_EQ(LogLinesWith("LocalData_Achive_1"), 0u);

  // The first start has already stored a good record, so a second start finds nothing to report
  // and the count stays at 1.
  AchiveData::ResetInstance();
  data().Initialize();
  EXPECT_EQ(LogLinesWith("LocalData_Achive_2"), 1u);
}

TEST_F(AchiveDataTest, ARecordNoClaimCouldHaveWrittenIsWrittenFreshAndReportedOnce) {
  const struct {
    const char* name;
    const char* stored;
  } cases[] = {
      {"negative progress", "2,-5,201,-1"},           {"the type of another chain", "3,35,201,-1"},
      {"a stage of another chain", "2,35,101,-1"},    {"no stage at all", "2,35,0,-1"},
      {"a status that does not exist", "2,35,201,7"}, {"the missing status", "2,35,201,0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Store, instance and log are all emptied so that each case counts only its own report.
    store().DeleteAll();
    AchiveData::ResetInstance();
    engine::DevLog::ClearRecent();
    store().SetString("LocalData_Achive_2", c.stored);
    data().Initialize();
    EXPECT_EQ(data().Get(2), (LocalData{2, 0, 201, -1}));
    EXPECT_EQ(Stored("LocalData_Achive_2"), "2,0,201,-1");
    EXPECT_EQ(LogLinesWith("LocalData_Achive_2"), 1u);
    // No other line was logged: the chains of types 1 and 5, which had no record at all, are
    // created silently.
    EXPECT_EQ(engine::DevLog::Recent().size(), 1u);
  }
}

TEST_F(AchiveDataTest, AStageMissingFromTheTableCountsButIsNeverReached) {
  // 299 has no entry in the table, so there is no target to compare with and the status stays -1
  // even at 1000.
  store().SetString("LocalData_Achive_2", "2,0,299,-1");
  data().Initialize();
  data().Add(2, 1000, true);
  EXPECT_EQ(Stored("LocalData_Achive_2"), "2,1000,299,-1");
  // Only the event after the change; a stage known to the table would give a second one after the
  // reach check.
  EXPECT_EQ(events_.size(), 1u);
}

TEST_F(AchiveDataTest, AnEntryWithoutAValidTypeMakesNoRecord) {
  PutAchive(1, 0, 0, 5);
  data().Initialize();
  EXPECT_FALSE(store().HasKey("LocalData_Achive_0"));
  EXPECT_FALSE(data().Has(0));
  // The space after the 1 keeps the search from matching longer ids that begin with 1.
  EXPECT_EQ(LogLinesWith("Achievement 1 "), 1u);
}

TEST_F(AchiveDataTest, ASecondInitializeKeepsEveryRecord) {
  data().Initialize();
  // 12 is past the target of 10, so a record rebuilt by the second Initialize would be easy to
  // tell from this one.
  data().Add(2, 12, true);
  data().Initialize();
  EXPECT_EQ(data().Get(2), (LocalData{2, 12, 201, -2}));
  EXPECT_EQ(data().Get(1), (LocalData{1, 1, 101, -1}));
}

}  // namespace
}  // namespace trio
