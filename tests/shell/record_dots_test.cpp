// The record stores keep the main scene's notification dots current: a reached record lights
// its dot at once, collecting the last waiting reward puts it out.
#include <gtest/gtest.h>

#include "platform/scene/node.h"
#include "support/profile_world.h"
#include "shell/dot_manager.h"

namespace trio {
namespace {

// Checks that notification dots follow rewards waiting in the achievement and task stores. The
// fixture fills small tables, initializes both stores and attaches a DotManager to a root whose
// children carry the dot names. Tests then call Add and Finish on the stores and read the dot
// nodes directly, without running frames.
class RecordDotsTest : public testing::ProfileWorld {
 protected:
  RecordDotsTest() {
    PutAchive(201, 2, 0, 10);
    PutAchive(301, 3, 0, 7);
    PutTask(100101, 3);
    PutTask(100102, 5);
    AchiveData::GetInstance().Initialize();
    TaskData::GetInstance().Initialize();
    achiev_ = root_.CreateChild("achiev");
    task_ = root_.CreateChild("task");
    root_.CreateChild("login");
    // Both dots start dark, so a lit one must come from a record reached in the test.
    achiev_->SetActive(false);
    task_->SetActive(false);
    root_.AddComponent<DotManager>(DotManager::Dot{"achiev", ""}, DotManager::Dot{"task", ""},
                                   DotManager::Dot{"login", ""});
  }

  engine::Node root_{"dots"};
  engine::Node* achiev_ = nullptr;
  engine::Node* task_ = nullptr;
};

TEST_F(RecordDotsTest, TheAchievementDotFollowsTheWaitingRewards) {
  ASSERT_NE(DotManager::GetInstance(), nullptr);
  AchiveData& data = AchiveData::GetInstance();
  data.Add(2, 9, true);
  EXPECT_FALSE(achiev_->activeSelf());
  // Type 2 needs 10: 9 leaves the dot dark, and 9 + 1 lights it.
  data.Add(2, 1, true);
  EXPECT_TRUE(achiev_->activeSelf());
  data.Add(3, 7, false);
  EXPECT_TRUE(data.Finish(2));
  EXPECT_TRUE(achiev_->activeSelf());  // type 3 still waits
  EXPECT_TRUE(data.Finish(3));
  EXPECT_FALSE(achiev_->activeSelf());
}

TEST_F(RecordDotsTest, TheTaskDotFollowsTheWaitingRewards) {
  TaskData& data = TaskData::GetInstance();
  // Task 100101 needs 3, so this single call reaches it.
  data.Add(100101, 3, true);
  EXPECT_TRUE(task_->activeSelf());
  EXPECT_FALSE(achiev_->activeSelf());
  EXPECT_TRUE(data.Finish(100101));
  EXPECT_FALSE(task_->activeSelf());
}

}  // namespace
}  // namespace trio
