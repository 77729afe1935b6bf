// The first colour-link checkpoint solved through the real executable: the board opens on the
// saved checkpoint from the game list, and straight drags computed from the checkpoint's map
// text (each from the path's current end to its next turn) join every colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/merge_screen.h"
#include "app/process.h"
#include "app/stored_db.h"
#include "games/link/link_maps.h"

namespace trio {
namespace {

using testing::MakeTempDir;
using testing::Number;
using testing::Path;
using testing::PutInt;
using testing::PutString;
using testing::ReadKey;
using testing::RunTrio;
using testing::TreeLines;

const char* kClock = "2026-12-23 10:00:00";
// Two swipes bring the colour-link card to the middle; its play button sits below the demo.
const char* kOpenBoard =
    "wait 3\ndrag 500 600 150 600 0.3\nwait 1\ndrag 500 600 150 600 0.3\nwait 1\ntap 320 778\nwait 1\n";

struct Cell {
  double x, y;
};

struct Checkpoint {
  int row = 0, col = 0, target = 0;
  std::vector<LinkMapCell> cells;
};

Checkpoint Read(int id) {
  std::ifstream in(std::string(TRIO_SOURCE_ASSETS) + "/Config/G00301.json");
  for (const nlohmann::json& r : nlohmann::json::parse(in))
    if (r.at("ID").get<int>() == id)
      return {r.at("Row").get<int>(), r.at("Col").get<int>(), r.at("Target").get<int>(),
              *ParseLinkMaps(r.at("Maps").get<std::string>())};
  return {};
}

// A colour's cells from the end point next to its first path cell to the other end point.
std::vector<int> SolutionOf(const Checkpoint& cp, int color) {
  std::vector<int> ends, body;
  for (int k = 0; k < static_cast<int>(cp.cells.size()); ++k)
    if (cp.cells[static_cast<size_t>(k)].color == color)
      (cp.cells[static_cast<size_t>(k)].order ? body : ends).push_back(k);
  std::sort(body.begin(), body.end(), [&](int a, int b) {
    return cp.cells[static_cast<size_t>(a)].order < cp.cells[static_cast<size_t>(b)].order;
  });
  auto near = [&](int a, int b) {
    return std::abs(a / cp.col - b / cp.col) + std::abs(a % cp.col - b % cp.col) == 1;
  };
  if (!body.empty() && !near(ends[0], body.front())) std::swap(ends[0], ends[1]);
  std::vector<int> path{ends[0]};
  path.insert(path.end(), body.begin(), body.end());
  path.push_back(ends[1]);
  return path;
}

// One straight drag per run of the path: a turn ends a drag, and the next starts on that cell.
std::string DragsFor(const std::vector<int>& path, const std::vector<Cell>& at) {
  std::ostringstream s;
  size_t from = 0;
  for (size_t i = 1; i < path.size(); ++i) {
    const bool last = i + 1 == path.size();
    const bool turns = !last && (path[i] - path[i - 1]) != (path[i + 1] - path[i]);
    if (!last && !turns) continue;
    const Cell a = at[static_cast<size_t>(path[from])], b = at[static_cast<size_t>(path[i])];
    s << "drag " << a.x << " " << a.y << " " << b.x << " " << b.y << " "
      << 0.1 * static_cast<double>(i - from) << "\n";
    from = i;
  }
  return s.str();
}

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
  std::vector<Cell> cells;
  for (const std::string& line : TreeLines(data + "/board.jsonl")) {
    const std::string path = Path(line);
    const std::string tail = "/gameBox/game_block/G00302";
    if (path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0)
      cells.push_back({Number(line, "x"), Number(line, "y")});
  }
  const Checkpoint cp = Read(30001);
  ASSERT_EQ(cells.size(), static_cast<size_t>(cp.row * cp.col));

  std::string drags;
  for (int color = 1; color <= cp.target; ++color)
    drags += DragsFor(SolutionOf(cp, color), cells) + "wait 0.2\n";
  ASSERT_EQ(run(drags + "wait 3\ntree " + data + "/solved.jsonl\n"), 0);

  EXPECT_EQ(ReadKey(db, "LocalData_Record_Score").value, "0,0,30001");
  EXPECT_EQ(ReadKey(db, "LocalData_G003_Record_Score_301").value, "30001");
  std::ifstream log(data + "/dev.log");
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Congratulations on your victory"), std::string::npos);
}

}  // namespace
}  // namespace trio
