// The first colour-link checkpoint solved through the real executable: the board opens on the
// saved checkpoint from the game list, and straight drags computed from the checkpoint's map
// text (each from the path's current end to its next turn) join every colour.
#include <gtest/gtest.h>

#include <fstream>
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
using testing::MakeTempDir;
using testing::PutInt;
using testing::PutString;
using testing::ReadCheckpoint;
using testing::ReadKey;
using testing::RunTrio;
using testing::SolveScript;
using testing::TreeLines;

const char* kClock = "2026-12-23 10:00:00";
// Two swipes bring the colour-link card to the middle; its play button sits below the demo.
const char* kOpenBoard =
    "wait 3\ndrag 500 600 150 600 0.3\nwait 1\ndrag 500 600 150 600 0.3\nwait 1\ntap 320 778\nwait 1\n";

TEST(LinkJourney, TheFirstCheckpointIsSolvedByDragsThroughTheExecutable) {
  const std::string data = MakeTempDir("link_journey"), db = data + "/save.db";
  ASSERT_EQ(RunTrio({"--headless", "--data-dir", data, "--frames", "1", "--clock", kClock}).exitStatus, 0);
  ASSERT_TRUE(PutInt(db, "LocalData_GameId", 3));
  ASSERT_TRUE(PutString(db, "LocalData_OldScore", "0,0,30001"));
  auto run = [&](const std::string& script) {
    std::ofstream(data + "/s.txt") << kOpenBoard << script << "quit\n";
    return RunTrio({"--headless", "--data-dir", data, "--clock", kClock, "--script", data + "/s.txt"})
        .exitStatus;
  };

  // Where the fixed cell pieces are, in index order.
  ASSERT_EQ(run("tree " + data + "/board.jsonl\n"), 0);
  const std::vector<Cell> cells = BoardCells(TreeLines(data + "/board.jsonl"));
  const Checkpoint cp = ReadCheckpoint(30001);
  ASSERT_EQ(cells.size(), static_cast<size_t>(cp.row * cp.col));

  ASSERT_EQ(run(SolveScript(cp, cells) + "wait 3\ntree " + data + "/solved.jsonl\n"), 0);

  EXPECT_EQ(ReadKey(db, "LocalData_Record_Score").value, "0,0,30001");
  EXPECT_EQ(ReadKey(db, "LocalData_G003_Record_Score_301").value, "30001");
  std::ifstream log(data + "/dev.log");
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Congratulations on your victory"), std::string::npos);
}

}  // namespace
}  // namespace trio
