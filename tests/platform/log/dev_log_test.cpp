/*
 * Checks the two places a DevLog line goes: a bounded list in memory and, while a file is open,
 * the end of that file. Both belong to the process and not to an object, so the fixture clears the
 * list before and after a test and closes the file afterwards.
 */
#include "platform/log/dev_log.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/temp_dir.h"

namespace engine {
namespace {

class DevLogTest : public ::testing::Test {
 protected:
  void SetUp() override { DevLog::ClearRecent(); }
  void TearDown() override {
    DevLog::Close();
    DevLog::ClearRecent();
  }
  testing_support::TempDir dir_;
};

TEST_F(DevLogTest, RecentKeepsTheNewestLinesInOrder) {
  DevLog::Write("first");
  DevLog::Write("second");
  ASSERT_EQ(DevLog::Recent().size(), 2u);
  EXPECT_EQ(DevLog::Recent()[0], "first");
  EXPECT_EQ(DevLog::Recent()[1], "second");
  // Far more lines than the list may keep, so old ones must have been dropped; the accepted range
  // of 100 to 400 leaves the exact limit open.
  for (int i = 0; i < 1000; ++i) DevLog::Write("line " + std::to_string(i));
  EXPECT_GE(DevLog::Recent().size(), 100u);
  EXPECT_LE(DevLog::Recent().size(), 400u);
  EXPECT_EQ(DevLog::Recent().back(), "line 999");
  DevLog::ClearRecent();
  EXPECT_TRUE(DevLog::Recent().empty());
}

TEST_F(DevLogTest, FileGetsOneFlushedLinePerWriteAndIsAppendedTo) {
  const std::string file = dir_.Write("dev.log", "earlier run\n");
  ASSERT_TRUE(DevLog::OpenFile(file));
  DevLog::Write("store: cannot write \"k\"");
  DevLog::Write("");
  // Readable while still open: nothing waits in a buffer for a crash to lose.
  EXPECT_EQ(testing_support::ReadBytes(file), "earlier run\nstore: cannot write \"k\"\n\n");
  DevLog::Close();
  DevLog::Write("after close");
  EXPECT_EQ(testing_support::ReadBytes(file), "earlier run\nstore: cannot write \"k\"\n\n");
  EXPECT_EQ(DevLog::Recent().back(), "after close");
}

TEST_F(DevLogTest, AFileThatCannotBeOpenedIsReported) {
  // The parent folders do not exist, so opening fails, and the write below must still reach
  // memory.
  EXPECT_FALSE(DevLog::OpenFile(dir_.File("no/such/folder/dev.log")));
  DevLog::Write("still kept in memory");
  EXPECT_EQ(DevLog::Recent().back(), "still kept in memory");
}

}  // namespace
}  // namespace engine
