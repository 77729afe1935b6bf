// Game 2's part of the kill storm: from the column-drop card's Play through the guide, shots
// into random columns with random pauses; one run in three is killed the moment a merge is on
// disk, in the middle of its chain. Every restart of a saved game must show the play screen with
// the stored board at the stored height, the stored board must be at rest (no two side-connected
// equal numbers, every column packed against the top row), and the scores never go backwards.
#include <array>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/kill_storm_games.h"
#include "app/merge_screen.h"
#include "app/stored_db.h"

namespace trio::testing {

namespace {

constexpr int kRows = 7, kCols = 5, kCells = kRows * kCols;
constexpr double kCell = 110;
using DropBoard = std::array<int, kCells>;  // by board index (row * 5 + col, row 0 at the bottom)

const char* kOpenGame = "drag 150 560 550 560 0.4\nwait 1.5\ntap 320 830\nwait 2\n";
const std::string kMap = "/G002/stage/rail/m_map";

// The launch slot under column `col`, in script coordinates.
std::string TapColumn(int col) { return "tap " + std::to_string(320 + 110 * (col - 2)) + " 996\n"; }

enum class Screen { Game, ContinueDialog, ResultPanel, CardList };

Screen ShownScreen(const std::vector<std::string>& tree) {
  if (HasNode(tree, "panel_dialog/cover/finish")) return Screen::ContinueDialog;
  if (HasNode(tree, "panel_dialog/cover/G00203")) return Screen::ResultPanel;
  if (HasNode(tree, "gamelist/content/G002")) return Screen::Game;
  return Screen::CardList;
}

std::string LineOf(const std::vector<std::string>& tree, const std::string& pathEnd) {
  for (const std::string& l : tree)
    if (Path(l).ends_with(pathEnd)) return l;
  return "";
}

// The stored board; -2 where the text has no number.
DropBoard ParseDropBoard(const std::string& text) {
  DropBoard cells;
  cells.fill(-2);
  std::stringstream s(text);
  std::string item;
  for (size_t i = 0; i < cells.size() && std::getline(s, item, ','); ++i) cells[i] = std::atoi(item.c_str());
  return cells;
}

// The numbers the board tiles show, placed by their offset from the board frame's centre; 0
// where no tile shows.
DropBoard ShownDropBoard(const std::vector<std::string>& tree) {
  DropBoard cells{};
  const std::string map = LineOf(tree, kMap);
  if (map.empty()) return cells;
  for (const std::string& l : tree) {
    if (!Path(l).ends_with(kMap + "/G00201/txt_number")) continue;
    const long col = std::lround((Number(l, "x") - Number(map, "x") + 2 * kCell) / kCell);
    const long row = std::lround((Number(map, "y") - Number(l, "y") + 3 * kCell) / kCell);
    if (row < 0 || row >= kRows || col < 0 || col >= kCols) continue;
    cells[static_cast<size_t>(row * kCols + col)] = std::atoi(Text(l).c_str());
  }
  return cells;
}

// The first cell with an equal number beside or above it, which the chain would have merged; -1.
int RestingMergeAt(const DropBoard& board) {
  for (int i = 0; i < kCells; ++i) {
    const int v = board[static_cast<size_t>(i)];
    if (v <= 0) continue;
    if (i % kCols < kCols - 1 && board[static_cast<size_t>(i + 1)] == v) return i;
    if (i + kCols < kCells && board[static_cast<size_t>(i + kCols)] == v) return i;
  }
  return -1;
}

// The first number with an empty cell above it: a column the pack step has not packed; -1.
int GapAt(const DropBoard& board) {
  for (int i = 0; i + kCols < kCells; ++i)
    if (board[static_cast<size_t>(i)] > 0 && board[static_cast<size_t>(i + kCols)] == 0) return i;
  return -1;
}

struct Snapshot {
  int gameId = 0;
  int score = 0;  // game 2's score of the saved game
  int best = 0;   // game 2's best score
  bool guideDone = false;
  std::string board, life, posY;

  static Snapshot Read(const std::string& db) {
    Snapshot s;
    s.gameId = std::atoi(ReadKey(db, "LocalData_GameId").value.c_str());
    s.score = ListItem(ReadKey(db, "LocalData_OldScore").value, 1);
    s.best = ListItem(ReadKey(db, "LocalData_Record_Score").value, 1);
    s.guideDone = ReadKey(db, "LocalData_guide_game02").value == "1";
    s.board = ReadKey(db, "LocalData_OldGame").value;
    s.life = ReadKey(db, "LocalData_OldLife").value;
    s.posY = ReadKey(db, "LocalData_OldPosY").value;
    return s;
  }
  std::string Describe() const {
    return "game id " + std::to_string(gameId) + ", score " + std::to_string(score) + ", best " +
           std::to_string(best) + ", board " + board + ", next " + life + ", y " + posY;
  }
};

class DropStorm : public StormGame {
 public:
  DropStorm(StormSite& site, FaultLog& faults)
      : site_(site),
        shownBoardDiffers_(faults.Add("shown board differs")),
        positionDiffers_(faults.Add("board position differs")),
        restingMerges_(faults.Add("resting merges")),
        unpackedColumns_(faults.Add("unpacked columns")),
        scoreBackwards_(faults.Add("score backwards")),
        bestBackwards_(faults.Add("best score backwards")) {}

  PlayRun Plan() override {
    before_ = Snapshot::Read(site_.Db());
    // One run in three is killed the moment a merge is stored, before its columns are packed
    // and its chain looked further; the others at random, in flight, in a chain or at rest.
    const bool atMerge = site_.OneIn(3);
    const int shots = site_.Between(1, 12);
    PlayRun run;
    run.script = PlayScript(shots, run.newGame);
    run.span = SpanOf(run.script);
    const std::string db = site_.Db();
    const int score = before_.gameId == 2 && !run.newGame ? before_.score : 0;
    if (atMerge)
      run.killNow = [db, score] {
        return ReadKey(db, "LocalData_GameId").value == "2" &&
               ListItem(ReadKey(db, "LocalData_OldScore").value, 1) > score;
      };
    return run;
  }

  void Killed(int kill, const PlayRun& run) override {
    killed_ = Snapshot::Read(site_.Db());
    if (!run.newGame) CheckScores(kill, before_, killed_, "during play");
    newGames_ += run.newGame ? 1 : 0;
    const DropBoard board = ParseDropBoard(killed_.board);
    const bool unfinished = RestingMergeAt(board) >= 0 || GapAt(board) >= 0;
    unfinishedKills_ += killed_.gameId == 2 && killed_.guideDone && unfinished ? 1 : 0;
  }

  void Restarted(int kill, const std::vector<std::string>& tree) override {
    const Snapshot resumed = Snapshot::Read(site_.Db());
    CheckScores(kill, killed_, resumed, "across the restart");
    screen_ = ShownScreen(tree);
    ++shown_[static_cast<size_t>(screen_)];
    if (resumed.gameId == 2) CheckResumedGame(kill, resumed, tree);
  }

  std::string Counts() const override {
    std::ostringstream s;
    s << "restarts showing the game " << shown_[0] << ", the continue dialog " << shown_[1]
      << ", the result panel " << shown_[2] << ", the card list " << shown_[3] << "; new games begun "
      << newGames_ << "; restarts resuming a board with numbers " << boardsResumed_
      << "; kills leaving a move unfinished on disk " << unfinishedKills_;
    return s.str();
  }

 private:
  // Gets from what the last restart showed to a game in play, then shoots random columns with
  // random pauses (the guide's first three shots go where the guide says, whatever is touched);
  // the long wait at the end leaves the kill to the storm. A shot flies for about 1.3 s and the
  // board takes no other meanwhile, so most pauses let it land, some do not.
  std::string PlayScript(int shots, bool& newGame) {
    std::ostringstream s;
    s << "wait 2\n";
    newGame = screen_ != Screen::Game;
    const bool saved = ReadKey(site_.Db(), "LocalData_GameId").value == "2";
    if (saved && screen_ == Screen::ContinueDialog)
      s << "wait 2\ntap panel_dialog/cover/finish/m_btn_no\nwait 1.5\n";
    if (saved && (screen_ == Screen::ContinueDialog || screen_ == Screen::ResultPanel))
      s << "tap panel_dialog/cover/G00203/row/m_btn_main\nwait 1.5\n";
    if (newGame) s << kOpenGame;
    for (int shot = 0; shot < shots; ++shot)
      s << TapColumn(site_.Between(0, kCols - 1)) << "wait " << site_.Uniform(0.2, 2.5) << "\n";
    s << "wait 600\n";
    return s.str();
  }

  void CheckScores(int kill, const Snapshot& from, const Snapshot& to, const char* when) {
    const std::string what = std::string(when) + ", from " + from.Describe() + " to " + to.Describe();
    // A game played in the guide is never resumed, so its score goes with it.
    const bool sameGame = from.gameId == 2 && to.gameId == 2 && from.guideDone;
    if (sameGame && to.score < from.score) scoreBackwards_.Saw(kill, what);
    if (to.best < from.best) bestBackwards_.Saw(kill, what);
  }

  void CheckResumedGame(int kill, const Snapshot& resumed, const std::vector<std::string>& tree) {
    const DropBoard stored = ParseDropBoard(resumed.board);
    boardsResumed_ += stored != DropBoard{} ? 1 : 0;
    if (screen_ != Screen::Game && screen_ != Screen::ContinueDialog)
      shownBoardDiffers_.Saw(kill, "a saved game resumed without its play screen: " + resumed.Describe());
    else if (ShownDropBoard(tree) != stored)
      shownBoardDiffers_.Saw(kill, "the tiles differ from the stored " + resumed.Describe());
    CheckPosition(kill, resumed, tree);
    if (const int at = RestingMergeAt(stored); at >= 0)
      restingMerges_.Saw(kill, "cell " + std::to_string(at) + " of " + resumed.Describe());
    if (const int at = GapAt(stored); at >= 0)
      unpackedColumns_.Saw(kill, "cell " + std::to_string(at) + " of " + resumed.Describe());
  }

  // Script coordinates run downwards: a board lowered by |y| sits |y| below its rail.
  void CheckPosition(int kill, const Snapshot& resumed, const std::vector<std::string>& tree) {
    const std::string map = LineOf(tree, kMap), rail = LineOf(tree, "/G002/stage/rail");
    if (map.empty() || rail.empty()) return;  // no play screen: counted above
    const double shown = Number(rail, "y") - Number(map, "y");
    const double stored = resumed.posY.empty() ? 0 : std::atof(resumed.posY.c_str());
    if (std::fabs(shown - stored) > 0.05)
      positionDiffers_.Saw(kill, "shown at " + std::to_string(shown) + ", stored " + resumed.Describe());
  }

  StormSite& site_;
  Snapshot before_, killed_;
  Screen screen_ = Screen::CardList;
  std::array<int, 4> shown_{};
  int newGames_ = 0;
  int boardsResumed_ = 0;
  int unfinishedKills_ = 0;
  Fault &shownBoardDiffers_, &positionDiffers_, &restingMerges_, &unpackedColumns_, &scoreBackwards_,
      &bestBackwards_;
};

}  // namespace

std::unique_ptr<StormGame> MakeDropStorm(StormSite& site, FaultLog& faults) {
  return std::make_unique<DropStorm>(site, faults);
}

}  // namespace trio::testing
