// A player's journeys through the real executable, headless and scripted, checked in the store
// on disk and in the scene tree: the first game after the lesson, a game to its end, the resume
// of a saved game after a kill, and leaving a game through the pause dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
using testing::ParseBoard;
using testing::PutInt;
using testing::PutString;
using testing::ReadKey;
using testing::RunTrio;
using testing::ShownBoard;
using testing::Text;
using testing::TreeLines;

// Each test plays game 1 through a script in a fresh data directory, then compares three views of
// the same game: the board dumped from the screen, the board and queue stored in save.db, and
// values worked out by hand. A test starts either from an empty directory, as a new player, or
// from SaveGame, which first runs the game once to create the store and then writes a game in
// progress into it. The stored state carries over between runs of the same GameRun. Clock and seed
// are fixed, since refilled cells depend on chance.
const char* kClock = "2026-12-23 10:00:00";

struct GameRun {
  std::string data;
  std::string db() const { return data + "/save.db"; }
  std::string file(const std::string& name) const { return data + "/" + name; }

  // Writes the script, adds "quit" and returns the exit status. The script must end with a
  // newline, or "quit" would join its last command. Each call replaces the s.txt of the call
  // before.
  int Play(const std::string& script, const std::string& seed = "1") const {
    std::ofstream(file("s.txt")) << script << "quit\n";
    return RunTrio({"--headless", "--data-dir", data, "--clock", kClock, "--seed", seed, "--script",
                    file("s.txt")})
        .exitStatus;
  }
  // The store of a first start, then a game of game 1 in progress with `queue` left.
  void SaveGame(const std::string& board, const std::string& queue) const {
    // The store has to exist before the keys below can be written. ASSERT returns from SaveGame
    // alone, so the calling test goes on after a failure here.
    ASSERT_EQ(RunTrio({"--headless", "--data-dir", data, "--frames", "1", "--clock", kClock}).exitStatus, 0);
    ASSERT_TRUE(PutInt(db(), "LocalData_GameId", 1));
    ASSERT_TRUE(PutString(db(), "LocalData_OldGame", board));
    // The queue has five places, next number first, and 0 marks an empty place.
    ASSERT_TRUE(PutString(db(), "LocalData_OldLife", queue));
    ASSERT_TRUE(PutString(db(), "LocalData_OldScore", "500,0,0"));
    // Both guide flags are set, so that no lesson takes over the saved game.
    ASSERT_TRUE(PutInt(db(), "LocalData_guide_game01", 1));
    ASSERT_TRUE(PutInt(db(), "LocalData_guide_game0102", 1));
  }
};

GameRun NewRun(const std::string& tag) { return GameRun{MakeTempDir(tag)}; }

// A quiet board (no group anywhere) whose cell 6 holds 4: a 1 dropped there makes a lone 5.
const char* kQuietBoard = "1,2,1,2,1,3,4,3,4,3,1,2,1,2,1,3,4,3,4,3,1,2,1,2,1";

TEST(Journey, ANewPlayerSkipsTheLessonAndMakesTheSixCellMergeOfTheFirstBoard) {
  const GameRun run = NewRun("journey_first");
  const std::string script = "wait 2\ntap " + std::to_string(kCardOfGame1.x) + " " +
                             std::to_string(kCardOfGame1.y) + "\nwait 1.5\ntree " + run.file("lesson.jsonl") +
                             "\ntap panel_content/G00103/m_panel_top/m_btn_skip\nwait 1.5\ntree " +
                             run.file("board.jsonl") + "\n" + DragToCell(12) + "wait 4\ntree " +
                             run.file("after.jsonl") + "\n";
  ASSERT_EQ(run.Play(script), 0);

  EXPECT_TRUE(HasNode(TreeLines(run.file("lesson.jsonl")), "panel_content/G00103"))
      << "the first tap on the card opens the lesson";
  const auto board = TreeLines(run.file("board.jsonl"));
  EXPECT_FALSE(HasNode(board, "panel_content/G00103"));
  // Cell 12 holds 1, and dropping the queue's 1 on it makes 2. It then joins the 2s at 7, 11, 13,
  // 16 and 18: six cells.
  const std::array<int, 25> tutorial = {4, 1, 1, 5, 5, 1, 3, 2, 4, 2, 3, 2, 1,
                                        2, 1, 3, 2, 1, 2, 3, 5, 4, 5, 3, 2};
  EXPECT_EQ(ShownBoard(board), tutorial) << "skipping starts game 1 on the tutorial board";

  EXPECT_EQ(ReadKey(run.db(), "LocalData_guide_game01").value, "1");
  EXPECT_EQ(ReadKey(run.db(), "LocalData_guide_game0102").value, "1");
  EXPECT_EQ(ReadKey(run.db(), "LocalData_GameId").value, "1");
  EXPECT_EQ(ReadKey(run.db(), "LocalData_OldScore").value, "100,0,0");
  // The six cells around 12 collapsed into it (raised by 1 to 3), which then fell into cell 7;
  // the columns fell and were refilled, and with this seed nothing chains.
  const testing::Stored saved = ReadKey(run.db(), "LocalData_OldGame");
  ASSERT_EQ(saved.type, "text");
  const std::array<int, 25> stored = ParseBoard(saved.value);
  EXPECT_EQ(stored[7], 3) << saved.value;
  // Cells 0 to 4 are the bottom row. No merged cell lies in it or below it, so it must not change.
  for (int i : {0, 1, 2, 3, 4}) EXPECT_EQ(stored[static_cast<size_t>(i)], tutorial[static_cast<size_t>(i)]);
  // A 0 would be a hole that the refill missed.
  EXPECT_TRUE(std::all_of(stored.begin(), stored.end(), [](int v) { return v >= 1; })) << saved.value;
  EXPECT_EQ(ShownBoard(TreeLines(run.file("after.jsonl"))), stored) << "the screen shows what was saved";
  const testing::Stored queue = ReadKey(run.db(), "LocalData_OldLife");
  EXPECT_EQ(queue.type, "text");
  // Four commas mean that the queue still has five places after one number was used.
  EXPECT_EQ(std::count(queue.value.begin(), queue.value.end(), ','), 4) << queue.value;
  EXPECT_TRUE(queue.value.starts_with("1,1,1,1,"))
      << "four numbers left, one drawn for the merge: " << queue.value;
}

TEST(Journey, AGameKilledDuringPlayResumesTheSameBoard) {
  const GameRun run = NewRun("journey_kill");
  run.SaveGame(kQuietBoard, "1,2,3,0,0");
  // There is no "quit", so the game is still running when it is killed.
  std::ofstream(run.file("s.txt")) << "wait 2\n" << DragToCell(6) << "wait 600\n";
  // Killed as soon as the placement is on disk, wherever the frame loop is then.
  testing::RunTrioUntilAndKill(
      {"--headless", "--data-dir", run.data, "--clock", kClock, "--script", run.file("s.txt")},
      [&] { return ReadKey(run.db(), "LocalData_OldLife").value == "2,3,0,0,0"; }, 120);
  const std::string board = ReadKey(run.db(), "LocalData_OldGame").value;
  // The wait above watched the queue, not the board. Finding 4 + 1 = 5 here shows that the board
  // is stored no later than the queue, so a kill cannot lose the placed number.
  EXPECT_EQ(ParseBoard(board)[6], 5) << "the placement was saved before the kill: " << board;
  EXPECT_EQ(ReadKey(run.db(), "LocalData_OldLife").value, "2,3,0,0,0");

  ASSERT_EQ(run.Play("wait 2\ntree " + run.file("resumed.jsonl") + "\n"), 0);
  const auto tree = TreeLines(run.file("resumed.jsonl"));
  EXPECT_FALSE(HasNode(tree, "panel_content/gamelist/gamelist")) << "the card list stays hidden";
  EXPECT_EQ(ShownBoard(tree), ParseBoard(board));
}

TEST(Journey, AGameRunsOutAndEndsThroughTheContinueDialogAndTheResultPanel) {
  const GameRun run = NewRun("journey_end");
  // One number is left. Placing it makes a lone 5 and no merge, so no new number is drawn and the
  // queue runs empty.
  run.SaveGame(kQuietBoard, "1,0,0,0,0");
  const std::string script =
      "wait 2\n" + DragToCell(6) + "wait 1.5\ntree " + run.file("finish.jsonl") +
      "\nwait 2\ntap panel_dialog/cover/finish/m_btn_no\nwait 1.5\ntree " + run.file("result.jsonl") +
      "\ntap panel_dialog/cover/G00102/row/m_btn_home\nwait 1.5\ntree " + run.file("home.jsonl") + "\n";
  ASSERT_EQ(run.Play(script), 0);

  const auto finish = TreeLines(run.file("finish.jsonl"));
  ASSERT_TRUE(HasNode(finish, "panel_dialog/cover/finish")) << "the last number opens the continue dialog";
  const auto tile = std::find_if(finish.begin(), finish.end(), [](const std::string& l) {
    return l.find("cover/finish/") != std::string::npos && l.find("txt_number\"") != std::string::npos;
  });
  // Asserted before use, because the iterator must not be read when nothing was found.
  ASSERT_NE(tile, finish.end());
  // The quiet board goes no higher than 4, so the 5 can come only from the number just placed.
  EXPECT_EQ(Text(*tile), "5") << "the highest number on the board";

  const auto result = TreeLines(run.file("result.jsonl"));
  EXPECT_FALSE(HasNode(result, "panel_dialog/cover/finish"));
  ASSERT_TRUE(HasNode(result, "panel_dialog/cover/G00102"))
      << "the first decline goes straight to the result";
  const auto score = std::find_if(result.begin(), result.end(), [](const std::string& l) {
    return l.find("m_txt_score_value\"") != std::string::npos;
  });
  ASSERT_NE(score, result.end());
  // Still the stored 500, because a placement without a merge adds no points.
  EXPECT_EQ(Text(*score), "500");

  EXPECT_TRUE(HasNode(TreeLines(run.file("home.jsonl")), "panel_content/gamelist/gamelist"))
      << "home shows the card list";
  EXPECT_EQ(ReadKey(run.db(), "LocalData_GameId").value, "0");
  // Going home ends the game for good: both its ID and its score are cleared, so the next start
  // has nothing to resume.
  EXPECT_EQ(ReadKey(run.db(), "LocalData_OldScore").value, "0,0,0");
  EXPECT_EQ(ReadKey(run.db(), "LocalData_IsFirstFinish").value, "1");
}

TEST(Journey, TheBackKeyInAGameOpensThePauseDialogWhoseHomeLeavesTheGame) {
  const GameRun run = NewRun("journey_back");
  run.SaveGame(kQuietBoard, "1,2,3,0,0");
  // No number is placed first, so the pause dialog must show the score as it was loaded from the
  // store.
  const std::string script = "wait 2\nback\nwait 1\ntree " + run.file("pause.jsonl") +
                             "\ntap panel_dialog/cover/pause/m_btn_home\nwait 1.5\ntree " +
                             run.file("home.jsonl") + "\n";
  ASSERT_EQ(run.Play(script), 0);
  const auto pause = TreeLines(run.file("pause.jsonl"));
  ASSERT_TRUE(HasNode(pause, "panel_dialog/cover/pause"));
  const auto value = std::find_if(pause.begin(), pause.end(), [](const std::string& l) {
    return l.find("m_lb_score_value\"") != std::string::npos;
  });
  ASSERT_NE(value, pause.end());
  EXPECT_EQ(Text(*value), "500");

  const auto home = TreeLines(run.file("home.jsonl"));
  EXPECT_FALSE(HasNode(home, "panel_dialog/cover/pause"));
  EXPECT_TRUE(HasNode(home, "panel_content/gamelist/gamelist"));
  EXPECT_EQ(ReadKey(run.db(), "LocalData_GameId").value, "0");
  EXPECT_EQ(ReadKey(run.db(), "LocalData_OldScore").value, "0,0,0");
}

}  // namespace
}  // namespace trio
