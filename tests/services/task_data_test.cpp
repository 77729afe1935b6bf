// The daily-task records: built from the table and the store, advanced by Add, claimed once
// a day, and started again from zero by the daily reset.
#include "services/task_data.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/profile_world.h"

namespace trio {
namespace {

// Runs the daily tasks on a table of three, with targets 60, 40 and 7, and reads the results back
// as stored text. That text holds type, progress, id and status; a task's type is -1, and its
// status goes from -1 running through -2 reached to -3 claimed. Initialize builds the records from
// table and store, then Add advances them, Finish claims and Reset starts them over, with the
// changes written to the store. The fixture collects refresh events to show which calls announce a
// change.
class TaskDataTest : public testing::ProfileWorld {
 protected:
  TaskDataTest() {
    PutTask(100102, 40);
    PutTask(100101, 60);
    PutTask(100103, 7);
    GlobalEventHandle::OnRefreshTaskHandle.Add([this](int id) { events_.push_back(id); });
  }
  // Fetched anew on each call, so a test can reset the instance midway and carry on with the new
  // one.
  TaskData& data() { return TaskData::GetInstance(); }
  std::vector<int> events_;
};

TEST_F(TaskDataTest, AFirstStartCreatesAndStoresEveryTaskAtZero) {
  data().Initialize();
  for (int id : {100101, 100102, 100103}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(data().Get(id), (LocalData{-1, 0, id, -1}));
    EXPECT_EQ(Stored("LocalData_Task_" + std::to_string(id)), "-1,0," + std::to_string(id) + ",-1");
  }
  EXPECT_FALSE(data().Has(100104));
  EXPECT_TRUE(data().Get(100104).IsMissing());
}

TEST_F(TaskDataTest, ProgressReachesTheTargetAndIsAnnouncedTwiceWhileRunning) {
  // Starts two short of the target of 40, so the first Add leaves the task running at 39 and the
  // second reaches it.
  store().SetString("LocalData_Task_100102", "-1,38,100102,-1");
  data().Initialize();
  data().Add(100102, 1, true);
  EXPECT_EQ(events_, (std::vector<int>{100102, 100102}));
  EXPECT_EQ(data().Get(100102).status, -1);
  data().Add(100102, 1, true);
  EXPECT_EQ(Stored("LocalData_Task_100102"), "-1,40,100102,-2");
  data().Add(100102, 1, true);
  EXPECT_EQ(Stored("LocalData_Task_100102"), "-1,41,100102,-2");
  // The first Add gave two events, so the other two gave three between them: a task past its
  // target is announced once, not twice.
  EXPECT_EQ(events_.size(), 5u);

  // The highest number made replaces the value.
  data().Add(100103, 5, false);
  // Passing false overwrites even with a smaller number: 5 and then 3 leaves 3, below the target
  // of 7, so the task still runs.
  data().Add(100103, 3, false);
  EXPECT_EQ(data().Get(100103), (LocalData{-1, 3, 100103, -1}));

  // An id outside the table is ignored and gets no stored record.
  data().Add(100199, 1, true);
  EXPECT_FALSE(store().HasKey("LocalData_Task_100199"));
}

// One claim: the text stored before it, what Finish must return, and the text that both store and
// record must show afterwards. A refused claim changes nothing.
struct TaskClaimCase {
  const char* name;
  const char* stored;
  bool claimed;
  const char* after;
};

TEST_F(TaskDataTest, AClaimNeedsAReachedTaskThatStillMeetsItsTarget) {
  // The target is 60. Status -2 alone is not enough: with progress 3 the claim is refused, since
  // Finish checks the progress again.
  const TaskClaimCase cases[] = {
      {"reached", "-1,60,100101,-2", true, "-1,60,100101,-3"},
      {"reached and beyond", "-1,75,100101,-2", true, "-1,75,100101,-3"},
      {"running", "-1,59,100101,-1", false, "-1,59,100101,-1"},
      {"marked reached below the target", "-1,3,100101,-2", false, "-1,3,100101,-2"},
      {"already claimed today", "-1,60,100101,-3", false, "-1,60,100101,-3"},
  };
  for (const TaskClaimCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Dropped before the new text is stored, so Initialize builds the record from this case and
    // not from the last one.
    TaskData::ResetInstance();
    store().SetString("LocalData_Task_100101", c.stored);
    data().Initialize();
    EXPECT_EQ(data().Finish(100101), c.claimed);
    EXPECT_EQ(Stored("LocalData_Task_100101"), c.after);
    EXPECT_EQ(data().Get(100101).ToString(), c.after);
  }
  EXPECT_FALSE(data().Finish(100199));
  // Neither loading nor claiming raises a refresh event; the screens are not told through this
  // event.
  EXPECT_TRUE(events_.empty());
}

TEST_F(TaskDataTest, TheDailyResetStartsEveryTaskAgainFromZero) {
  store().SetString("LocalData_Task_100101", "-1,60,100101,-3");  // claimed
  store().SetString("LocalData_Task_100102", "-1,45,100102,-2");  // reached, not claimed
  store().SetString("LocalData_Task_100103", "-1,4,100103,-1");
  data().Initialize();
  data().Reset();
  for (int id : {100101, 100102, 100103}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(data().Get(id), (LocalData{-1, 0, id, -1}));
    EXPECT_EQ(Stored("LocalData_Task_" + std::to_string(id)), "-1,0," + std::to_string(id) + ",-1");
  }
  EXPECT_TRUE(events_.empty());

  // A task dropped from the table leaves no record behind.
  Configs::TTasks.Clear();
  // Only one task is put back, and Reset rebuilds from the table as it is now, so 100102 loses its
  // record.
  PutTask(100101, 60);
  data().Reset();
  EXPECT_TRUE(data().Has(100101));
  EXPECT_FALSE(data().Has(100102));
}

TEST_F(TaskDataTest, ADamagedRecordIsWrittenFreshAndReportedOnce) {
  store().SetString("LocalData_Task_100101", "-1,x,100101,-1");
  data().Initialize();
  EXPECT_EQ(Stored("LocalData_Task_100101"), "-1,0,100101,-1");
  // The second start reads the text the first one repaired, so it has nothing to report.
  TaskData::ResetInstance();
  data().Initialize();
  EXPECT_EQ(LogLinesWith("LocalData_Task_100101"), 1u);
}

TEST_F(TaskDataTest, ARecordNoDayCouldHaveWrittenIsWrittenFreshAndReportedOnce) {
  // Each text parses as four integers and breaks a single rule, so it is the rules for a task, not
  // the parser, that refuse it.
  const struct {
    const char* name;
    const char* stored;
  } cases[] = {
      {"negative progress", "-1,-4,100101,-1"}, {"an achievement's type", "5,0,100101,-1"},
      {"another task's id", "-1,0,100102,-1"},  {"a status that does not exist", "-1,0,100101,-4"},
      {"the missing status", "-1,3,100101,0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    store().DeleteAll();
    TaskData::ResetInstance();
    engine::DevLog::ClearRecent();
    store().SetString("LocalData_Task_100101", c.stored);
    data().Initialize();
    EXPECT_EQ(data().Get(100101), (LocalData{-1, 0, 100101, -1}));
    EXPECT_EQ(Stored("LocalData_Task_100101"), "-1,0,100101,-1");
    EXPECT_EQ(LogLinesWith("LocalData_Task_100101"), 1u);
    // The other two tasks have no stored text in this case, so a total of one line shows that
    // creating absent records is not logged.
    EXPECT_EQ(engine::DevLog::Recent().size(), 1u);
  }
}

}  // namespace
}  // namespace trio
