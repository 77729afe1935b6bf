// A storm of kills through the real executable: game 1 is played by script on one save file,
// killed with SIGKILL at a random moment (seeded, so a run repeats), and restarted, again and
// again; one run in three is killed the moment its last number is on disk. Every restart must end normally,
// show the board it stored, rest with no merge group left, never be stuck on an empty queue without the
// continue dialog, and keep the scores from going backwards; the database must never be corrupt. Faults are
// counted over the whole storm and reported together, so one run tells how often each of them happens.
//
// TRIO_KILL_STORM_KILLS sets the number of kills (default 50); TRIO_KILL_STORM_SEED the seed.
#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/merge_screen.h"
#include "app/process.h"
#include "app/stored_db.h"

namespace trio {
namespace {

using testing::DragToCell;
using testing::HasNode;
using testing::IntegrityCheck;
using testing::kCardOfGame1;
using testing::MakeTempDir;
using testing::ParseBoard;
using testing::ReadKey;
using testing::RunTrio;
using testing::ShownBoard;
using testing::TreeLines;

const char* kClock = "2026-12-23 10:00:00";

int EnvInt(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

// What a restart shows, read from its tree dump.
enum class Screen { Game, ContinueDialog, ResultPanel, CardList };

Screen ShownScreen(const std::vector<std::string>& tree) {
  if (HasNode(tree, "panel_dialog/cover/finish")) return Screen::ContinueDialog;
  if (HasNode(tree, "panel_dialog/cover/G00102")) return Screen::ResultPanel;
  if (HasNode(tree, "/G001")) return Screen::Game;
  return Screen::CardList;
}

// The first cell of a merge group (3 or more side-connected equal non-zero cells), or -1.
int RestingGroupAt(const std::array<int, 25>& board) {
  for (int start = 0; start < 25; ++start) {
    if (board[static_cast<size_t>(start)] <= 0) continue;
    std::array<bool, 25> seen{};
    std::vector<int> open{start};
    seen[static_cast<size_t>(start)] = true;
    int size = 0;
    while (!open.empty()) {
      const int at = open.back();
      open.pop_back();
      ++size;
      const int row = at / 5, col = at % 5;
      const int next[4][2] = {{row, col - 1}, {row, col + 1}, {row - 1, col}, {row + 1, col}};
      for (const auto& n : next) {
        if (n[0] < 0 || n[0] > 4 || n[1] < 0 || n[1] > 4) continue;
        const auto i = static_cast<size_t>(n[0] * 5 + n[1]);
        if (seen[i] || board[i] != board[static_cast<size_t>(start)]) continue;
        seen[i] = true;
        open.push_back(static_cast<int>(i));
      }
    }
    if (size >= 3) return start;
  }
  return -1;
}

int FirstOfList(const std::string& text) { return text.empty() ? 0 : std::atoi(text.c_str()); }

// The stored state the checks compare across a kill and a restart.
struct Snapshot {
  int gameId = 0;
  int score = 0;  // game 1's score of the saved game
  int best = 0;   // game 1's best score
  std::string board, queue;

  static Snapshot Read(const std::string& db) {
    Snapshot s;
    s.gameId = std::atoi(ReadKey(db, "LocalData_GameId").value.c_str());
    s.score = FirstOfList(ReadKey(db, "LocalData_OldScore").value);
    s.best = FirstOfList(ReadKey(db, "LocalData_Record_Score").value);
    s.board = ReadKey(db, "LocalData_OldGame").value;
    s.queue = ReadKey(db, "LocalData_OldLife").value;
    return s;
  }
  std::string Describe() const {
    return "game id " + std::to_string(gameId) + ", score " + std::to_string(score) + ", best " +
           std::to_string(best) + ", board " + board + ", queue " + queue;
  }
};

// One kind of fault: how often it was seen and the first case, for the report.
struct Fault {
  explicit Fault(const char* n) : name(n) {}
  const char* name;
  int count = 0;
  std::string first;
  void Saw(int kill, const std::string& what) {
    if (count++ == 0) first = "kill " + std::to_string(kill) + ": " + what;
  }
};

class KillStorm {
 public:
  explicit KillStorm(unsigned seed) : rng_(seed), data_(MakeTempDir("kill_storm")) {}

  // The first start writes the store; the storm then plays from the card list on.
  int FirstStart() { return Restart().exitStatus; }

  void Run(int kills) {
    for (int kill = 1; kill <= kills; ++kill) KillAndRestart(kill);
  }

  void Report() const {
    std::ostringstream summary;
    for (const Fault* f : All()) summary << f->name << " " << f->count << "; ";
    std::cout << "[ kill storm ] " << summary.str() << "\n[ kill storm ] restarts showing the game "
              << shown_[0] << ", the continue dialog " << shown_[1] << ", the result panel " << shown_[2]
              << ", the card list " << shown_[3] << "; new games begun " << newGames_
              << "; kills leaving a saved game with an empty queue " << emptyQueueKills_ << "\n";
    for (const Fault* f : All()) EXPECT_EQ(f->count, 0) << f->name << ", first at " << f->first;
  }

 private:
  std::string Db() const { return data_ + "/save.db"; }
  std::string File(const std::string& name) const { return data_ + "/" + name; }
  std::vector<std::string> Args(const std::string& script) const {
    return {"--headless", "--data-dir", data_, "--clock", kClock, "--script", script};
  }
  std::vector<const Fault*> All() const {
    return {&failedRestarts_, &shownBoardDiffers_, &restingGroups_,   &stuckQueues_,
            &scoreBackwards_, &bestBackwards_,     &corruptDatabase_, &playScriptFailed_};
  }

  double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng_); }
  int Cell() { return std::uniform_int_distribution<int>(0, 24)(rng_); }

  // Gets from what the last restart showed to a game in play, then places numbers on random
  // cells with random pauses; the long wait at the end leaves the kill to the storm. True in
  // `newGame` when the way there ends the saved game and starts another.
  std::string PlayScript(int moves, bool& newGame) {
    std::ostringstream s;
    s << "wait 2\n";  // the main scene replaces the splash after its 1 s fade
    newGame = screen_ != Screen::Game || stuck_;
    // A player stuck without numbers leaves through the pause dialog.
    if (stuck_) s << "back\nwait 1\ntap panel_dialog/cover/pause/m_btn_home\nwait 1.5\n";
    // The continue dialog and the result panel forget the saved game as they open, so the start
    // after one of them shows the cards; only while a game is still saved do they come back.
    const bool saved = ReadKey(Db(), "LocalData_GameId").value == "1";
    const bool ended = screen_ == Screen::ContinueDialog || screen_ == Screen::ResultPanel;
    // The continue dialog's decline grows in only 2 s after the dialog opens.
    if (saved && screen_ == Screen::ContinueDialog) s << "wait 2\ntap panel_dialog/cover/finish/m_btn_no\nwait 1.5\n";
    if (saved && ended) s << "tap panel_dialog/cover/G00102/row/m_btn_home\nwait 1.5\n";
    if (newGame) {
      s << "tap " << kCardOfGame1.x << " " << kCardOfGame1.y << "\nwait 1.5\n";
      if (ReadKey(Db(), "LocalData_guide_game01").value != "1")
        s << "tap panel_content/G00103/m_panel_top/m_btn_skip\nwait 1.5\n";
    }
    // The first game's guide takes only its one move, on cell 12.
    if (ReadKey(Db(), "LocalData_guide_game0102").value != "1") s << DragToCell(12) << "wait 0.5\n";
    for (int move = 0; move < moves; ++move) s << DragToCell(Cell()) << "wait " << Uniform(0.05, 1.0) << "\n";
    s << "wait 600\n";
    return s.str();
  }

  void KillAndRestart(int kill) {
    const Snapshot before = Snapshot::Read(Db());
    // One run in three is killed the moment its last number is on disk, if its moves get that
    // far: the instant between a game's last move and its end is short. The others are killed
    // at random; runs of a few moves let those kills land at rest as well as within a move.
    const bool atLastNumber = std::uniform_int_distribution<int>(0, 2)(rng_) == 0;
    const int moves = atLastNumber ? 12 : std::uniform_int_distribution<int>(1, 12)(rng_);
    bool newGame = false;
    std::ofstream(File("play.txt")) << PlayScript(moves, newGame);
    // Headless frames run many times faster than real time, and the pace differs from machine
    // to machine (and under sanitizers): the kill comes at a random multiple of the last
    // restart's wall time, which spans the start-up, the moves and the rest after them.
    const double delay = pace_ * Uniform(0.6, newGame ? 2.6 : 2.2);
    const auto lastNumberStored = [&] {
      return atLastNumber && ReadKey(Db(), "LocalData_OldLife").value == "0,0,0,0,0" &&
             ReadKey(Db(), "LocalData_GameId").value == "1";
    };
    const testing::ProcessResult played =
        testing::RunTrioUntilAndKill(Args(File("play.txt")), lastNumberStored, delay);
    if (played.signal != SIGKILL)
      playScriptFailed_.Saw(kill, "exit " + std::to_string(played.exitStatus) + ": " + played.stderrText);
    CheckDatabase(kill, "after the kill");
    const Snapshot killed = Snapshot::Read(Db());
    if (!newGame) CheckScores(kill, before, killed, "during play");
    emptyQueueKills_ += killed.gameId == 1 && killed.queue == "0,0,0,0,0" ? 1 : 0;

    const testing::ProcessResult restarted = Restart();
    if (restarted.exitStatus != 0)
      failedRestarts_.Saw(kill, "exit " + std::to_string(restarted.exitStatus) + ": " + restarted.stderrText);
    CheckDatabase(kill, "after the restart");
    const Snapshot resumed = Snapshot::Read(Db());
    CheckScores(kill, killed, resumed, "across the restart");
    const std::vector<std::string> tree = TreeLines(File("tree.jsonl"));
    screen_ = ShownScreen(tree);
    ++shown_[static_cast<size_t>(screen_)];
    newGames_ += newGame ? 1 : 0;
    stuck_ = false;
    if (resumed.gameId == 1) CheckResumedGame(kill, resumed, tree);
  }

  // Starts the game, lets a resumed move finish and the screen settle, dumps the tree; keeps
  // the wall time it took as the pace of this machine.
  testing::ProcessResult Restart() {
    std::ofstream(File("restart.txt")) << "wait 4\ntree " << File("tree.jsonl") << "\nquit\n";
    std::remove(File("tree.jsonl").c_str());
    const auto start = std::chrono::steady_clock::now();
    testing::ProcessResult result = RunTrio(Args(File("restart.txt")));
    pace_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
  }

  void CheckDatabase(int kill, const char* when) {
    const std::string result = IntegrityCheck(Db());
    if (result != "ok") corruptDatabase_.Saw(kill, std::string(when) + ": " + result);
  }

  void CheckScores(int kill, const Snapshot& from, const Snapshot& to, const char* when) {
    const std::string what = std::string(when) + ", from " + from.Describe() + " to " + to.Describe();
    if (to.gameId == 1 && from.gameId == 1 && to.score < from.score) scoreBackwards_.Saw(kill, what);
    if (to.best < from.best) bestBackwards_.Saw(kill, what);
  }

  void CheckResumedGame(int kill, const Snapshot& resumed, const std::vector<std::string>& tree) {
    const std::array<int, 25> stored = ParseBoard(resumed.board);
    if (screen_ != Screen::Game && screen_ != Screen::ContinueDialog)
      shownBoardDiffers_.Saw(kill, "a saved game resumed without its play screen: " + resumed.Describe());
    else if (ShownBoard(tree) != stored)
      shownBoardDiffers_.Saw(kill, "the tiles differ from the stored " + resumed.Describe());
    const int group = RestingGroupAt(stored);
    if (group >= 0) restingGroups_.Saw(kill, "cell " + std::to_string(group) + " of " + resumed.Describe());
    stuck_ = resumed.queue == "0,0,0,0,0" && screen_ != Screen::ContinueDialog;
    if (stuck_) stuckQueues_.Saw(kill, "an empty queue without the continue dialog: " + resumed.Describe());
  }

  std::mt19937 rng_;
  std::string data_;
  Screen screen_ = Screen::CardList;
  bool stuck_ = false;          // the last restart resumed a game with no number to place
  double pace_ = 0.3;           // wall seconds of the last restart
  std::array<int, 4> shown_{};  // restarts by the screen they showed
  int newGames_ = 0;
  int emptyQueueKills_ = 0;
  Fault failedRestarts_{"failed restarts"}, shownBoardDiffers_{"shown board differs"},
      restingGroups_{"resting merge groups"}, stuckQueues_{"stuck queues"},
      scoreBackwards_{"score backwards"}, bestBackwards_{"best score backwards"},
      corruptDatabase_{"corrupt database"}, playScriptFailed_{"play runs that ended before the kill"};
};

TEST(KillStorm, GameOneSurvivesKillsAtRandomMomentsOfPlay) {
  KillStorm storm(static_cast<unsigned>(EnvInt("TRIO_KILL_STORM_SEED", 20261225)));
  ASSERT_EQ(storm.FirstStart(), 0);
  storm.Run(EnvInt("TRIO_KILL_STORM_KILLS", 50));
  storm.Report();
}

}  // namespace
}  // namespace trio
