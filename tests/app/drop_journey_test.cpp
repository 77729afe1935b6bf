// A player's journeys through the column-drop game, run by the real executable headless and
// scripted, checked in the store on disk and in the scene tree: a new player's guided shots,
// a saved board that reaches the end line and ends through the continue dialog and the result
// panel, and a run killed while the board descends that comes back at the stored height.
#include <gtest/gtest.h>

#include <algorithm>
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
using testing::Number;
using testing::Path;
using testing::PutInt;
using testing::PutString;
using testing::ReadKey;
using testing::RunTrio;
using testing::TreeLines;

// Each test gets its own data directory, optionally seeds save.db, writes a script of waits, taps
// and tree dumps, runs the executable on it and then reads the store and the dumps. All state
// passes through that directory, so a second run on the same DropRun continues from what the first
// one left. SaveGame has to come before the scripted run, because it starts the game once to
// create the store and then overwrites keys in it. The fixed clock and seed keep the runs
// repeatable.
const char* kClock = "2026-12-23 10:00:00";
// The launch slot under column `col`, in script coordinates.
std::string TapColumn(int col) { return "tap " + std::to_string(320 + 110 * (col - 2)) + " 996\n"; }
// Columns 0 to 3 hold a quiet checkerboard of 2s and 4s in rows 6 to 2; column 4 is empty.
const char* kNearTheLine = "0,0,0,0,0,0,0,0,0,0,2,4,2,4,0,4,2,4,2,0,2,4,2,4,0,4,2,4,2,0,2,4,2,4,0";

// Holds just the directory path. The methods are const because what they change is on disk, not in
// the object.
struct DropRun {
  std::string data;
  std::string db() const { return data + "/save.db"; }
  std::string file(const std::string& name) const { return data + "/" + name; }
  // The script path is always s.txt, so the file must be written before these arguments are used.
  // Play does that itself; the kill test writes its own script, because it must not end in "quit".
  std::vector<std::string> Args() const {
    return {"--headless", "--data-dir", data, "--clock", kClock, "--seed", "3", "--script", file("s.txt")};
  }
  int Play(const std::string& script) const {
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the process starts. "quit" is appended directly, so `script` must end with a
    // newline.
    std::ofstream(file("s.txt")) << script << "quit\n";
    return RunTrio(Args()).exitStatus;
  }
  // The store of a first start, then a game of game 2 in progress past its guide.
  void SaveGame(const std::string& board, const std::string& life, int score) const {
    // This one-frame run creates the store that the writes below need. A failed ASSERT leaves
    // SaveGame but not the test that called it.
    ASSERT_EQ(RunTrio({"--headless", "--data-dir", data, "--frames", "1", "--clock", kClock}).exitStatus, 0);
    ASSERT_TRUE(PutInt(db(), "LocalData_GameId", 2));
    // A board is 35 numbers, seven rows of five, indexed row * 5 + column. Row 6 comes last and is
    // the top row that the others hang from.
    ASSERT_TRUE(PutString(db(), "LocalData_OldGame", board));
    ASSERT_TRUE(PutString(db(), "LocalData_OldLife", life));
    // Game 2 keeps its score in the second of three places: a score of 300 is stored as "0,300,0".
    ASSERT_TRUE(PutString(db(), "LocalData_OldScore", "0," + std::to_string(score) + ",0"));
    ASSERT_TRUE(PutInt(db(), "LocalData_guide_game02", 1));
  }
};

DropRun NewRun(const std::string& tag) { return DropRun{MakeTempDir(tag)}; }

std::string Line(const std::vector<std::string>& tree, const std::string& pathEnd) {
  // Matching the end of the path tells a node from its children: "G002/stage/rail" does not match
  // "G002/stage/rail/m_map". The first match wins, and an empty string means that no node matched.
  const auto found = std::find_if(tree.begin(), tree.end(),
                                  [&](const std::string& l) { return Path(l).ends_with(pathEnd); });
  return found == tree.end() ? std::string() : *found;
}

TEST(DropJourney, ANewPlayerOpensTheColumnDropCardAndTheGuideShootsColumnsTwoTwoAndThree) {
  const DropRun run = NewRun("drop_guide");
  // All three shots tap column 0, at x = 320 + 110 * (0 - 2) = 100, yet the board expected below
  // has them in columns 2, 2 and 3. The guide picks the column, wherever the player taps.
  const std::string script = "wait 2\ndrag 150 560 550 560 0.4\nwait 1.5\ntap 320 830\nwait 2\n" +
                             TapColumn(0) + "wait 2.5\n" + TapColumn(0) + "wait 3\n" + TapColumn(0) +
                             "wait 2.5\ntree " + run.file("after.jsonl") + "\n";
  ASSERT_EQ(run.Play(script), 0);

  EXPECT_EQ(ReadKey(run.db(), "LocalData_GameId").value, "2");
  // Two 2s in column 2 made a 4 at its top; the third 2 hangs beside it in column 3.
  std::string board(32 * 2, '0');
  // Turning every odd character into a comma makes "0," 32 times. The next number is then index 32
  // = 6 * 5 + 2, which is row 6, column 2.
  for (size_t i = 1; i < board.size(); i += 2) board[i] = ',';
  board += "4,2,0";
  const testing::Stored saved = ReadKey(run.db(), "LocalData_OldGame");
  EXPECT_EQ(saved.type, "text");
  EXPECT_EQ(saved.value, board);
  const testing::Stored life = ReadKey(run.db(), "LocalData_OldLife");
  EXPECT_EQ(life.type, "text");
  EXPECT_EQ(life.value, "0,0,2,0,0") << "the guide's numbers are all 2";
  EXPECT_NE(ReadKey(run.db(), "LocalData_guide_game02").value, "1") << "the fourth shot ends the guide";
  EXPECT_EQ(ReadKey(run.db(), "LocalData_OldPosY").value, "0.0") << "no descent during the guide";

  const auto tree = TreeLines(run.file("after.jsonl"));
  EXPECT_TRUE(HasNode(tree, "G002/m_txt_tips")) << "the guide's tip for the fourth shot shows";
}

TEST(DropJourney, ASavedBoardReachesTheEndLineAndEndsThroughTheContinueDialogAndTheResultPanel) {
  const DropRun run = NewRun("drop_end");
  run.SaveGame(kNearTheLine, "0,0,16,0,0", 300);
  // The shot goes up the empty column 4, at x = 540. The 16 has no equal neighbour there, so
  // nothing merges and the score stays 300. The 11 seconds give the board time to come down.
  const std::string script =
      "wait 2\ntree " + run.file("resumed.jsonl") + "\n" + TapColumn(4) + "wait 11\ntree " +
      run.file("finish.jsonl") + "\ntap panel_dialog/cover/finish/m_btn_no\nwait 1.5\ntree " +
      run.file("result.jsonl") + "\ntap panel_dialog/cover/G00203/row/m_btn_main\nwait 1.5\ntree " +
      run.file("home.jsonl") + "\n";
  ASSERT_EQ(run.Play(script), 0);

  const auto resumed = TreeLines(run.file("resumed.jsonl"));
  EXPECT_TRUE(HasNode(resumed, "panel_content/gamelist/content/G002")) << "the saved game opens at start";
  EXPECT_FALSE(HasNode(resumed, "panel_content/gamelist/gamelist"));

  const auto finish = TreeLines(run.file("finish.jsonl"));
  ASSERT_TRUE(HasNode(finish, "panel_dialog/cover/finish")) << "the board came down to the end line";
  // The tile is found by its place under the dialog and the end of its name. The closing quote in
  // the pattern rejects longer names that merely begin with txt_number.
  const auto tile = std::find_if(finish.begin(), finish.end(), [](const std::string& l) {
    return l.find("cover/finish/") != std::string::npos && l.find("txt_number\"") != std::string::npos;
  });
  ASSERT_NE(tile, finish.end());
  EXPECT_EQ(testing::Text(*tile), "16") << "the highest number on the board";

  const auto result = TreeLines(run.file("result.jsonl"));
  EXPECT_FALSE(HasNode(result, "panel_dialog/cover/finish"));
  ASSERT_TRUE(HasNode(result, "panel_dialog/cover/G00203")) << "declining shows the result panel";
  EXPECT_EQ(testing::Text(Line(result, "m_txt_score_value")), "300");

  EXPECT_TRUE(HasNode(TreeLines(run.file("home.jsonl")), "panel_content/gamelist/gamelist"))
      << "home shows the card list";
  EXPECT_EQ(ReadKey(run.db(), "LocalData_GameId").value, "0");
}

TEST(DropJourney, AContinueAtTheEndLineClearsTheThreeLowestRowsAndPlayGoesOn) {
  const DropRun run = NewRun("drop_continue");
  run.SaveGame(kNearTheLine, "0,0,16,0,0", 300);
  // Same board and shot as in the test before, but the dialog is answered with m_btn_ads instead
  // of m_btn_no.
  const std::string script = "wait 2\n" + TapColumn(4) +
                             "wait 11\ntap panel_dialog/cover/finish/m_btn_ads\nwait 2\ntree " +
                             run.file("after.jsonl") + "\n";
  ASSERT_EQ(run.Play(script), 0);
  const auto after = TreeLines(run.file("after.jsonl"));
  EXPECT_FALSE(HasNode(after, "panel_dialog/cover/finish"));
  EXPECT_FALSE(HasNode(after, "panel_dialog/cover/G00203"));
  // Rows 2 to 4 are gone; rows 5 and 6 hang on, the shot 16 among them.
  std::string board(25 * 2, '0');
  // 25 zeros fill rows 0 to 4, so the ten numbers that follow are rows 5 and 6, and the 16 is the
  // last cell: row 6, column 4.
  for (size_t i = 1; i < board.size(); i += 2) board[i] = ',';
  board += "4,2,4,2,0,2,4,2,4,16";
  EXPECT_EQ(ReadKey(run.db(), "LocalData_OldGame").value, board);
  EXPECT_EQ(ReadKey(run.db(), "LocalData_GameId").value, "2");
  const testing::Stored y = ReadKey(run.db(), "LocalData_OldPosY");
  // The type is asserted first because std::stod throws on an empty string.
  ASSERT_EQ(y.type, "real");
  EXPECT_LT(std::stod(y.value), 0) << "the board descends again";
  EXPECT_GT(std::stod(y.value), -30) << "after the push back up to the start";
}

TEST(DropJourney, TheBackKeyOpensThePauseDialogWhoseHomeLeavesTheGame) {
  const DropRun run = NewRun("drop_back");
  run.SaveGame(kNearTheLine, "0,0,16,0,0", 300);
  // The shot sets the board moving, since a resumed board stands still until then. Without it the
  // two heights compared below would be equal even if the pause held nothing.
  const std::string script = "wait 2\n" + TapColumn(4) + "wait 2\nback\nwait 1\ntree " +
                             run.file("pause.jsonl") + "\nwait 3\ntree " + run.file("held.jsonl") +
                             "\ntap panel_dialog/cover/pause/m_btn_home\nwait 1.5\ntree " +
                             run.file("home.jsonl") + "\n";
  ASSERT_EQ(run.Play(script), 0);
  const auto pause = TreeLines(run.file("pause.jsonl"));
  ASSERT_TRUE(HasNode(pause, "panel_dialog/cover/pause"));
  EXPECT_EQ(testing::Text(Line(pause, "m_lb_score_value")), "300");
  const auto held = TreeLines(run.file("held.jsonl"));
  // Three seconds lie between the two dumps, and the heights must match exactly, not nearly.
  EXPECT_EQ(Number(Line(pause, "G002/stage/rail/m_map"), "y"),
            Number(Line(held, "G002/stage/rail/m_map"), "y"))
      << "the board waits while the pause dialog shows";

  const auto home = TreeLines(run.file("home.jsonl"));
  EXPECT_FALSE(HasNode(home, "panel_dialog/cover/pause"));
  EXPECT_TRUE(HasNode(home, "panel_content/gamelist/gamelist"));
  EXPECT_EQ(ReadKey(run.db(), "LocalData_GameId").value, "0");
  EXPECT_EQ(ReadKey(run.db(), "LocalData_OldScore").value, "0,0,0");
}

TEST(DropJourney, ARunKilledWhileTheBoardDescendsComesBackAtTheStoredHeight) {
  const DropRun run = NewRun("drop_kill");
  // One row of numbers leaves the board a long way to descend, so it can be killed well before the
  // end line.
  run.SaveGame("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,2,4,8,4,2", "0,0,16,0,0", 0);
  // There is no "quit" here: the long wait keeps the game running until it is killed.
  std::ofstream(run.file("s.txt")) << "wait 2\n" << TapColumn(0) << "wait 600\n";
  testing::RunTrioUntilAndKill(
      run.Args(),
      [&] {
        const testing::Stored y = ReadKey(run.db(), "LocalData_OldPosY");
        // Testing for "real" first keeps std::stod away from a missing value. Waiting for less
        // than -15 makes sure that the restored height differs clearly from the start.
        return y.type == "real" && std::stod(y.value) < -15;
      },
      120);
  // Read again after the kill, because the game may have stored a newer height after the condition
  // was met.
  const testing::Stored stored = ReadKey(run.db(), "LocalData_OldPosY");
  ASSERT_EQ(stored.type, "real");
  const double y = std::stod(stored.value);
  ASSERT_LT(y, -15);

  ASSERT_EQ(run.Play("wait 2\ntree " + run.file("resumed.jsonl") + "\n"), 0);
  const auto tree = TreeLines(run.file("resumed.jsonl"));
  // The height is measured against the rail, so the check does not depend on where the rail sits
  // on the screen. A stored -15.5 must put the map 15.5 below it.
  const std::string rail = Line(tree, "G002/stage/rail");
  const std::string map = Line(tree, "G002/stage/rail/m_map");
  ASSERT_FALSE(map.empty());
  // Script coordinates run downwards: a board lowered by |y| sits |y| below its rail.
  EXPECT_NEAR(Number(map, "y") - Number(rail, "y"), -y, 0.01);
  EXPECT_EQ(ReadKey(run.db(), "LocalData_OldPosY").value, stored.value) << "no descent before the first shot";
}

}  // namespace
}  // namespace trio
