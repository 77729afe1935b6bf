// Game 1's part of the kill storm: drags queue numbers onto random cells; one run in three is
// killed the moment its last number is on disk. Every restart must show the board it stored,
// rest with no merge group left, never be stuck on an empty queue without the continue dialog,
// and keep the scores from going backwards.
#include <array>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/kill_storm_games.h"
#include "app/merge_screen.h"
#include "app/stored_db.h"

namespace trio::testing {

namespace {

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

// The stored state the checks compare across a kill and a restart.
struct Snapshot {
  int gameId = 0;
  int score = 0;  // game 1's score of the saved game
  int best = 0;   // game 1's best score
  std::string board, queue;

  static Snapshot Read(const std::string& db) {
    Snapshot s;
    s.gameId = std::atoi(ReadKey(db, "LocalData_GameId").value.c_str());
    s.score = ListItem(ReadKey(db, "LocalData_OldScore").value, 0);
    s.best = ListItem(ReadKey(db, "LocalData_Record_Score").value, 0);
    s.board = ReadKey(db, "LocalData_OldGame").value;
    s.queue = ReadKey(db, "LocalData_OldLife").value;
    return s;
  }
  std::string Describe() const {
    return "game id " + std::to_string(gameId) + ", score " + std::to_string(score) + ", best " +
           std::to_string(best) + ", board " + board + ", queue " + queue;
  }
};

class MergeStorm : public StormGame {
 public:
  MergeStorm(StormSite& site, FaultLog& faults)
      : site_(site),
        shownBoardDiffers_(faults.Add("shown board differs")),
        restingGroups_(faults.Add("resting merge groups")),
        stuckQueues_(faults.Add("stuck queues")),
        scoreBackwards_(faults.Add("score backwards")),
        bestBackwards_(faults.Add("best score backwards")) {}

  PlayRun Plan() override {
    before_ = Snapshot::Read(site_.Db());
    // One run in three is killed the moment its last number is on disk, if its moves get that
    // far: the instant between a game's last move and its end is short. The others are killed
    // at random; runs of a few moves let those kills land at rest as well as within a move.
    const bool atLastNumber = site_.OneIn(3);
    const int moves = atLastNumber ? 12 : site_.Between(1, 12);
    PlayRun run;
    run.script = PlayScript(moves, run.newGame);
    run.span = run.newGame ? 2.6 : 2.2;
    const std::string db = site_.Db();
    if (atLastNumber)
      run.killNow = [db] {
        return ReadKey(db, "LocalData_OldLife").value == "0,0,0,0,0" &&
               ReadKey(db, "LocalData_GameId").value == "1";
      };
    return run;
  }

  void Killed(int kill, const PlayRun& run) override {
    killed_ = Snapshot::Read(site_.Db());
    if (!run.newGame) CheckScores(kill, before_, killed_, "during play");
    emptyQueueKills_ += killed_.gameId == 1 && killed_.queue == "0,0,0,0,0" ? 1 : 0;
    newGames_ += run.newGame ? 1 : 0;
  }

  void Restarted(int kill, const std::vector<std::string>& tree) override {
    const Snapshot resumed = Snapshot::Read(site_.Db());
    CheckScores(kill, killed_, resumed, "across the restart");
    screen_ = ShownScreen(tree);
    ++shown_[static_cast<size_t>(screen_)];
    stuck_ = false;
    if (resumed.gameId == 1) CheckResumedGame(kill, resumed, tree);
  }

  std::string Counts() const override {
    std::ostringstream s;
    s << "restarts showing the game " << shown_[0] << ", the continue dialog " << shown_[1]
      << ", the result panel " << shown_[2] << ", the card list " << shown_[3] << "; new games begun "
      << newGames_ << "; kills leaving a saved game with an empty queue " << emptyQueueKills_;
    return s.str();
  }

 private:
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
    const bool saved = ReadKey(site_.Db(), "LocalData_GameId").value == "1";
    const bool ended = screen_ == Screen::ContinueDialog || screen_ == Screen::ResultPanel;
    // The continue dialog's decline grows in only 2 s after the dialog opens.
    if (saved && screen_ == Screen::ContinueDialog)
      s << "wait 2\ntap panel_dialog/cover/finish/m_btn_no\nwait 1.5\n";
    if (saved && ended) s << "tap panel_dialog/cover/G00102/row/m_btn_home\nwait 1.5\n";
    if (newGame) {
      s << "tap " << kCardOfGame1.x << " " << kCardOfGame1.y << "\nwait 1.5\n";
      if (ReadKey(site_.Db(), "LocalData_guide_game01").value != "1")
        s << "tap panel_content/G00103/m_panel_top/m_btn_skip\nwait 1.5\n";
    }
    // The first game's guide takes only its one move, on cell 12.
    if (ReadKey(site_.Db(), "LocalData_guide_game0102").value != "1") s << DragToCell(12) << "wait 0.5\n";
    for (int move = 0; move < moves; ++move)
      s << DragToCell(site_.Between(0, 24)) << "wait " << site_.Uniform(0.05, 1.0) << "\n";
    s << "wait 600\n";
    return s.str();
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

  StormSite& site_;
  Snapshot before_, killed_;
  Screen screen_ = Screen::CardList;
  bool stuck_ = false;          // the last restart resumed a game with no number to place
  std::array<int, 4> shown_{};  // restarts by the screen they showed
  int newGames_ = 0;
  int emptyQueueKills_ = 0;
  Fault &shownBoardDiffers_, &restingGroups_, &stuckQueues_, &scoreBackwards_, &bestBackwards_;
};

}  // namespace

std::unique_ptr<StormGame> MakeMergeStorm(StormSite& site, FaultLog& faults) {
  return std::make_unique<MergeStorm>(site, faults);
}

}  // namespace trio::testing
