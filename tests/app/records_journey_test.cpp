// A player's journeys through the achievement and task pages of the real executable, headless
// and scripted, checked in the scene tree and in save.db: a merge reaching an achievement stage
// lights its dot, the page claims it and the dot goes out; the task page open across midnight
// starts every task again, puts the task dot out and lights the sign-in dot.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "app/merge_screen.h"
#include "app/process.h"
#include "app/stored_db.h"

namespace trio {
namespace {

using testing::DragToCell;
using testing::HasNode;
using testing::kCardOfGame1;
using testing::MakeTempDir;
using testing::PutInt;
using testing::PutString;
using testing::ReadKey;
using testing::RunTrio;
using testing::Text;
using testing::TreeLines;

struct RecordsRun {
  std::string data;
  std::string clock;
  std::string db() const { return data + "/save.db"; }
  std::string file(const std::string& name) const { return data + "/" + name; }

  // The store of a first start.
  void Install() const {
    // One frame is enough to leave a save.db with its kv table. The tests call this before
    // PutString, which can only write to a table that is already there.
    ASSERT_EQ(RunTrio({"--headless", "--data-dir", data, "--frames", "1", "--clock", clock}).exitStatus, 0);
  }
  // Appends the quit command, so `script` has to end with a line break. The temporary stream
  // closes at the end of its statement, which puts the whole script on disk before the child opens
  // it.
  int Play(const std::string& script) const {
    std::ofstream(file("s.txt")) << script << "quit\n";
    return RunTrio(
               {"--headless", "--data-dir", data, "--clock", clock, "--seed", "1", "--script", file("s.txt")})
        .exitStatus;
  }
};

// The line of the active node whose path ends with `pathEnd`; empty when there is none.
std::string LineOf(const std::vector<std::string>& tree, const std::string& pathEnd) {
  // The closing quote ties the match to the end of the path: "item2/btn_get" does not pick the
  // line of its child "item2/btn_get/m_btn_txt".
  const std::string quoted = pathEnd + "\"";
  const auto it = std::find_if(tree.begin(), tree.end(), [&](const std::string& line) {
    const size_t at = line.find("\"path\"");
    const size_t end = line.find(quoted);
    // The slash in front makes the match start at a whole node name, so "item1/button" is not
    // found inside "bigitem1/button".
    return at != std::string::npos && end != std::string::npos && line[end - 1] == '/';
  });
  return it == tree.end() ? std::string() : *it;
}

const char* kAchiveDot = "dots/achiev/m_achievDot";
const char* kTaskDot = "dots/task/m_taskDot";

TEST(RecordsJourney, AMergeReachesAnAchievementWhosePageClaimsItAndPutsTheDotOut) {
  const RecordsRun run{MakeTempDir("records_achive"), "2026-12-23 10:00:00"};
  // The second field is the count and the third the stage. The merge makes 46 into 51 and the
  // claim makes 201 into 202, hence the "2,51,202,-1" read back at the end.
  run.Install();
  // Four merged cells short of the first stage of the merge chain (50 cells).
  ASSERT_TRUE(PutString(run.db(), "LocalData_Achive_2", "2,46,201,-1"));
  // A known balance makes the last check exact: 30 plus the award of 10 is 40. Paying the award
  // twice would give 50.
  const int diamonds = 30;
  ASSERT_TRUE(PutInt(run.db(), "LocalData_Diamond", diamonds));
  // The waits let each page or dialog come up before the next tap or tree. The back key in the
  // game opens the pause dialog, whose home button leads to the main page, and the offered video
  // is turned down with cancel.
  const std::string script =
      "wait 2\ntree " + run.file("before.jsonl") + "\ntap " + std::to_string(kCardOfGame1.x) + " " +
      std::to_string(kCardOfGame1.y) +
      "\nwait 1.5\ntap panel_content/G00103/m_panel_top/m_btn_skip\nwait 1.5\n" + DragToCell(12) +
      "wait 4\ntree " + run.file("merged.jsonl") +
      "\nback\nwait 1\ntap panel_dialog/cover/pause/m_btn_home\nwait 1.5\ntree " + run.file("home.jsonl") +
      "\ntap panel_bottom/m_img_buttons/m_btn_achiev\nwait 1\ntree " + run.file("page.jsonl") +
      "\ntap panel_content/achive/panel/rows/item2/btn_get\nwait 1\ntree " + run.file("offer.jsonl") +
      "\ntap panel_dialog/cover/confirm02/m_btn_cancel\nwait 2\ntree " + run.file("claimed.jsonl") + "\n";
  ASSERT_EQ(run.Play(script), 0);

  EXPECT_FALSE(HasNode(TreeLines(run.file("before.jsonl")), kAchiveDot));
  // The six-cell merge absorbed five cells: 51 of 50, the stage reached.
  EXPECT_TRUE(HasNode(TreeLines(run.file("merged.jsonl")), kAchiveDot));
  EXPECT_TRUE(HasNode(TreeLines(run.file("home.jsonl")), kAchiveDot)) << "the dot shows on the main page";

  const auto page = TreeLines(run.file("page.jsonl"));
  ASSERT_TRUE(HasNode(page, "panel_content/achive"));
  // LineOf returns the first matching line, so the row number in the path is what selects the
  // achievement. The count is shown as it is, past the goal.
  EXPECT_EQ(Text(LineOf(page, "item2/progress/txt_src")), "51/50");
  EXPECT_EQ(Text(LineOf(page, "item2/btn_get/m_btn_txt")), "Claim");
  EXPECT_EQ(Text(LineOf(page, "item2/btn_get/reward/txt_awards")), "10");

  EXPECT_TRUE(HasNode(TreeLines(run.file("offer.jsonl")), "panel_dialog/cover/confirm02"))
      << "the claim offers a video for the same diamonds again";
  const auto claimed = TreeLines(run.file("claimed.jsonl"));
  EXPECT_FALSE(HasNode(claimed, "panel_dialog/cover/confirm02"));
  EXPECT_FALSE(HasNode(claimed, kAchiveDot)) << "nothing left to claim";
  // Claiming keeps the count: the same 51 now runs towards the next goal of 200.
  EXPECT_EQ(Text(LineOf(claimed, "item2/progress/txt_src")), "51/200") << "the row moved on to stage 202";
  EXPECT_EQ(Text(LineOf(claimed, "item2/btn_get/reward/txt_awards")), "15");

  const testing::Stored record = ReadKey(run.db(), "LocalData_Achive_2");
  EXPECT_EQ(record.type, "text");
  EXPECT_EQ(record.value, "2,51,202,-1");
  EXPECT_EQ(ReadKey(run.db(), "LocalData_Diamond").value, std::to_string(diamonds + 10));
}

// The launch starts 20 seconds before midnight. The evening tree comes after about 3 seconds of
// waiting, and the further 20 seconds carry the open page a few seconds into the next day.
TEST(RecordsJourney, TheTaskPageOpenAcrossMidnightStartsEveryTaskAgain) {
  const RecordsRun run{MakeTempDir("records_task"), "2026-12-23 23:59:40"};
  run.Install();
  // The last field is the state that the row's button shows: -3 is "Done", -2 is "Claim" and -1 is
  // "Go". The three stored tasks cover one of each.
  ASSERT_TRUE(PutString(run.db(), "LocalData_Task_100101", "-1,70,100101,-3"));
  ASSERT_TRUE(PutString(run.db(), "LocalData_Task_100103", "-1,7,100103,-2"));
  ASSERT_TRUE(PutString(run.db(), "LocalData_Task_100105", "-1,2,100105,-1"));
  const std::string script = "wait 2\ntap panel_bottom/m_img_buttons/m_btn_task\nwait 1\ntree " +
                             run.file("evening.jsonl") + "\nwait 20\ntree " + run.file("morning.jsonl") +
                             "\n";
  ASSERT_EQ(run.Play(script), 0);

  const auto evening = TreeLines(run.file("evening.jsonl"));
  ASSERT_TRUE(HasNode(evening, "panel_content/task"));
  EXPECT_TRUE(HasNode(evening, kTaskDot));
  // The stored 70 is shown cut to the goal, unlike the achievement row with its 51/50.
  EXPECT_EQ(Text(LineOf(evening, "item1/progress/txt_progress")), "60/60");
  EXPECT_EQ(Text(LineOf(evening, "item1/button/btn_txt")), "Done");
  EXPECT_EQ(Text(LineOf(evening, "item3/button/btn_txt")), "Claim");
  EXPECT_EQ(Text(LineOf(evening, "item5/progress/txt_progress")), "2/3");

  const auto morning = TreeLines(run.file("morning.jsonl"));
  ASSERT_TRUE(HasNode(morning, "panel_content/task")) << "the page stays open over the day change";
  EXPECT_FALSE(HasNode(morning, kTaskDot));
  EXPECT_TRUE(HasNode(morning, "dots/login/m_loginDot")) << "the new day's sign-in waits";
  // Rows 2 and 4 were not prepared, but they have to read as fresh as the others.
  for (const char* row : {"item1", "item2", "item3", "item4", "item5"}) {
    EXPECT_EQ(Text(LineOf(morning, std::string(row) + "/button/btn_txt")), "Go") << row;
    // rfind with position 0 tests only the start of the text, because the goals differ from row to
    // row: "0/60" passes and "10/60" does not.
    EXPECT_EQ(Text(LineOf(morning, std::string(row) + "/progress/txt_progress")).rfind("0/", 0), 0u) << row;
  }
  // The reset has to reach the store too, both for the finished task (-3) and for the one whose
  // reward was never claimed (-2).
  EXPECT_EQ(ReadKey(run.db(), "LocalData_Task_100101").value, "-1,0,100101,-1");
  EXPECT_EQ(ReadKey(run.db(), "LocalData_Task_100103").value, "-1,0,100103,-1");
}

}  // namespace
}  // namespace trio
