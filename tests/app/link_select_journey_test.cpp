// The colour-link level select through the real executable, headless and scripted: from the
// colour-link card's Play to a level's checkpoints and back home, for a new player and for one
// who has already solved some checkpoints.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/merge_screen.h"
#include "app/process.h"
#include "app/stored_db.h"

namespace trio {
namespace {

using testing::CountEnding;
using testing::HasNode;
using testing::MakeTempDir;
using testing::PutString;
using testing::ReadKey;
using testing::RunTrio;
using testing::TextOf;
using testing::TreeLines;

// Given to each launch in both tests, so what a run shows does not hang on the machine's date.
const char* kClock = "2026-12-23 10:00:00";
const std::string kCards = "panel_content/gamelist/gamelist/strip/";
const std::string kPage = "panel_content/G003/panel/";

// One run's files, all under a directory of its own: the script, the save and the dumps. Each
// object makes a new directory, so no test starts from another's save. TreeLine writes the script
// command for a dump and Tree reads the same file back, so both must be given the same name.
struct LinkRun {
  std::string data = MakeTempDir("link_journey");
  std::string file(const std::string& name) const { return data + "/" + name; }
  std::string db() const { return file("save.db"); }
  std::vector<std::string> Tree(const std::string& name) const { return TreeLines(file(name + ".jsonl")); }
  std::string TreeLine(const std::string& name) const { return "tree " + file(name + ".jsonl") + "\n"; }

  // The colour-link card brought to the front by two swipes, then its Play, the first level
  // card, the back key twice; a tree dump after each step.
  int Play() const {
    // Each swipe moves 400 units left in 0.3 seconds; the wait after it lets the strip come to
    // rest before the next drag or tap.
    const std::string swipe = "drag 500 600 100 600 0.3\nwait 1\n";
    // The stream is a temporary, destroyed at the end of this statement, so the script is flushed
    // and closed before the executable opens it.
    std::ofstream(file("s.txt")) << "wait 2\n" + swipe + swipe + TreeLine("home") + "tap " + kCards +
                                        "card2/panel/btn_play\nwait 1\n" + TreeLine("levels") + "tap " +
                                        kPage + "ScrollViewLv/gamebox_LV/G00305\nwait 1\n" +
                                        TreeLine("stages") + "back\nwait 0.5\n" + TreeLine("back1") +
                                        "back\nwait 1\n" + TreeLine("back2") + "quit\n";
    return RunTrio({"--headless", "--data-dir", data, "--clock", kClock, "--seed", "1", "--script",
                    file("s.txt")})
        .exitStatus;
  }
};

// Play must end with status 0 before any dump is read, since a run that stopped early would leave
// some dumps unwritten, and a missing file reads as an empty tree.
TEST(LinkJourney, ANewPlayerOpensTheFirstLevelSeesItsStagesAndGoesBackHome) {
  const LinkRun run;
  ASSERT_EQ(run.Play(), 0);

  const auto home = run.Tree("home");
  EXPECT_EQ(TextOf(home, "card2/panel/m_txt_maxScore03"), "0/300");

  const auto levels = run.Tree("levels");
  EXPECT_TRUE(HasNode(levels, kPage + "ScrollViewLv"));
  // Nodes are matched by the end of their path, so ScrollView does not match ScrollViewLv and the
  // two checks tell the level list from the stage list.
  EXPECT_FALSE(HasNode(levels, kPage + "ScrollView"));
  EXPECT_FALSE(HasNode(levels, "panel_content/gamelist/gamelist")) << "the card list gives way to the page";
  EXPECT_EQ(CountEnding(levels, "gamebox_LV/G00305"), 6u);
  EXPECT_EQ(CountEnding(levels, "gamebox_LV/G00305/badge/lock"), 5u) << "only the first level is open";
  // TextOf takes the first match in the dump, so this is the label of the first of the six level
  // cards.
  EXPECT_EQ(TextOf(levels, "gamebox_LV/G00305/Label"), "0/50");
  EXPECT_EQ(TextOf(levels, "header/txt_title"), "Colour Link");

  const auto stages = run.Tree("stages");
  EXPECT_TRUE(HasNode(stages, kPage + "ScrollView"));
  EXPECT_FALSE(HasNode(stages, kPage + "ScrollViewLv"));
  EXPECT_EQ(CountEnding(stages, "gamebox/G00300"), 50u);
  EXPECT_EQ(CountEnding(stages, "gamebox/G00300/lock"), 49u) << "only the first stage can be played";
  EXPECT_EQ(TextOf(stages, "gamebox/G00300/m_text"), "1");
  EXPECT_EQ(TextOf(stages, "header/txt_title"), "First Steps");

  const auto back1 = run.Tree("back1");
  EXPECT_TRUE(HasNode(back1, kPage + "ScrollViewLv"));
  EXPECT_FALSE(HasNode(back1, kPage + "ScrollView"));

  const auto back2 = run.Tree("back2");
  EXPECT_FALSE(HasNode(back2, "panel_content/G003"));
  EXPECT_TRUE(HasNode(back2, "panel_content/gamelist/gamelist"));
  EXPECT_FALSE(HasNode(back2, "panel_dialog/cover")) << "the back key on the page is not the leave question";

  // Opening the level and leaving it again must not count as progress.
  EXPECT_EQ(ReadKey(run.db(), "LocalData_G003_Record_Score_301").value, "0");
}

TEST(LinkJourney, APlayersSolvedStagesShowOnTheCardTheLevelAndItsStages) {
  const LinkRun run;
  // A one-frame launch comes first, so that the values below go into a save the game has already
  // set up, and Play then starts from them.
  ASSERT_EQ(RunTrio({"--headless", "--data-dir", run.data, "--frames", "1", "--clock", kClock}).exitStatus,
            0);
  // The same 30005 goes under both keys, as the card and the level each show progress: 5 of 300 on
  // the card, 5 of 50 on the level.
  ASSERT_TRUE(PutString(run.db(), "LocalData_Record_Score", "0,0,30005"));
  ASSERT_TRUE(PutString(run.db(), "LocalData_G003_Record_Score_301", "30005"));
  ASSERT_EQ(run.Play(), 0);

  EXPECT_EQ(TextOf(run.Tree("home"), "card2/panel/m_txt_maxScore03"), "5/300");
  EXPECT_EQ(TextOf(run.Tree("levels"), "gamebox_LV/G00305/Label"), "5/50");
  // Of 50 stages, 5 are solved and 1 is open, which leaves 44 locks.
  EXPECT_EQ(CountEnding(run.Tree("stages"), "gamebox/G00300/lock"), 44u) << "five solved and the sixth open";
}

}  // namespace
}  // namespace trio
