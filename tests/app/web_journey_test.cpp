// A new player's journey in the browser: the web build (build-web/, made by `make web`) played
// in headless Chromium by tools/web_journey.py, one page load per script on one origin, beside
// the same scripts played by the desktop executable on one data folder. The number-merge
// lesson is skipped and the tutorial merge made; the page is reloaded and game 1 resumes from
// the browser's store; colour-link checkpoint 30001 is opened, resumed after another reload and
// solved by drags; the next day's load shows the sign-in dialog and plays game 2's guide.
// The main page, the game-1 board and the sign-in dialog must look as they do on the desktop.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/link_screen.h"
#include "app/merge_screen.h"
#include "app/process.h"
#include "app/stored_db.h"
#include "platform/render/bitmap.h"
#include "platform/render/png_writer.h"
#include "platform/resources/resources.h"
#include "platform/sdl/sdl_picture_loader.h"

namespace trio {
namespace {

namespace fs = std::filesystem;
using testing::BoardCells;
using testing::DragToCell;
using testing::HasNode;
using testing::MakeTempDir;
using testing::ShownBoard;
using testing::TreeLines;

const char* kClock = "2026-12-23 10:00:00";
const char* kNextDay = "2026-12-24 10:00:00";
const char* kSeed = "1";
// The page plays the scripts this many frames a display refresh, drawing only the last: the
// browser's software GL draws a frame in tens of milliseconds on a busy machine.
constexpr int kFramesPerRefresh = 4;
// A status of the driver: no browser can run here.
constexpr int kNoBrowser = 77;

const std::string kOpenFirstCheckpoint =
    "drag 500 600 100 600 0.3\nwait 1\ndrag 500 600 100 600 0.3\nwait 1\n"
    "tap panel_content/gamelist/gamelist/strip/card2/panel/btn_play\nwait 1\n"
    "tap panel_content/G003/panel/ScrollViewLv/gamebox_LV/G00305\nwait 1\n"
    "tap panel_content/G003/panel/ScrollView/gamebox/G00300\nwait 1\n";
// Game 2's card brought forward and its Play tapped, then the guide's three shots.
// The tree dumps named *_from mark where an animation the web figures measure begins.
const std::string kDropGuide =
    "drag 150 560 550 560 0.4\nwait 1.5\ntap 320 830\nwait 2\ntree shots_from.jsonl\n"
    "tap 100 996\nwait 2.5\ntap 100 996\nwait 3\ntap 100 996\nwait 2.5\n";

std::string Quoted(const std::string& word) {
  std::string out = "'";
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// A command's exit status and what it printed.
struct Output {
  int status = -1;
  std::string text;
};

Output RunCommand(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& w : words) line += Quoted(w) + " ";
  Output out;
  FILE* pipe = popen((line + "2>&1").c_str(), "r");
  if (!pipe) return out;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.text.append(buf, n);
  const int status = pclose(pipe);
  out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

// A folder for one side's files; under $TRIO_WEB_JOURNEY_OUT, kept after the test, when set
// (for a look at the shots, and for tools/web_figures.py --journey).
std::string OutputDir(const std::string& tag) {
  const char* keep = std::getenv("TRIO_WEB_JOURNEY_OUT");
  if (!keep || !*keep) return MakeTempDir("web_" + tag);
  const fs::path dir = fs::absolute(fs::path(keep) / tag);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

struct Load {
  std::string name;
  std::string clock;
  std::string script;
};

// The same loads in both places: each desktop run starts from the data folder the last left,
// as each page load starts from the browser's store the last left.
struct Journey {
  std::string scripts = OutputDir("scripts");
  std::string desktop = OutputDir("desktop");
  std::string page = OutputDir("page");
  std::vector<Load> loads;
  // What the desktop's store held after each load, by load and key.
  std::map<std::string, std::map<std::string, testing::Stored>> desktopStored;

  std::string Db() const { return desktop + "/data/save.db"; }
  std::string Script(const Load& load) const { return scripts + "/" + load.name; }

  // Plays `load` on the desktop, its files written where the page's go under `page`.
  // Every script ends with quit: the page's run then ends as the desktop's does. Both sides
  // speak English, whatever this machine's language.
  int PlayOnDesktop(const Load& load) {
    setenv("LC_ALL", "en_US.UTF-8", 1);
    std::ofstream(Script(load)) << load.script << "quit\n";
    loads.push_back(load);
    const fs::path here = fs::current_path();
    fs::current_path(desktop);
    const int status = testing::RunTrio({"--headless", "--data-dir", desktop + "/data", "--clock", load.clock,
                                         "--seed", kSeed, "--script", Script(load)})
                           .exitStatus;
    fs::current_path(here);
    for (const std::string& key : testing::StoredKeys(Db()))
      desktopStored[load.name][key] = testing::ReadKey(Db(), key);
    return status;
  }

  Output PlayInBrowser() const {
    std::vector<std::string> words = {TRIO_PYTHON, TRIO_WEB_JOURNEY,
                                      "--web",     TRIO_WEB_BUILD,
                                      "--out",     page,
                                      "--lang",    "en-US",
                                      "--param",   "seed=" + std::string(kSeed),
                                      "--param",   "fast=" + std::to_string(kFramesPerRefresh)};
    for (size_t i = 0; i < loads.size(); ++i)
      words.insert(words.end(), {"--load-param", std::to_string(i + 1), "clock=" + loads[i].clock});
    for (const Load& load : loads) words.push_back(Script(load));
    return RunCommand(words);
  }
};

// What the browser's store holds under `key` at the end of `load`: items named by a prefix,
// "k:" and the key, each value's text led by its kind.
nlohmann::json BrowserStore(const Journey& journey, const std::string& load) {
  std::ifstream in(journey.page + "/" + load + ".run.json");
  const nlohmann::json run = nlohmann::json::parse(in, nullptr, false);
  if (run.is_discarded() || !run.contains("store") || !run["store"].is_object())
    return nlohmann::json::object();
  return run["store"];
}

// How many of the game's keys the browser's store holds (its journal item aside).
size_t BrowserKeyCount(const Journey& journey, const std::string& load) {
  size_t count = 0;
  const nlohmann::json store = BrowserStore(journey, load);
  for (const auto& item : store.items()) count += item.key().find("k:") != std::string::npos;
  return count;
}

testing::Stored BrowserStored(const Journey& journey, const std::string& load, const std::string& key) {
  const nlohmann::json store = BrowserStore(journey, load);
  for (const auto& [name, value] : store.items()) {
    if (!name.ends_with("k:" + key) || !value.is_string()) continue;
    const std::string text = value.get<std::string>();
    if (text.empty()) return {};
    const char kind = text[0];
    return {text.substr(1), kind == 'i' ? "integer" : kind == 'f' ? "real" : kind == 's' ? "text" : "?"};
  }
  return {};
}

// How far two shots of one moment lie apart: the share of pixels where a channel differs by
// more than `tolerance` (anti-aliased edges of text and curves), the mean difference of a
// channel and the largest. The pixels beyond the tolerance are drawn red on a faded copy of
// the browser's shot, <name>.diff.png beside it.
struct ShotDifference {
  bool read = false;
  std::string error;
  double share = 1.0;
  double mean = 255;
  int largest = 255;
};

ShotDifference Compare(const std::string& desktopDir, const std::string& pageDir, const std::string& name,
                       int tolerance) {
  ShotDifference d;
  engine::Bitmap a, b;
  engine::Resources desktop(desktopDir), page(pageDir);
  engine::SdlPictureLoader fromDesktop(desktop), fromPage(page);
  if (!fromDesktop.Load(name, 0, 0, a, d.error) || !fromPage.Load(name, 0, 0, b, d.error)) return d;
  if (a.width != b.width || a.height != b.height) {
    d.error = name + ": " + std::to_string(a.width) + " x " + std::to_string(a.height) + " on the desktop, " +
              std::to_string(b.width) + " x " + std::to_string(b.height) + " in the browser";
    return d;
  }
  size_t differing = 0;
  double sum = 0;
  d.largest = 0;
  engine::Bitmap marked = b;
  for (size_t i = 0; i < a.pixels.size(); i += 4) {
    int worst = 0;
    for (size_t c = 0; c < 3; ++c) {
      const int diff = std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c]));
      worst = std::max(worst, diff);
      sum += diff;
    }
    d.largest = std::max(d.largest, worst);
    differing += worst > tolerance ? 1 : 0;
    for (size_t c = 0; c < 3; ++c)
      marked.pixels[i + c] =
          worst > tolerance ? (c == 0 ? 255 : 0) : static_cast<uint8_t>(160 + b.pixels[i + c] / 4);
  }
  const size_t pixels = a.pixels.size() / 4;
  d.share = static_cast<double>(differing) / static_cast<double>(pixels);
  d.mean = sum / static_cast<double>(pixels * 3);
  d.read = engine::WritePng(marked, pageDir + "/" + name + ".diff.png", d.error);
  return d;
}

TEST(WebJourney, TheBrowserPlaysTheGamesResumesThemFromItsStoreAndLooksLikeTheDesktop) {
  ASSERT_TRUE(fs::exists(std::string(TRIO_WEB_BUILD) + "/index.html"))
      << TRIO_WEB_BUILD << "/index.html is missing: make web builds it";
  Journey journey;
  const std::string skip = "tap panel_content/G00103/m_panel_top/m_btn_skip\n";
  ASSERT_EQ(journey.PlayOnDesktop({"first.txt", kClock,
                                   "wait 1.1\ntree main_from.jsonl\nwait 0.9\nshot main.png\ntree "
                                   "main.jsonl\ntap 320 560\nwait 1.5\ntree "
                                   "lesson.jsonl\n" +
                                       skip +
                                       "wait 1.5\nshot board.png\ntree board.jsonl\ntree merge_from.jsonl\n" +
                                       DragToCell(12) + "wait 8\ntree merged.jsonl\n"}),
            0);
  ASSERT_EQ(journey.PlayOnDesktop({"second.txt", kClock,
                                   "wait 2\ntree resumed.jsonl\nback\nwait 1\n"
                                   "tap panel_dialog/cover/pause/m_btn_home\nwait 1.5\n" +
                                       kOpenFirstCheckpoint + "tree link.jsonl\n"}),
            0);
  const testing::Checkpoint cp = testing::ReadCheckpoint(30001);
  const auto cells = BoardCells(TreeLines(journey.desktop + "/link.jsonl"));
  ASSERT_EQ(cells.size(), static_cast<size_t>(cp.row * cp.col));
  ASSERT_EQ(journey.PlayOnDesktop({"third.txt", kClock,
                                   "wait 2\ntree link_resumed.jsonl\n" + testing::SolveScript(cp, cells) +
                                       "tree wave_from.jsonl\nwait 3\ntree solved.jsonl\n"
                                       "tap panel_dialog/cover/G00303/m_btn_home\nwait 1\n"}),
            0);
  ASSERT_EQ(journey.PlayOnDesktop({"fourth.txt", kNextDay,
                                   "wait 2.5\nshot signin.png\ntree signin.jsonl\n"
                                   "tap panel_dialog/cover/activity/panel/header/btn_return\nwait 1\n" +
                                       kDropGuide + "shot guide.png\ntree guide.jsonl\n"}),
            0);

  const Output browser = journey.PlayInBrowser();
  std::cout << browser.text << "[ web journey ] the browser's shots, trees and run records are in "
            << journey.page << ", the desktop's in " << journey.desktop << "\n";
  if (browser.status == kNoBrowser) GTEST_SKIP() << browser.text;
  ASSERT_EQ(browser.status, 0) << browser.text;

  // Every script ran the same in both places; what each tree shows is the desktop's.
  const std::string& page = journey.page;
  auto tree = [&](const std::string& name) { return TreeLines(page + "/" + name); };
  EXPECT_TRUE(HasNode(tree("lesson.jsonl"), "panel_content/G00103"))
      << "the first tap on the card opens the lesson";
  const std::array<int, 25> tutorial = {4, 1, 1, 5, 5, 1, 3, 2, 4, 2, 3, 2, 1,
                                        2, 1, 3, 2, 1, 2, 3, 5, 4, 5, 3, 2};
  EXPECT_EQ(ShownBoard(tree("board.jsonl")), tutorial) << "skipping starts game 1 on the tutorial board";
  const auto merged = ShownBoard(tree("merged.jsonl"));
  EXPECT_EQ(merged[7], 3) << "the six cells around 12 merged into a 3, which fell into cell 7";
  EXPECT_EQ(merged, ShownBoard(TreeLines(journey.desktop + "/merged.jsonl")))
      << "the same seed refills the board as on the desktop";
  EXPECT_EQ(testing::ParseBoard(BrowserStored(journey, "first.txt", "LocalData_OldGame").value), merged)
      << "the screen shows what was stored";

  // The reload resumed game 1 from the browser's store, as the restart did on the desktop.
  const auto resumed = tree("resumed.jsonl");
  EXPECT_FALSE(HasNode(resumed, "panel_content/gamelist/gamelist")) << "the card list stays hidden";
  EXPECT_EQ(ShownBoard(resumed), merged);
  EXPECT_EQ(BrowserStored(journey, "first.txt", "LocalData_GameId").value, "1");
  EXPECT_EQ(BrowserStored(journey, "first.txt", "LocalData_GameId").type, "integer");

  // Each load left in the browser's store what it left on the desktop, every key and kind
  // (a float by its value: SQLite writes 0 as "0.0", the browser's items as "f0").
  for (const auto& [load, keys] : journey.desktopStored) {
    EXPECT_EQ(BrowserKeyCount(journey, load), keys.size()) << "the keys after " << load;
    for (const auto& [key, desktop] : keys) {
      const testing::Stored stored = BrowserStored(journey, load, key);
      EXPECT_EQ(stored.type, desktop.type) << key << " after " << load;
      if (desktop.type == "real" && stored.type == "real")
        EXPECT_EQ(std::stod(stored.value), std::stod(desktop.value)) << key << " after " << load;
      else
        EXPECT_EQ(stored.value, desktop.value) << key << " after " << load;
    }
  }

  // The checkpoint opened in the second load came back with the third.
  EXPECT_EQ(BrowserStored(journey, "second.txt", "LocalData_GameId").value, "3");
  EXPECT_EQ(BrowserStored(journey, "second.txt", "LocalData_OldScore").value, "0,0,30001");
  EXPECT_EQ(BoardCells(tree("link_resumed.jsonl")).size(), cells.size())
      << "the reload shows the checkpoint's board";
  EXPECT_TRUE(HasNode(tree("solved.jsonl"), "panel_dialog/cover/G00303/m_btn_next"))
      << "the drags solve the checkpoint and the result panel opens";
  EXPECT_EQ(BrowserStored(journey, "third.txt", "LocalData_G003_Record_Score_301").value, "30001");

  // The next day's load opens the sign-in; game 2's guide shoots its three 2s.
  EXPECT_TRUE(HasNode(tree("signin.jsonl"), "panel_dialog/cover/activity"));
  EXPECT_EQ(BrowserStored(journey, "fourth.txt", "LocalData_GameId").value, "2");
  EXPECT_EQ(BrowserStored(journey, "fourth.txt", "LocalData_OldLife").value, "0,0,2,0,0");
  EXPECT_TRUE(HasNode(tree("guide.jsonl"), "G002/m_txt_tips")) << "the guide's tip for the fourth shot shows";

  // The browser's frames look like the desktop's: text is shaped and anti-aliased by another
  // rasteriser, so edges may differ, and only there.
  for (const char* shot : {"main", "board", "signin"}) {
    const ShotDifference d = Compare(journey.desktop, page, shot, 40);
    ASSERT_TRUE(d.read) << d.error;
    std::cout << "[ web journey ] " << shot << ".png: " << d.share * 100
              << " % of pixels differ by more than 40, "
              << "mean difference " << d.mean << ", largest " << d.largest << "\n";
    EXPECT_LT(d.share, 0.03) << shot << ".png differs from the desktop's in too many pixels";
  }
}

}  // namespace
}  // namespace trio
