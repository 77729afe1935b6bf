// Every button of the main page, tapped in turn through the real executable: each opens the
// page or dialog it names (none is a dead end), and the back key brings the player back to the
// cards with nothing left open; the screenshots of what opens are kept beside the run.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/merge_screen.h"
#include "app/process.h"

namespace trio {
namespace {

using testing::HasNode;
using testing::MakeTempDir;
using testing::Path;
using testing::RunTrio;
using testing::TreeLines;

struct MainButton {
  const char* button;  // the script's tap target
  const char* opens;   // a node that shows once it has opened
};

// The main page's bottom bar and top bar. The big Play button starts the card in view, which
// has a back key of its own (the game's pause); it is covered by the games' journeys.
const MainButton kButtons[] = {
    {"panel_bottom/m_img_buttons/m_btn_achiev", "panel_content/achive"},
    {"panel_bottom/m_img_buttons/m_btn_task", "panel_content/task"},
    {"panel_bottom/m_img_buttons/m_btn_activity", "panel_content/activity"},
    {"panel_bottom/m_btn_skin", "panel_content/skin"},
    {"panel_bottom/m_btn_shop", "panel_content/shop"},
    {"panel_bottom/m_btn_video", "panel_dialog/cover/ADSimulator"},
    {"panel_top/gem/btn_add", "panel_content/shop"},
    {"panel_top/btn_setting", "panel_dialog/cover/setting"},
};

bool AnyPathContains(const std::vector<std::string>& tree, const std::string& part) {
  for (const std::string& line : tree)
    if (Path(line).find(part) != std::string::npos) return true;
  return false;
}

TEST(MainButtonsJourney, EveryButtonOpensWhatItNamesAndTheBackKeyReturnsToTheCards) {
  const std::string data = MakeTempDir("main_buttons");
  std::string script = "wait 2.5\n";
  for (size_t i = 0; i < std::size(kButtons); ++i) {
    const std::string n = std::to_string(i);
    script += std::string("tap ") + kButtons[i].button + "\nwait 1.2\n";
    script += "shot " + data + "/open" + n + ".png\ntree " + data + "/open" + n + ".jsonl\n";
    script += "back\nwait 1.0\ntree " + data + "/back" + n + ".jsonl\n";
  }
  std::ofstream(data + "/s.txt") << script << "quit\n";
  const auto run = RunTrio({"--headless", "--data-dir", data, "--clock", "2026-12-23 10:00:00", "--script",
                            data + "/s.txt"});
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;

  for (size_t i = 0; i < std::size(kButtons); ++i) {
    SCOPED_TRACE(kButtons[i].button);
    const std::string n = std::to_string(i);
    EXPECT_TRUE(HasNode(TreeLines(data + "/open" + n + ".jsonl"), kButtons[i].opens))
        << "nothing opened: " << kButtons[i].opens;
    const std::vector<std::string> back = TreeLines(data + "/back" + n + ".jsonl");
    EXPECT_TRUE(HasNode(back, "panel_content/gamelist")) << "the back key did not return to the cards";
    EXPECT_FALSE(AnyPathContains(back, "panel_dialog/cover/")) << "a dialog stayed open";
    EXPECT_FALSE(AnyPathContains(back, kButtons[i].opens)) << "what opened stayed";
  }
}

}  // namespace
}  // namespace trio
