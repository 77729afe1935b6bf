// The executable end to end: first run, the stored marker, and the start-up failures that must
// stop the game with exit status 2, one line on standard error and nothing half-started.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/process.h"
#include "app/stored_db.h"

namespace trio {
namespace {

namespace fs = std::filesystem;
using testing::CopyAssets;
using testing::IntegrityCheck;
using testing::MakeTempDir;
using testing::ReadKey;
using testing::RunTrio;
using testing::RunTrioAndKill;
using testing::Stored;
using testing::WriteInt;

// These tests start the real program with chosen options, assets and data directories, then judge
// it from outside by exit status, standard error, save.db, dev.log and dumped files. Tests that
// damage an asset work on a private copy, and each test makes its own data directory, so they can
// run in any order. Where a test starts the program more than once on one directory, the order
// matters: the later run must find what the earlier one stored. Runs whose dates are checked get a
// fixed clock.
const char* kClock = "2026-12-23 10:00:00";

// Reads the file unchanged, without newline translation. A file that cannot be opened gives an
// empty string, so a missing dump shows up as a failed search in the caller.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Executable, FirstRunStoresTheMarkerAsAnIntegerAndALaterRunLeavesIt) {
  const std::string data = MakeTempDir("first");
  auto r = RunTrio({"--headless", "--data-dir", data, "--frames", "120", "--clock", kClock});
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  // The type is checked as well as the value, because a marker stored as the text "0" would read
  // the same.
  const Stored marker = ReadKey(data + "/save.db", "data");
  EXPECT_EQ(marker.value, "0");
  EXPECT_EQ(marker.type, "integer");
  EXPECT_TRUE(fs::exists(data + "/dev.log"));

  // The marker is written only when it is missing.
  ASSERT_TRUE(WriteInt(data + "/save.db", "data", 7));
  r = RunTrio({"--headless", "--data-dir", data, "--frames", "120", "--clock", kClock});
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(ReadKey(data + "/save.db", "data").value, "7");
}

// The cases break the configuration in three ways: a missing file, JSON with no value after
// "Value":, and well-formed JSON with a string where a number belongs. The last must be reported
// by its field, Number.
TEST(Executable, BrokenConfigurationStopsStartUpNamingTheResource) {
  const struct {
    const char* file;
    const char* content;   // nullptr = remove the file
    const char* expected;  // must appear in the one stderr line
  } cases[] = {
      {"Config/Player.json", nullptr, "Config/Player"},
      {"Config/Task.json", "[\n  {\"ID\": 100101,\n  \"Value\": }\n]", "Config/Task"},
      {"Config/Life.json", "[{\"ID\": 1, \"Number\": \"two\", \"Percent\": 5}]", "Number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Each case damages a fresh copy, so the faults do not add up and the real assets stay
    // untouched.
    const std::string assets = CopyAssets("cfg");
    const std::string data = MakeTempDir("cfgdata");
    const std::string path = assets + "/" + c.file;
    if (c.content)
      std::ofstream(path, std::ios::trunc) << c.content;
    else
      fs::remove(path);
    const auto r = RunTrio({"--headless", "--data-dir", data, "--assets", assets, "--frames", "30"});
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_NE(r.stderrText.find(c.expected), std::string::npos) << r.stderrText;
    // One newline in the whole output means one finished line: no second message and no missing
    // line end.
    EXPECT_EQ(std::count(r.stderrText.begin(), r.stderrText.end(), '\n'), 1) << r.stderrText;
    // Nothing ran: the first-run marker is written on the first frame only.
    EXPECT_EQ(ReadKey(data + "/save.db", "data").type, "");
  }
}

TEST(Executable, ASyntaxErrorIsReportedWithLineAndColumn) {
  const std::string assets = CopyAssets("syntax");
  std::ofstream(assets + "/Config/Activity.json", std::ios::trunc) << "[\n  {\"ID\": 1,\n   \"Item\" 5}\n]";
  const auto r =
      RunTrio({"--headless", "--data-dir", MakeTempDir("syntaxdata"), "--assets", assets, "--frames", "5"});
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_NE(r.stderrText.find("Config/Activity"), std::string::npos) << r.stderrText;
  EXPECT_NE(r.stderrText.find("line 3"), std::string::npos) << r.stderrText;
  EXPECT_NE(r.stderrText.find("column"), std::string::npos) << r.stderrText;
}

TEST(Executable, AStoreThatIsNotADatabaseStopsStartUpAndIsLeftAlone) {
  const std::string data = MakeTempDir("baddb");
  const std::string db = data + "/save.db";
  std::ofstream(db, std::ios::binary) << "this is not a database, just some bytes\n";
  // Taken before the run, so that the comparison below proves that not one byte of the player's
  // file was changed.
  const std::string before = FileBytes(db);
  const auto r = RunTrio({"--headless", "--data-dir", data, "--frames", "5"});
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_NE(r.stderrText.find("save.db"), std::string::npos) << r.stderrText;
  EXPECT_EQ(FileBytes(db), before);
  // SQLite keeps its write-ahead log in a file with this suffix. None may be left beside a file
  // that was refused.
  EXPECT_FALSE(fs::exists(db + "-wal"));
}

TEST(Executable, BadOptionsAndScriptsAreRefusedWithAReason) {
  // "soon" is not a number, so the option is refused and the message must name it.
  auto r = RunTrio({"--frames", "soon"});
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_NE(r.stderrText.find("--frames"), std::string::npos);

  const std::string dir = MakeTempDir("script");
  // The first line is a valid command, so the "2" expected in the message shows that lines are
  // counted from 1 and that the faulty one is named.
  std::ofstream(dir + "/s.txt") << "wait 0.1\nfly 1 2\n";
  r = RunTrio({"--headless", "--data-dir", dir, "--script", dir + "/s.txt"});
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_NE(r.stderrText.find("s.txt:2: unknown command \"fly\""), std::string::npos) << r.stderrText;
}

TEST(Executable, EmptyPathsAndUnusableDataDirectoriesAreRefusedOnOneLine) {
  // The first case is an empty path, which must be reported by its option. The second is a
  // directory of the Linux process file system, where even root cannot create files, so the result
  // does not depend on who runs the tests.
  const struct {
    std::vector<std::string> args;
    const char* expected;
  } cases[] = {
      {{"--headless", "--frames", "1", "--data-dir", ""}, "--data-dir"},
      // Neither the developer log nor the store can be made there.
      {{"--headless", "--frames", "1", "--data-dir", "/proc/self"}, "/proc/self/save.db"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    const auto r = RunTrio(c.args);
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_NE(r.stderrText.find(c.expected), std::string::npos) << r.stderrText;
    // Even where both the log and the store fail, a single line may come out.
    EXPECT_EQ(std::count(r.stderrText.begin(), r.stderrText.end(), '\n'), 1) << r.stderrText;
  }
}

TEST(Executable, AnEmptyStoreFileIsSetUpAsNewAndLogged) {
  const std::string data = MakeTempDir("emptydb");
  // Opening with trunc and closing at once leaves a file of zero bytes. Unlike the file of stray
  // text in the test above, it holds nothing that could be lost, so the game may set it up.
  std::ofstream(data + "/save.db", std::ios::trunc).close();
  const auto r = RunTrio({"--headless", "--data-dir", data, "--frames", "2", "--clock", kClock});
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(ReadKey(data + "/save.db", "data").value, "0");
  const std::string log = FileBytes(data + "/dev.log");
  EXPECT_NE(log.find("save.db is empty (0 bytes), set up as a new store"), std::string::npos) << log;
}

TEST(Executable, ABrokenScreenTemplateStopsStartUpNamingTheFile) {
  // The faults go from syntax to meaning: JSON that is cut off, an unknown component type, a name
  // that is a number, and an unknown property of a known component. Each must stop start-up, even
  // for templates that the first screens might not use.
  const struct {
    const char* file;
    const char* content;
    const char* expected;
  } cases[] = {
      {"Prefabs/G001.json", "{\"name\": \"G001\", \"children\": [", "Prefabs/G001: malformed JSON"},
      {"Prefabs/toast.json", "{\"components\": [{\"type\": \"Buton\"}]}", "unknown component type \"Buton\""},
      {"Prefabs/effect/eff_gem.json", "{\"name\": 5}", "Prefabs/effect/eff_gem"},
      // Included by the main scene and checked inside it.
      {"Prefabs/gamelist.json", "{\"components\": [{\"type\": \"Image\", \"colour\": 1}]}",
       "Prefabs/gamelist: node"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string assets = CopyAssets("tpl");
    const std::string data = MakeTempDir("tpldata");
    std::ofstream(assets + "/" + c.file, std::ios::trunc) << c.content;
    const auto r = RunTrio({"--headless", "--data-dir", data, "--assets", assets, "--frames", "30"});
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_NE(r.stderrText.find(c.expected), std::string::npos) << r.stderrText;
    EXPECT_EQ(std::count(r.stderrText.begin(), r.stderrText.end(), '\n'), 1) << r.stderrText;
    // A healthy first start stores this date, so an empty type shows that the run stopped before
    // the profile was set up.
    EXPECT_EQ(ReadKey(data + "/save.db", "LocalData_InitTime").type, "") << "start-up went on";
  }
}

// TRIO_TEST_STORE_PAGES keeps save.db at the size it has once opened: a full disk on demand.
// In a store of the smallest pages nothing a first start writes fits. The player is told on
// screen, the run ends with status 3 and one line on standard error, the file keeps the state
// before the run (an empty table), and a run with room saves again.
TEST(Executable, ProgressThatCannotBeSavedIsToldAndEndsWithStatus3) {
  const std::string data = MakeTempDir("full");
  const std::string db = data + "/save.db";
  // The store is made before the limit is switched on, so the file opens normally and it is the
  // game's own writes that fail.
  ASSERT_TRUE(testing::CreateEmptyStore(db, 512));
  std::ofstream(data + "/s.txt") << "wait 2\ntree " << data << "/main.jsonl\nquit\n";
  ::setenv("TRIO_TEST_STORE_PAGES", "2", 1);
  // The child process inherits the variable. It is set just for this run and removed right after,
  // so that neither the last run of this test nor later tests are limited.
  auto r = RunTrio({"--headless", "--data-dir", data, "--clock", kClock, "--script", data + "/s.txt"});
  ::unsetenv("TRIO_TEST_STORE_PAGES");
  // Status 3 sets a failed save apart from the status 2 of a refused start.
  EXPECT_EQ(r.exitStatus, 3) << r.stderrText;
  EXPECT_NE(r.stderrText.find(db), std::string::npos) << r.stderrText;
  EXPECT_NE(r.stderrText.find("not saved"), std::string::npos) << r.stderrText;
  EXPECT_EQ(std::count(r.stderrText.begin(), r.stderrText.end(), '\n'), 1) << r.stderrText;
  EXPECT_EQ(IntegrityCheck(db), "ok");
  // These three keys are written by a normal first start. All must be missing, since a part of
  // them would leave a half-made profile.
  EXPECT_EQ(ReadKey(db, "LocalData_InitTime").type, "");
  EXPECT_EQ(ReadKey(db, "data").type, "");
  EXPECT_EQ(ReadKey(db, "LocalData_Timer").type, "");
  const std::string tree = FileBytes(data + "/main.jsonl");
  EXPECT_NE(tree.find("\"text\":\"Your progress can't be saved right now.\""), std::string::npos)
      << tree.substr(0, 400);

  // Same directory, now without the limit. The failed run must have left the store usable, and
  // this run must still count as the first start and write the date and the marker.
  r = RunTrio({"--headless", "--data-dir", data, "--frames", "2", "--clock", kClock});
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(ReadKey(db, "LocalData_InitTime").value, "2026-12-23");
  EXPECT_EQ(ReadKey(db, "data").value, "0");
}

TEST(Executable, KillingTheGameAtAnyMomentLeavesASoundDatabase) {
  const std::string data = MakeTempDir("kill");
  // The runs share one directory, so each one also has to open whatever the kill before it left
  // behind.
  for (double at : {0.05, 0.15, 0.3, 0.6}) {
    SCOPED_TRACE(at);
    RunTrioAndKill({"--headless", "--data-dir", data, "--clock", kClock}, at);
    // An early kill may come before the store exists, and then there is nothing to check.
    if (fs::exists(data + "/save.db")) {
      EXPECT_EQ(IntegrityCheck(data + "/save.db"), "ok");
    }
  }
  // After a run that got past its first frame, the marker is there.
  const auto r = RunTrio({"--headless", "--data-dir", data, "--frames", "2"});
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(IntegrityCheck(data + "/save.db"), "ok");
  EXPECT_EQ(ReadKey(data + "/save.db", "data").value, "0");
}

TEST(Executable, ScriptsTakeScreenshotsAndDumpTheTree) {
  const std::string dir = MakeTempDir("shots");
  // The first picture is taken at 0.5 s, during the splash. The second comes at 0.5 + 1.5 = 2 s,
  // when the main scene shows.
  std::ofstream(dir + "/s.txt") << "wait 0.5\nshot " << dir << "/splash.png\nwait 1.5\nshot " << dir
                                << "/main.png\ntree " << dir << "/main.jsonl\nquit\n";
  const auto r = RunTrio({"--headless", "--data-dir", dir, "--script", dir + "/s.txt"});
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  const std::string png = FileBytes(dir + "/main.png");
  // The size is asserted first because substr(1, 3) throws on an empty string. A PNG file starts
  // with one non-text byte followed by the letters "PNG".
  ASSERT_GT(png.size(), 1000u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  const std::string tree = FileBytes(dir + "/main.jsonl");
  EXPECT_NE(tree.find("\"path\":\"MainScene\""), std::string::npos) << tree.substr(0, 400);
  EXPECT_NE(tree.find("\"MainScene\""), std::string::npos);
}

}  // namespace
}  // namespace trio

namespace trio {
namespace {

TEST(Executable, AWindowedRunDrawsAndShootsTheSameScreens) {
  // SDL's dummy video driver gives a real window object with nothing on a display.
  const std::string dir = testing::MakeTempDir("window");
  std::ofstream(dir + "/s.txt") << "wait 0.6\nshot " << dir << "/splash.png\nwait 1.4\nshot " << dir
                                << "/main.png\nquit\n";
  // Leaving out --headless is the point of this test: it takes the path that opens a window and
  // reads the picture back from it.
  const auto r = testing::RunTrio({"--data-dir", dir, "--script", dir + "/s.txt"});
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  for (const char* shot : {"/splash.png", "/main.png"}) {
    const std::string png = FileBytes(dir + shot);
    ASSERT_GT(png.size(), 3000u) << shot;  // a black frame compresses to a few hundred bytes
    EXPECT_EQ(png.substr(1, 3), "PNG");
  }
}

}  // namespace
}  // namespace trio

namespace trio {
namespace {

TEST(Executable, TheFirstStartStoresTheProfileRecordsAndDayButNoSignIn) {
  const std::string data = testing::MakeTempDir("install");
  const std::string db = data + "/save.db";
  const auto r = testing::RunTrio({"--headless", "--data-dir", data, "--frames", "60", "--clock", kClock});
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(ReadKey(db, "LocalData_InitTime").value, "2026-12-23");
  EXPECT_EQ(ReadKey(db, "LocalData_Timer").value, "2026-12-23");
  // The stamp of the last interstitial is the start's UTC time, whatever the zone.
  const long stamp = std::stol(ReadKey(db, "LocalData_PreInsertTime").value);
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0, so 2026 becomes 126 and December 11. With
  // tm_isdst at -1, mktime itself works out whether summer time applies.
  tm.tm_year = 2026 - 1900;
  tm.tm_mon = 11;
  tm.tm_mday = 23;
  tm.tm_hour = 10;
  tm.tm_isdst = -1;
  // mktime reads the clock text as local time and returns UTC seconds, so the check holds in any
  // zone. The tolerance of 2 covers the second that the 60 frames take.
  EXPECT_NEAR(stamp, static_cast<long>(std::mktime(&tm)), 2);
  for (int type = 1; type <= 6; ++type) {
    const Stored record = ReadKey(db, "LocalData_Achive_" + std::to_string(type));
    EXPECT_EQ(record.type, "text");
    // Three commas mean four fields. The values are left open; the shape is what is checked.
    EXPECT_EQ(std::count(record.value.begin(), record.value.end(), ','), 3) << record.value;
  }
  // A new task record has its own ID as third field and 0 progress as second, for example
  // "-1,0,100101,-1".
  for (int id = 100101; id <= 100105; ++id)
    EXPECT_EQ(ReadKey(db, "LocalData_Task_" + std::to_string(id)).value,
              "-1,0," + std::to_string(id) + ",-1");
  // The day of installation signs nothing in.
  for (const char* key : {"LocalData_SerialLogin", "LocalData_SignData", "LocalData_LastLogin"})
    EXPECT_EQ(ReadKey(db, key).type, "") << key;
}

TEST(Executable, TheNextDayOpensTheSignInAndATapClaimsTheWaitingDay) {
  const std::string data = testing::MakeTempDir("nextday");
  const std::string db = data + "/save.db";
  // This run makes the 23rd the day of installation, so that the scripted run on the 24th is a
  // next day and not a first start.
  ASSERT_EQ(
      testing::RunTrio({"--headless", "--data-dir", data, "--frames", "60", "--clock", kClock}).exitStatus,
      0);

  std::ofstream(data + "/s.txt") << "wait 2.5\ntree " << data << "/before.jsonl\n"
                                 << "tap MainScene/panel_dialog/cover/activity/panel/days/item1/button\n"
                                 << "wait 0.5\nquit\n";
  const auto r = testing::RunTrio(
      {"--headless", "--data-dir", data, "--script", data + "/s.txt", "--clock", "2026-12-24 10:00:00"});
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_NE(FileBytes(data + "/before.jsonl").find("\"Activity\""), std::string::npos);
  EXPECT_EQ(ReadKey(db, "LocalData_SerialLogin").value, "1");
  EXPECT_EQ(ReadKey(db, "LocalData_LastLogin").value, "2026-12-24");
  // One entry for each of seven days. The claimed first day turns to 2 and the others stay 0.
  EXPECT_EQ(ReadKey(db, "LocalData_SignData").value, "2,0,0,0,0,0,0");
  EXPECT_GT(std::stoi(ReadKey(db, "LocalData_Diamond").value), 0);
}

TEST(Executable, ANextDayStartEndedInsideTheSplashStillResetsTheTasksAtTheNextStart) {
  const std::string data = testing::MakeTempDir("splashday");
  const std::string db = data + "/save.db";
  ASSERT_EQ(testing::RunTrio({"--headless", "--data-dir", data, "--frames", "60", "--clock", kClock}).exitStatus, 0);
  // Progress of 3 is planted because a fresh record already has 0, and then a missing reset would
  // go unnoticed.
  ASSERT_TRUE(testing::PutString(db, "LocalData_Task_100101", "-1,3,100101,-1"));  // yesterday's progress

  // Half a second: the process ends before the splash hands over to the main scene.
  const char* nextDay = "2026-12-24 10:00:00";
  // At 60 frames a second, 30 frames are 0.5 s. If this short run stored the new date without
  // resetting the tasks, the next start would take the day as done and the old progress would
  // stay.
  ASSERT_EQ(testing::RunTrio({"--headless", "--data-dir", data, "--frames", "30", "--clock", nextDay}).exitStatus, 0);
  // 90 frames are 1.5 s, enough to get past the splash. The progress must now be 0 and the stored
  // date the 24th.
  ASSERT_EQ(testing::RunTrio({"--headless", "--data-dir", data, "--frames", "90", "--clock", nextDay}).exitStatus, 0);
  EXPECT_EQ(ReadKey(db, "LocalData_Task_100101").value, "-1,0,100101,-1");
  EXPECT_EQ(ReadKey(db, "LocalData_Timer").value, "2026-12-24");
}

}  // namespace
}  // namespace trio
