// The settings through the real executable, headless and scripted: the music switch stored and
// the music stopped, the language choice re-texting the main page behind the dialogs at once
// and kept after a restart, the colour-letter switch stored; and the back key closing the
// dialogs, then the page, then asking to leave, in that order.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/merge_screen.h"
#include "app/process.h"
#include "app/stored_db.h"

namespace trio {
namespace {

using testing::HasNode;
using testing::MakeTempDir;
using testing::Path;
using testing::ReadKey;
using testing::RunTrio;
using testing::Text;
using testing::TreeLines;

// Shared by all launches, so a restart within a test falls on the same day and brings no day
// change.
const char* kClock = "2026-12-23 10:00:00";
// Ends with a slash so that a button name can be appended, both in tap commands and in tree
// checks.
const std::string kSetting = "panel_dialog/cover/setting/";
// The language dialog stands centred over the settings, its toggles 90 units apart from y = 348
// down (script coordinates, y down); a second cover's path would name the first one.
std::string LanguageToggle(int index) { return "tap 320 " + std::to_string(348 + 90 * index) + "\n"; }

// Each object gets its own fresh folder. Calling Play again on the same object acts as a restart
// of the game, because save.db and dev.log stay in that folder.
struct SettingRun {
  std::string data = MakeTempDir("setting_journey");
  std::string file(const std::string& name) const { return data + "/" + name; }
  std::string db() const { return file("save.db"); }
  // The reading half of a pair: TreeLine(name) puts the command into a script, and Tree(name)
  // reads the same file once Play has returned.
  std::vector<std::string> Tree(const std::string& name) const { return TreeLines(file(name + ".jsonl")); }
  std::string TreeLine(const std::string& name) const { return "tree " + file(name + ".jsonl") + "\n"; }
  // Overwrites the script of the launch before. `script` has to end with a line break, or the
  // added quit would join its last command.
  int Play(const std::string& script) const {
    std::ofstream(file("s.txt")) << script << "quit\n";
    return RunTrio({"--headless", "--data-dir", data, "--clock", kClock, "--script", file("s.txt")}).exitStatus;
  }
  // Counts lines, not occurrences, over everything logged so far in this folder, including earlier
  // launches. A log that cannot be opened counts as 0.
  size_t LogLinesWith(const std::string& text) const {
    std::ifstream in(file("dev.log"));
    size_t n = 0;
    for (std::string line; std::getline(in, line);) n += line.find(text) != std::string::npos;
    return n;
  }
};

// Common start of the scripts that need the settings dialog: time for the main page to come up,
// then for the dialog to open.
const std::string kOpenSetting = "wait 2\ntap panel_top/btn_setting\nwait 0.6\n";

// The English and Russian texts of the language table.
std::map<std::string, std::string> RussianOfEnglish() {
  // Reads the table from the source assets, so the expected texts follow the table instead of
  // being copied here.
  std::ifstream in(std::string(TRIO_SOURCE_ASSETS) + "/Config/Language.json");
  // Keyed by the English text; where several rows share one, the Russian of the last row stays.
  std::map<std::string, std::string> ru;
  for (const nlohmann::json& r : nlohmann::json::parse(in))
    ru[r.at("L_EN").get<std::string>()] = r.at("L_RU").get<std::string>();
  return ru;
}

// The localised texts in `tree` below `pathPart`: the Russian ones counted in `russian`, the
// ones still English returned.
std::vector<std::string> EnglishLeft(const std::vector<std::string>& tree, const std::string& pathPart,
                                     int& russian) {
  // The table is parsed on the first call only and kept for later ones.
  static const std::map<std::string, std::string> ru = RussianOfEnglish();
  std::set<std::string> russianTexts;
  for (const auto& [en, r] : ru) russianTexts.insert(r);
  std::vector<std::string> left;
  // Reset on each call, so a test can pass the same variable again and again.
  russian = 0;
  for (const std::string& line : tree) {
    // An empty `pathPart` is found in every path, which widens the search to the whole tree.
    if (Path(line).find(pathPart) == std::string::npos || line.find("LanguageComponent") == std::string::npos)
      continue;
    const std::string text = Text(line);
    // A text that reads the same in both languages proves nothing, so it is neither returned nor
    // counted. The same goes for a text missing from the table, and for a Russian text that is
    // also some row's English one.
    const auto it = ru.find(text);
    if (it != ru.end() && it->second != text) left.push_back(Path(line) + " \"" + text + "\"");
    else if (russianTexts.count(text) && !ru.count(text)) ++russian;
  }
  return left;
}

TEST(SettingJourney, MusicOffIsStoredAndStopsTheMusicAtOnceAndOnTheNextStart) {
  const SettingRun run;
  ASSERT_EQ(run.Play(kOpenSetting + run.TreeLine("open") + "tap " + kSetting + "m_btn_music\nwait 0.3\n"), 0);
  EXPECT_TRUE(HasNode(run.Tree("open"), kSetting + "m_btn_music/m_img_music_switch"));
  const testing::Stored music = ReadKey(run.db(), "LocalData_Music");
  EXPECT_EQ(music.type, "integer");
  EXPECT_EQ(music.value, "0");
  // One start and one stop in the first launch show that the tap ended music that was really
  // playing.
  EXPECT_EQ(run.LogLinesWith("music \"sounds/music_bg\" starts"), 1u);
  EXPECT_EQ(run.LogLinesWith("music \"sounds/music_bg\" stops"), 1u);

  ASSERT_EQ(run.Play("wait 1\n"), 0);
  // The count runs over both launches, so it is still 1 only if the second added no start.
  EXPECT_EQ(run.LogLinesWith("music \"sounds/music_bg\" starts"), 1u) << "the next start stays silent";
  // ReadKey leaves the type empty when the key has no row, which tells "never stored" from a
  // stored 0.
  EXPECT_EQ(ReadKey(run.db(), "LocalData_Effect").type, "") << "the effects were not touched";
}

TEST(SettingJourney, RussianReTextsTheMainPageBehindTheDialogsAtOnceAndSurvivesARestart) {
  const SettingRun run;
  // Toggle 6 is tapped at y = 348 + 90 * 6 = 888. The tree is taken 0.2 s later with both dialogs
  // still open, so nothing has been closed or reopened that could have refreshed the page.
  ASSERT_EQ(run.Play(kOpenSetting + run.TreeLine("english") + "tap " + kSetting + "m_btn_language\nwait 0.6\n" +
                     LanguageToggle(6) + "wait 0.2\n" + run.TreeLine("russian")),
            0);
  int russian = 0;
  // Finding at least three English texts first shows that the search does see the cards. Without
  // this, the empty results below could come from a search that matches nothing.
  EXPECT_GE(EnglishLeft(run.Tree("english"), "panel_content/gamelist", russian).size(), 3u);
  EXPECT_EQ(russian, 0) << "the game starts in English";

  const auto tree = run.Tree("russian");
  ASSERT_TRUE(HasNode(tree, "panel_dialog/cover/setting_language")) << "the language dialog is still open";
  ASSERT_TRUE(HasNode(tree, "panel_dialog/cover/setting"));
  EXPECT_EQ(EnglishLeft(tree, "", russian), std::vector<std::string>{});
  EXPECT_GT(russian, 0);
  // Repeated for the game list alone, because the Russian texts counted in the whole tree might
  // all belong to the dialogs.
  EXPECT_EQ(EnglishLeft(tree, "panel_content/gamelist", russian), std::vector<std::string>{});
  EXPECT_GE(russian, 3) << "the cards behind the dialogs speak Russian";
  EXPECT_EQ(ReadKey(run.db(), "LocalData_LanguageId").value, "30");

  // This script touches no setting, so the Russian texts can only come from what the first launch
  // stored.
  ASSERT_EQ(run.Play("wait 2\n" + run.TreeLine("restart")), 0);
  EXPECT_EQ(EnglishLeft(run.Tree("restart"), "", russian), std::vector<std::string>{});
  EXPECT_GE(russian, 3);
}

TEST(SettingJourney, TheColourLetterSwitchIsStored) {
  const SettingRun run;
  ASSERT_EQ(run.Play(kOpenSetting + "tap " + kSetting + "m_btn_symbols\nwait 0.3\n"), 0);
  const testing::Stored symbols = ReadKey(run.db(), "LocalData_LinkSymbols");
  EXPECT_EQ(symbols.type, "integer");
  EXPECT_EQ(symbols.value, "1");
  // The second launch has to begin from the stored 1 for the tap to give 0; a switch that began
  // from its default would store 1 again.
  ASSERT_EQ(run.Play(kOpenSetting + "tap " + kSetting + "m_btn_symbols\nwait 0.3\n"), 0);
  EXPECT_EQ(ReadKey(run.db(), "LocalData_LinkSymbols").value, "0");
}

// One back press after another: the top dialog first, then the page, then the leave question
// on the main page, which the next press closes again.
TEST(SettingJourney, TheBackKeyClosesDialogsThenThePageThenAsksToLeave) {
  const SettingRun run;
  // The pause lets one press finish its work before the tree is written or the next press comes.
  const std::string back = "back\nwait 0.5\n";
  // One launch with six back presses, each between two trees, so that every press can be checked
  // for what it closed and what it left.
  ASSERT_EQ(run.Play("wait 2\ntap panel_bottom/m_btn_shop\nwait 0.5\n" + run.TreeLine("shop") + back +
                     run.TreeLine("shop_back") +
                     "tap panel_bottom/m_img_buttons/m_btn_activity\nwait 0.5\n" + run.TreeLine("activity") + back +
                     run.TreeLine("activity_back") + "tap panel_top/btn_setting\nwait 0.6\ntap " + kSetting +
                     "m_btn_language\nwait 0.6\n" + run.TreeLine("two") + back + run.TreeLine("one") + back +
                     run.TreeLine("none") + back + run.TreeLine("leave") + back + run.TreeLine("stay")),
            0);
  const std::string mainPage = "panel_content/gamelist/gamelist";
  const std::string languages = "panel_dialog/cover/setting_language";
  EXPECT_TRUE(HasNode(run.Tree("shop"), "panel_content/shop"));
  // An open page takes the place of the game list, so the list's return marks the way back.
  EXPECT_FALSE(HasNode(run.Tree("shop"), mainPage));
  EXPECT_FALSE(HasNode(run.Tree("shop_back"), "panel_content/shop")) << "back leaves the page";
  EXPECT_TRUE(HasNode(run.Tree("shop_back"), mainPage));
  EXPECT_FALSE(HasNode(run.Tree("shop_back"), "panel_dialog/cover")) << "and asks nothing yet";
  EXPECT_TRUE(HasNode(run.Tree("activity"), "panel_content/activity"));
  EXPECT_FALSE(HasNode(run.Tree("activity_back"), "panel_content/activity"));
  EXPECT_TRUE(HasNode(run.Tree("activity_back"), mainPage));
  EXPECT_FALSE(HasNode(run.Tree("activity_back"), "panel_dialog/cover"));
  EXPECT_TRUE(HasNode(run.Tree("two"), languages));
  EXPECT_FALSE(HasNode(run.Tree("one"), languages));
  // One press closes one dialog: the settings under the language list must still be there.
  EXPECT_TRUE(HasNode(run.Tree("one"), "panel_dialog/cover/setting"));
  // The dialogs checked here sit below this cover, so its absence means that none is left open.
  EXPECT_FALSE(HasNode(run.Tree("none"), "panel_dialog/cover"));
  EXPECT_TRUE(HasNode(run.Tree("none"), mainPage));
  EXPECT_TRUE(HasNode(run.Tree("leave"), "panel_dialog/cover/confirm")) << "the leave question";
  // The press on the leave question counts as staying: the question goes and the main page
  // remains.
  EXPECT_FALSE(HasNode(run.Tree("stay"), "panel_dialog/cover"));
  EXPECT_TRUE(HasNode(run.Tree("stay"), mainPage));
}

}  // namespace
}  // namespace trio
