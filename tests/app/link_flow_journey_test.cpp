// The colour-link puzzle played through the real executable, headless and scripted: from the
// card's Play over the level select to a board solved by drags, the result panel and its award,
// the next checkpoint and the next level; then restarts and kills at the moments that matter
// (paths half drawn, a drag held, the victory wave, the solve just stored, the panel open).
// After every restart the player can go on, and every first solve pays its award exactly once.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/link_screen.h"
#include "app/merge_screen.h"
#include "app/process.h"
#include "app/stored_db.h"

namespace trio {
namespace {

using testing::BoardCells;
using testing::Cell;
using testing::Checkpoint;
using testing::CountEnding;
using testing::DragsFor;
using testing::HasNode;
using testing::MakeTempDir;
using testing::Number;
using testing::Path;
using testing::PutInt;
using testing::PutString;
using testing::ReadCheckpoint;
using testing::ReadKey;
using testing::RunTrio;
using testing::SolutionOf;
using testing::SolveScript;
using testing::TextOf;
using testing::TreeLines;

const char* kClock = "2026-12-23 10:00:00";
const std::string kCards = "panel_content/gamelist/gamelist/strip/";
const std::string kPage = "panel_content/G003/panel/";
const std::string kBoard = "panel_content/gamelist/content/G00301/";
const std::string kPanel = "panel_dialog/cover/G00303/";
// The main scene replaces the splash after its fade; the resumed board is up by then.
const std::string kSettle = "wait 2\n";
// The colour-link card brought to the front by two swipes and its Play tapped: the level list.
const std::string kOpenSelect = kSettle +
                                "drag 500 600 100 600 0.3\nwait 1\ndrag 500 600 100 600 0.3\nwait 1\ntap " +
                                kCards + "card2/panel/btn_play\nwait 1\n";
// The first level's checkpoints, from the level list.
const std::string kOpenFirstLevel = "tap " + kPage + "ScrollViewLv/gamebox_LV/G00305\nwait 1\n";
// The first checkpoint button of the level on show.
const std::string kOpenFirstStage = "tap " + kPage + "ScrollView/gamebox/G00300\nwait 1\n";
// The wave of a board up to 7 x 7 ends and the panel has had its first frame.
const std::string kWaveAndPanel = "wait 3\n";

std::string StageText(int level) { return "Stage " + std::to_string(level); }

// The centres of the cells of a board of `cp`'s size, from a run of its own that resumes `cp`.
const std::vector<Cell>& CellsOf(const Checkpoint& cp) {
  static std::map<std::pair<int, int>, std::vector<Cell>> known;
  auto& cells = known[{cp.row, cp.col}];
  if (!cells.empty()) return cells;
  const std::string data = MakeTempDir("link_cells"), db = data + "/save.db";
  RunTrio({"--headless", "--data-dir", data, "--frames", "1", "--clock", kClock});
  PutInt(db, "LocalData_GameId", 3);
  PutString(db, "LocalData_OldScore", "0,0," + std::to_string(cp.id));
  std::ofstream(data + "/s.txt") << kSettle << "tree " << data << "/board.jsonl\nquit\n";
  RunTrio({"--headless", "--data-dir", data, "--clock", kClock, "--script", data + "/s.txt"});
  cells = BoardCells(TreeLines(data + "/board.jsonl"));
  return cells;
}

// One player's save file, played by scripts run one after another.
struct LinkPlayer {
  std::string data = MakeTempDir("link_flow");

  std::string File(const std::string& name) const { return data + "/" + name; }
  std::string Db() const { return File("save.db"); }
  std::string TreeLine(const std::string& name) const { return "tree " + File(name + ".jsonl") + "\n"; }
  std::vector<std::string> Tree(const std::string& name) const { return TreeLines(File(name + ".jsonl")); }
  // A tree dump followed by a mark that it is written in full: a kill waiting for the mark never
  // cuts the dump short.
  std::string MarkedTreeLine(const std::string& name) const {
    return TreeLine(name) + "tree " + File(name + ".done") + "\n";
  }
  bool HasMarkedTree(const std::string& name) const { return std::filesystem::exists(File(name + ".done")); }
  std::vector<std::string> Args() const {
    return {"--headless", "--data-dir", data, "--clock", kClock, "--seed", "1", "--script", File("s.txt")};
  }

  // Runs `script` to its end, then quits; the exit status.
  int Play(const std::string& script) const {
    std::ofstream(File("s.txt")) << script << "quit\n";
    return RunTrio(Args()).exitStatus;
  }
  // Runs `script`, then lets the game run on until `killNow` says so and kills it.
  testing::ProcessResult PlayAndKill(const std::string& script, const std::function<bool()>& killNow) const {
    std::ofstream(File("s.txt")) << script << "wait 600\nquit\n";
    return testing::RunTrioUntilAndKill(Args(), killNow, 120);
  }

  // The store made by a first start, with checkpoints solved up to `solved` (0: none) and the
  // board resumed on `resumed` (0: no saved game).
  void Begin(int solved, int resumed) const {
    ASSERT_EQ(RunTrio({"--headless", "--data-dir", data, "--frames", "1", "--clock", kClock}).exitStatus, 0);
    if (solved) {
      const Checkpoint cp = ReadCheckpoint(solved);
      ASSERT_TRUE(PutString(Db(), "LocalData_Record_Score", "0,0," + std::to_string(solved)));
      ASSERT_TRUE(
          PutString(Db(), "LocalData_G003_Record_Score_" + std::to_string(cp.lv), std::to_string(solved)));
    }
    if (resumed) {
      ASSERT_TRUE(PutInt(Db(), "LocalData_GameId", 3));
      ASSERT_TRUE(PutString(Db(), "LocalData_OldScore", "0,0," + std::to_string(resumed)));
    }
  }

  int Int(const std::string& key) const { return std::atoi(ReadKey(Db(), key).value.c_str()); }
  int Diamonds() const { return Int("LocalData_Diamond"); }
  int Exp() const { return Int("LocalData_Exp"); }
  int GameId() const { return Int("LocalData_GameId"); }
  // The checkpoint a saved game of game 3 resumes.
  int Resumes() const {
    const std::string text = ReadKey(Db(), "LocalData_OldScore").value;
    return std::atoi(text.substr(text.rfind(',') + 1).c_str());
  }
  std::string LevelRecord(int lv) const {
    return ReadKey(Db(), "LocalData_G003_Record_Score_" + std::to_string(lv)).value;
  }
};

// Draws every colour of `cp` on the board on show.
std::string Solve(const Checkpoint& cp) { return SolveScript(cp, CellsOf(cp)); }

TEST(LinkFlow, AFirstSolvePaysOnceAndTheNextCheckpointOpensAndPlays) {
  const LinkPlayer player;
  const Checkpoint first = ReadCheckpoint(30001), second = ReadCheckpoint(30002);
  ASSERT_EQ(first.next, second.id);
  ASSERT_EQ(CellsOf(first).size(), 25u);

  // A new player: Play, the first level, its first checkpoint, solved; the panel's next.
  ASSERT_EQ(player.Play(kOpenSelect + player.TreeLine("home") + kOpenFirstLevel + kOpenFirstStage +
                        player.TreeLine("board") + Solve(first) + kWaveAndPanel + player.TreeLine("panel") +
                        "tap " + kPanel + "m_btn_next\nwait 1\n" + player.TreeLine("next")),
            0);
  EXPECT_EQ(TextOf(player.Tree("home"), "panel_top/gem/txt_diamond"), "0");
  EXPECT_EQ(TextOf(player.Tree("board"), kBoard + "header/txt_stage"), StageText(1));
  const auto panel = player.Tree("panel");
  ASSERT_TRUE(HasNode(panel, kPanel + "m_btn_next")) << "the result panel opens on the solved board";
  EXPECT_TRUE(HasNode(panel, kPanel + "panel_award"));
  EXPECT_EQ(TextOf(panel, kPanel + "panel_award/coin/m_txt_coin"), "+ " + std::to_string(first.award));
  const auto next = player.Tree("next");
  EXPECT_FALSE(HasNode(next, kPanel + "m_btn_next")) << "the panel closes on next";
  EXPECT_EQ(TextOf(next, kBoard + "header/txt_stage"), StageText(2));
  EXPECT_EQ(player.Diamonds(), first.award) << "the award is paid once";
  EXPECT_EQ(player.Exp(), first.target * 10);
  EXPECT_EQ(player.LevelRecord(301), "30001");
  EXPECT_EQ(player.GameId(), 3);
  EXPECT_EQ(player.Resumes(), second.id);

  // The second checkpoint is playable: resumed at the next start and solved, it pays its own.
  ASSERT_EQ(player.Play(kSettle + player.TreeLine("second") + Solve(second) + kWaveAndPanel +
                        player.TreeLine("second_panel") + "tap " + kPanel + "m_btn_home\nwait 1\n"),
            0);
  EXPECT_EQ(TextOf(player.Tree("second"), kBoard + "header/txt_stage"), StageText(2));
  EXPECT_TRUE(HasNode(player.Tree("second_panel"), kPanel + "panel_award"));
  EXPECT_EQ(player.Diamonds(), first.award + second.award);
  EXPECT_EQ(player.LevelRecord(301), "30002");

  // The first checkpoint solved again from the level select pays nothing.
  ASSERT_EQ(player.Play(kOpenSelect + kOpenFirstLevel + player.TreeLine("stages") + kOpenFirstStage +
                        Solve(first) + kWaveAndPanel + player.TreeLine("again")),
            0);
  EXPECT_EQ(CountEnding(player.Tree("stages"), "gamebox/G00300/lock"), 47u) << "two solved, the third open";
  const auto again = player.Tree("again");
  ASSERT_TRUE(HasNode(again, kPanel + "m_btn_next"));
  EXPECT_FALSE(HasNode(again, kPanel + "panel_award")) << "no award on a checkpoint solved before";
  EXPECT_EQ(player.Diamonds(), first.award + second.award);
  EXPECT_EQ(player.Exp(), (first.target + second.target) * 10);
  EXPECT_EQ(player.LevelRecord(301), "30002") << "the records never go back";
  EXPECT_EQ(ReadKey(player.Db(), "LocalData_Record_Score").value, "0,0,30002");
}

TEST(LinkFlow, TheLastCheckpointOfALevelUnlocksTheNextLevelAndNextLeadsIntoIt) {
  const LinkPlayer player;
  const Checkpoint last = ReadCheckpoint(30050), into = ReadCheckpoint(30051);
  ASSERT_EQ(last.lv, 301);
  ASSERT_EQ(last.next, into.id);
  ASSERT_EQ(into.lv, 302);
  ASSERT_NO_FATAL_FAILURE(player.Begin(30049, last.id));
  EXPECT_EQ(player.LevelRecord(302), "") << "level 2 starts locked";

  ASSERT_EQ(player.Play(kSettle + player.TreeLine("board") + Solve(last) + kWaveAndPanel +
                        player.TreeLine("panel") + "tap " + kPanel + "m_btn_next\nwait 1\n" +
                        player.TreeLine("next")),
            0);
  EXPECT_EQ(TextOf(player.Tree("board"), kBoard + "header/txt_stage"), StageText(last.level));
  EXPECT_TRUE(HasNode(player.Tree("panel"), kPanel + "panel_award"));
  EXPECT_EQ(player.LevelRecord(301), "30050");
  EXPECT_EQ(player.LevelRecord(302), "0") << "the next level is unlocked";
  EXPECT_EQ(player.Diamonds(), last.award);
  const auto next = player.Tree("next");
  EXPECT_EQ(TextOf(next, kBoard + "header/txt_stage"), StageText(into.level));
  EXPECT_EQ(BoardCells(next).size(), static_cast<size_t>(into.row * into.col));
  EXPECT_EQ(player.Resumes(), into.id);

  // The first checkpoint of level 2 plays, and the level select shows level 2 open and started.
  ASSERT_EQ(
      player.Play(kSettle + Solve(into) + kWaveAndPanel + player.TreeLine("into_panel") + "tap " + kPanel +
                  "m_btn_home\nwait 1\n" + kOpenSelect.substr(kSettle.size()) + player.TreeLine("levels")),
      0);
  EXPECT_TRUE(HasNode(player.Tree("into_panel"), kPanel + "panel_award"));
  EXPECT_EQ(player.Diamonds(), last.award + into.award);
  EXPECT_EQ(player.LevelRecord(302), "30051");
  const auto levels = player.Tree("levels");
  EXPECT_EQ(CountEnding(levels, "gamebox_LV/G00305/badge/lock"), 4u) << "levels 1 and 2 open";
}

// What a restart must show and allow, whatever the moment the last run ended: the board of the
// saved checkpoint, or the cards when none is saved and the next checkpoint open in the level
// select. The player then goes on: the resumed board is solved, or the next checkpoint opened.
void GoOn(const LinkPlayer& player, const Checkpoint& cp, const std::string& tag) {
  const int saved = player.GameId();
  ASSERT_TRUE(saved == 0 || saved == 3) << tag;
  if (saved == 3) {
    const Checkpoint resumed = ReadCheckpoint(player.Resumes());
    ASSERT_EQ(resumed.id, cp.id) << tag << ": the same checkpoint is resumed";
    ASSERT_EQ(player.Play(kSettle + player.TreeLine(tag) + Solve(resumed) + kWaveAndPanel +
                          player.TreeLine(tag + "_panel") + "tap " + kPanel + "m_btn_next\nwait 1\n" +
                          player.TreeLine(tag + "_next")),
              0);
    EXPECT_EQ(TextOf(player.Tree(tag), kBoard + "header/txt_stage"), StageText(resumed.level)) << tag;
    EXPECT_TRUE(HasNode(player.Tree(tag + "_panel"), kPanel + "m_btn_next")) << tag << ": solved again";
    EXPECT_EQ(TextOf(player.Tree(tag + "_next"), kBoard + "header/txt_stage"), StageText(resumed.level + 1))
        << tag;
  } else {
    ASSERT_EQ(player.Play(kOpenSelect + kOpenFirstLevel + player.TreeLine(tag)), 0);
    const auto stages = player.Tree(tag);
    EXPECT_EQ(CountEnding(stages, "gamebox/G00300/lock"), 48u) << tag << ": the next checkpoint is open";
    // Its button, the second of the level, opens it.
    std::vector<Cell> buttons;
    for (const std::string& l : stages)
      if (Path(l).ends_with("gamebox/G00300")) buttons.push_back({Number(l, "x"), Number(l, "y")});
    ASSERT_GE(buttons.size(), 2u) << tag;
    std::ostringstream tap;
    tap << "tap " << buttons[1].x << " " << buttons[1].y << "\nwait 1\n";
    ASSERT_EQ(player.Play(kOpenSelect + kOpenFirstLevel + tap.str() + player.TreeLine(tag + "_next")), 0);
    EXPECT_EQ(TextOf(player.Tree(tag + "_next"), kBoard + "header/txt_stage"), StageText(cp.level + 1))
        << tag;
    EXPECT_EQ(player.Resumes(), cp.next) << tag;
  }
  EXPECT_EQ(player.LevelRecord(cp.lv), std::to_string(cp.id)) << tag;
}

TEST(LinkFlow, ACheckpointLeftWithPathsHalfDrawnIsResumedAndPlayable) {
  const Checkpoint cp = ReadCheckpoint(30002);
  const auto& cells = CellsOf(cp);
  const std::vector<int> second = SolutionOf(cp, 2);
  ASSERT_GE(second.size(), 3u);
  // Colour 1 drawn in full and colour 2 a cell beyond its end point.
  const std::string halfDrawn = kSettle + DragsFor(SolutionOf(cp, 1), cells) + "wait 0.2\n" +
                                DragsFor({second[0], second[1]}, cells) + "wait 0.2\n";
  const Cell a = cells[static_cast<size_t>(second[0])], b = cells[static_cast<size_t>(second[1])];
  std::ostringstream held;
  held << "down " << a.x << " " << a.y << "\nwait 0.1\nmove " << b.x << " " << b.y << "\nwait 0.1\n";

  struct Case {
    const char* name;
    std::string script;
    bool kill;
  };
  const std::vector<Case> cases = {
      {"quit", halfDrawn, false},
      {"kill_at_rest", halfDrawn, true},
      {"kill_mid_drag", kSettle + DragsFor(SolutionOf(cp, 1), cells) + "wait 0.2\n" + held.str(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LinkPlayer player;
    ASSERT_NO_FATAL_FAILURE(player.Begin(30001, cp.id));
    const std::string marked = c.script + player.MarkedTreeLine("drawn");
    if (c.kill) {
      EXPECT_EQ(player.PlayAndKill(marked, [&] { return player.HasMarkedTree("drawn"); }).signal, SIGKILL);
    } else {
      ASSERT_EQ(player.Play(marked), 0);
    }
    ASSERT_TRUE(player.HasMarkedTree("drawn"));
    EXPECT_GT(CountEnding(player.Tree("drawn"), kBoard + "board/gameBox/game_line/G00302"), 0u)
        << "paths drawn";
    EXPECT_EQ(player.GameId(), 3);
    ASSERT_NO_FATAL_FAILURE(GoOn(player, cp, "resumed"));
    EXPECT_EQ(player.Diamonds(), cp.award) << "the award of the one solve";
  }
}

// Frames after the last join of a solve, each held up by screenshots, so that a kill polling
// the file lands between two frames near the moment the solve is stored.
std::string SlowFrames(const LinkPlayer& player, int frames) {
  std::string s;
  for (int i = 0; i < frames; ++i)
    s += "wait 0.0167\nshot " + player.File("slow.png") + "\nshot " + player.File("slow.png") + "\n";
  return s;
}

TEST(LinkFlow, AKillAroundTheVictoryLeavesTheCheckpointToGoOnWithItsAwardPaidOnce) {
  const Checkpoint cp = ReadCheckpoint(30001);
  // Every colour but the last, then the last: its join starts the wave.
  std::string allButLast;
  for (int color = 1; color < cp.target; ++color)
    allButLast += DragsFor(SolutionOf(cp, color), CellsOf(cp)) + "wait 0.2\n";
  const std::string lastJoin = DragsFor(SolutionOf(cp, cp.target), CellsOf(cp));

  struct Case {
    const char* name;
    std::function<std::string(const LinkPlayer&)> after;  // what runs after the last join
    std::function<bool(const LinkPlayer&)> killNow;
    std::function<void(const LinkPlayer&)> checkKilled;  // what the kill left on disk
  };
  const std::vector<Case> cases = {
      // The wave runs 1.24 s on a 5 x 5 board: the kill comes while its first frames are held up.
      {"during_the_wave", [](const LinkPlayer& p) { return p.MarkedTreeLine("joined") + SlowFrames(p, 3); },
       [](const LinkPlayer& p) { return p.HasMarkedTree("joined"); },
       [](const LinkPlayer& p) { EXPECT_NE(p.LevelRecord(301), "30001") << "killed before the solve"; }},
      // The moment the solve is on disk, before the panel's first frame if that comes later.
      {"the_solve_stored", [](const LinkPlayer& p) { return "wait 1\n" + SlowFrames(p, 40); },
       [](const LinkPlayer& p) { return p.LevelRecord(301) == "30001"; }, [](const LinkPlayer&) {}},
      {"the_panel_open", [](const LinkPlayer& p) { return kWaveAndPanel + p.MarkedTreeLine("panel"); },
       [](const LinkPlayer& p) { return p.HasMarkedTree("panel"); },
       [](const LinkPlayer& p) { EXPECT_EQ(p.GameId(), 0) << "the panel ends the saved game"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LinkPlayer player;
    ASSERT_NO_FATAL_FAILURE(player.Begin(0, cp.id));
    const int diamonds = player.Diamonds(), exp = player.Exp();
    const testing::ProcessResult killed = player.PlayAndKill(
        kSettle + allButLast + lastJoin + c.after(player), [&] { return c.killNow(player); });
    EXPECT_EQ(killed.signal, SIGKILL);
    std::cout << "[ link kill ] " << c.name << ": killed with the level record \"" << player.LevelRecord(301)
              << "\", game id " << player.GameId() << ", diamonds +" << player.Diamonds() - diamonds << "\n";
    c.checkKilled(player);
    ASSERT_NO_FATAL_FAILURE(GoOn(player, cp, "after_kill"));
    EXPECT_EQ(player.Diamonds(), diamonds + cp.award) << "the award, paid exactly once across the kill";
    EXPECT_EQ(player.Exp(), exp + cp.target * 10) << "the experience, granted exactly once";
  }
}

TEST(LinkFlow, ASavedCheckpointTheTablesLackOpensTheCheckpointDueAndItPlays) {
  const Checkpoint due = ReadCheckpoint(30004);
  for (const char* stored : {"0,0,12345", "0,0,0", "0,0,-7"}) {
    SCOPED_TRACE(stored);
    const LinkPlayer player;
    ASSERT_NO_FATAL_FAILURE(player.Begin(30003, 0));
    ASSERT_TRUE(PutInt(player.Db(), "LocalData_GameId", 3));
    ASSERT_TRUE(PutString(player.Db(), "LocalData_OldScore", stored));
    ASSERT_EQ(player.Play(kSettle + player.TreeLine("board") + Solve(due) + kWaveAndPanel +
                          player.TreeLine("panel")),
              0);
    const auto board = player.Tree("board");
    EXPECT_EQ(TextOf(board, kBoard + "header/txt_stage"), StageText(due.level));
    EXPECT_EQ(BoardCells(board).size(), static_cast<size_t>(due.row * due.col));
    EXPECT_TRUE(HasNode(player.Tree("panel"), kPanel + "panel_award"))
        << "the due checkpoint plays to its solve";
    EXPECT_EQ(player.LevelRecord(301), "30004");
    std::ifstream log(player.File("dev.log"));
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("LocalData_OldScore"), std::string::npos) << "one line names the key";
  }
}

TEST(LinkFlow, AgainPaysTheVideoAndTheAwardOnceMoreAndAKillDuringTheVideoPaysNothingTwice) {
  const Checkpoint cp = ReadCheckpoint(30001);
  const int videoBonus = 5;
  const std::string toVideo = kSettle + Solve(cp) + kWaveAndPanel + "tap " + kPanel + "m_btn_again\nwait 1\n";

  // The video plays to its end: its bonus, the award again, and the next checkpoint.
  const LinkPlayer watched;
  ASSERT_NO_FATAL_FAILURE(watched.Begin(0, cp.id));
  ASSERT_EQ(watched.Play(toVideo + watched.TreeLine("video") + "wait 6\n" + watched.TreeLine("after")), 0);
  EXPECT_TRUE(HasNode(watched.Tree("video"), "panel_dialog/cover/ADSimulator"));
  EXPECT_EQ(TextOf(watched.Tree("after"), kBoard + "header/txt_stage"), StageText(2));
  EXPECT_FALSE(HasNode(watched.Tree("after"), kPanel + "m_btn_next"));
  EXPECT_EQ(watched.Diamonds(), 2 * cp.award + videoBonus);
  EXPECT_EQ(watched.Resumes(), cp.next);

  // Killed while the video plays: the first award stays paid, the video's never comes, and
  // the player goes on from the level select.
  const LinkPlayer killed;
  ASSERT_NO_FATAL_FAILURE(killed.Begin(0, cp.id));
  EXPECT_EQ(killed
                .PlayAndKill(toVideo + killed.MarkedTreeLine("video"),
                             [&] { return killed.HasMarkedTree("video"); })
                .signal,
            SIGKILL);
  EXPECT_TRUE(HasNode(killed.Tree("video"), "panel_dialog/cover/ADSimulator"));
  EXPECT_EQ(killed.Diamonds(), cp.award);
  ASSERT_NO_FATAL_FAILURE(GoOn(killed, cp, "after_kill"));
  EXPECT_EQ(killed.Diamonds(), cp.award);
}

}  // namespace
}  // namespace trio
