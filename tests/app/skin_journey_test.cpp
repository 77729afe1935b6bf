// Skin 2 through the real executable, headless and scripted: bought with exactly the price on a
// prepared store, and tried after a video, the trial ending on the right day of later runs.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/merge_screen.h"
#include "app/process.h"
#include "app/stored_db.h"

namespace trio {
namespace {

using testing::HasNode;
using testing::MakeTempDir;
using testing::PutInt;
using testing::ReadKey;
using testing::RunTrio;
using testing::TreeLines;

const std::string kUnlock = "panel_dialog/cover/skinBuy/panel/";

struct SkinRun {
  std::string data = MakeTempDir("skin_journey");
  std::string file(const std::string& name) const { return data + "/" + name; }
  std::string db() const { return file("save.db"); }
  std::string Value(const std::string& key) const { return ReadKey(db(), key).value; }

  int Run(const std::string& clock, const std::string& script) const {
    std::ofstream(file("s.txt")) << script << "quit\n";
    return RunTrio({"--headless", "--data-dir", data, "--clock", clock, "--seed", "1", "--script", file("s.txt")})
        .exitStatus;
  }
  // The skin page from its bottom button, then skin 2's unlock dialog.
  static std::string OpenUnlock() {
    return "wait 2\ntap panel_bottom/m_btn_skin\nwait 1\ntap panel_content/skin/panel/items/item2\nwait 1\n";
  }
  std::string Tree(const std::string& name) const { return "tree " + file(name + ".jsonl") + "\n"; }
};

TEST(SkinJourney, BuyingSkinTwoWithExactlyOneHundredDiamondsLeavesNoneAndOwnsIt) {
  const SkinRun run;
  ASSERT_EQ(run.Run("2026-12-23 10:00:00", "wait 0.5\n"), 0);
  ASSERT_TRUE(PutInt(run.db(), "LocalData_Diamond", 100));

  ASSERT_EQ(run.Run("2026-12-23 10:05:00", SkinRun::OpenUnlock() + run.Tree("dialog") + "tap " + kUnlock +
                                               "btn_buy\nwait 1\n" + run.Tree("after")),
            0);
  EXPECT_TRUE(HasNode(TreeLines(run.file("dialog.jsonl")), kUnlock + "btn_buy"));
  EXPECT_FALSE(HasNode(TreeLines(run.file("after.jsonl")), "skinBuy")) << "the dialog closed";
  EXPECT_EQ(run.Value("LocalData_Diamond"), "0");
  EXPECT_EQ(run.Value("LocalData_SkinData"), "0,0");
  EXPECT_EQ(run.Value("LocalData_SkinID"), "2");

  // Owned for good: a run many days later keeps it in use.
  ASSERT_EQ(run.Run("2027-01-20 10:00:00", "wait 1\n"), 0);
  EXPECT_EQ(run.Value("LocalData_SkinData"), "0,0");
  EXPECT_EQ(run.Value("LocalData_SkinID"), "2");
}

TEST(SkinJourney, ATrialByVideoLastsThroughTheThirdDayAfterAndEndsOnTheFourth) {
  const SkinRun run;
  ASSERT_EQ(run.Run("2026-12-23 10:00:00", SkinRun::OpenUnlock() + "tap " + kUnlock + "btn_video\nwait 6\n"), 0);
  EXPECT_EQ(run.Value("LocalData_SkinData"), "0,2");
  EXPECT_EQ(run.Value("LocalData_SkinFreeTime"), "2026-12-23,2026-12-23");
  EXPECT_EQ(run.Value("LocalData_SkinID"), "2");
  const std::string diamonds = run.Value("LocalData_Diamond");
  EXPECT_TRUE(diamonds.empty() || diamonds == "0") << "a skin video pays nothing: " << diamonds;

  // Later runs, each long enough for the day change of its first frames.
  struct Later {
    const char* clock;
    const char* state;
    const char* chosen;
  };
  const std::vector<Later> days = {
      {"2026-12-24 09:00:00", "0,2", "2"},
      {"2026-12-26 23:59:00", "0,2", "2"},  // the third day after: still on trial
      {"2026-12-27 00:00:30", "0,1", "1"},  // the fourth: locked again, skin 1 in use
      {"2026-12-28 10:00:00", "0,1", "1"},
  };
  for (const Later& d : days) {
    SCOPED_TRACE(d.clock);
    ASSERT_EQ(run.Run(d.clock, "wait 3\n"), 0);
    EXPECT_EQ(run.Value("LocalData_SkinData"), d.state);
    EXPECT_EQ(run.Value("LocalData_SkinID"), d.chosen);
  }
}

}  // namespace
}  // namespace trio
