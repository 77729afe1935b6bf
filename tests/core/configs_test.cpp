/*
 * Writes JSON tables into a temporary assets folder, loads them through Configs and checks the
 * static tables that result: field values, key texts, record order, defaults, error texts and what
 * a failed or repeated load leaves behind. The fixture first writes an empty array for each
 * resource, so a test writes just the tables it is about and the rest load without error. Load
 * hands LoadConfig an explicit Resources, while the last two tests call the overload without
 * arguments, which looks for the current world's resources.
 */
#include "core/configs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/temp_dir.h"
#include "platform/world.h"

namespace trio {
namespace {

// File names without folder and extension. A missing file is a load error, as the Player case
// further down shows, so a table that LoadConfig reads has to be named here.
const char* const kResources[] = {"Player",   "Life",  "Life2",    "Achive", "Task",
                                  "Activity", "Sound", "Language", "G003",   "G00301"};

// An assets folder whose ten tables are empty arrays until a test writes one.
class ConfigsTest : public ::testing::Test {
 protected:
  // Must stay repeatable: the loop over the error cases calls it again by hand.
  void SetUp() override {
    for (const char* name : kResources) Put(name, "[]");
  }
  // The tables are static and outlive the fixture, so without this the records of one test would
  // still be there when the next begins.
  void TearDown() override { Configs::Clear(); }

  // Replaces the file when it exists already, which the tests rely on because SetUp has written []
  // under the same name. The tables change only at the next load.
  void Put(const std::string& name, const std::string& json) { dir_.Write("Config/" + name + ".json", json); }
  // Builds a new Resources per call, so files rewritten between two loads are read again. It is
  // gone once the call returns, while the tests go on reading the tables.
  ConfigLoadResult Load() { return Configs::LoadConfig(engine::Resources(dir_.path())); }

  testing_support::TempDir dir_;
};

// The values within a record mostly differ, so a member read into its neighbour's field fails the
// comparison.
TEST_F(ConfigsTest, EveryFieldIsFilledFromItsMember) {
  Put("Player", R"([{"ID": 1, "Exp": 100, "Item": 5}])");
  Put("Life", R"([{"ID": 1, "Number": 2, "Percent": 30}])");
  Put("Life2", R"([{"ID": 4, "Number": 8, "Percent": 10}])");
  Put("Achive", R"([{"ID": 101, "Type": 1, "Next": 102, "Value": 5, "Item": 10, "Title": "TXT_NO_1",
                     "Desc": "TXT_NO_2"}])");
  Put("Task", R"([{"ID": 1001, "Value": 3, "Item": 20, "Desc": "TXT_NO_3"}])");
  Put("Activity", R"([{"ID": 1, "Item": 15, "Desc": "TXT_NO_4"}])");
  Put("Sound", R"([{"ID": "sound_eff_button", "Path": "sounds/button"}])");
  Put("Language", R"([{"ID": "TXT_NO_50037", "L_ZH_CN": "开始", "L_ZH_TW": "開始", "L_EN": "Start",
                       "L_ID": "Mulai", "L_HI": "शुरू", "L_PT": "Iniciar", "L_JP": "スタート", "L_RU": "Начать"}])");
  Put("G003", R"([{"ID": 1, "Lv": 2, "Star": 3, "Count": 4, "Lang": "TXT_NO_5"}])");
  // Maps is a JSON text that happens to contain an array. The loader keeps it as text, brackets
  // included, and leaves parsing to whoever uses it.
  Put("G00301", R"([{"ID": 1001, "Next": 1002, "Level": 1, "G003": 1, "Row": 5, "Col": 6, "Target": 4,
                     "Maps": "[[1,0],[0,1]]", "Award": 3}])");
  const ConfigLoadResult result = Load();
  // Stops the test on a failed load. At gives a default record for an absent key, so the checks
  // below would otherwise report misleading zeros instead of the loader's message.
  ASSERT_TRUE(result.ok) << result.error;

  const TPlayer& p = Configs::TPlayers.At("1");
  EXPECT_EQ(std::tie(p.ID, p.Exp, p.Item), std::make_tuple(1, 100, 5));
  const TLife& l = Configs::TLifes.At("1");
  EXPECT_EQ(std::tie(l.ID, l.Number, l.Percent), std::make_tuple(1, 2, 30));
  // Life2 has the same member names as Life but its own table: 8 here against 2 above shows that
  // the two are not mixed up.
  EXPECT_EQ(Configs::TLifes2.At("4").Number, 8);
  const TAchive& a = Configs::TAchives.At("101");
  EXPECT_EQ(std::tie(a.ID, a.Type, a.Next, a.Value, a.Item, a.Title, a.Desc),
            std::make_tuple(101, 1, 102, 5, 10, std::string("TXT_NO_1"), std::string("TXT_NO_2")));
  const TTask& t = Configs::TTasks.At("1001");
  EXPECT_EQ(std::tie(t.ID, t.Value, t.Item, t.Desc), std::make_tuple(1001, 3, 20, std::string("TXT_NO_3")));
  const TActivity& act = Configs::TActivitys.At("1");
  EXPECT_EQ(std::tie(act.ID, act.Item, act.Desc), std::make_tuple(1, 15, std::string("TXT_NO_4")));
  EXPECT_EQ(Configs::TSounds.At("sound_eff_button").Path, "sounds/button");
  const TLanguage& lang = Configs::TLanguages.At("TXT_NO_50037");
  EXPECT_EQ(
      std::vector<std::string>(
          {lang.L_ZH_CN, lang.L_ZH_TW, lang.L_EN, lang.L_ID, lang.L_HI, lang.L_PT, lang.L_JP, lang.L_RU}),
      std::vector<std::string>({"开始", "開始", "Start", "Mulai", "शुरू", "Iniciar", "スタート", "Начать"}));
  // TG003 alone is the record type, Configs::TG003 the static table of such records.
  const TG003& g = Configs::TG003.At("1");
  EXPECT_EQ(std::tie(g.ID, g.Lv, g.Star, g.Count, g.Lang),
            std::make_tuple(1, 2, 3, 4, std::string("TXT_NO_5")));
  const TG00301& c = Configs::TG00301.At("1001");
  EXPECT_EQ(std::tie(c.ID, c.Next, c.Level, c.G003, c.Row, c.Col, c.Target, c.Maps, c.Award),
            std::make_tuple(1001, 1002, 1, 1, 5, 6, 4, std::string("[[1,0],[0,1]]"), 3));
}

// IDs 1, 2, 1 leave two entries. The third record overwrites the value under "1", but that key
// keeps its first position, so the walk gives 8 and then 4.
TEST_F(ConfigsTest, ALaterRecordWithTheSameIdReplacesTheFirstInItsPlace) {
  Put("Life", R"([{"ID": 1, "Number": 2, "Percent": 10}, {"ID": 2, "Number": 4, "Percent": 20},
                  {"ID": 1, "Number": 8, "Percent": 30}])");
  ASSERT_TRUE(Load().ok);
  ASSERT_EQ(Configs::TLifes.size(), 2u);
  EXPECT_EQ(Configs::TLifes.keys(), (std::vector<std::string>{"1", "2"}));
  std::vector<int> numbers;
  for (const TLife& life : Configs::TLifes) numbers.push_back(life.Number);
  EXPECT_EQ(numbers, (std::vector<int>{8, 4}));
}

TEST_F(ConfigsTest, AbsentMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  // Lower-case type and desc count as unknown, just like Colour, so the 5 must not reach Type.
  Put("Achive", R"([{"ID": 3, "Title": "TXT_NO_9", "Colour": "red", "type": 5, "desc": "x"}])");
  ASSERT_TRUE(Load().ok);
  const TAchive& a = Configs::TAchives.At("3");
  EXPECT_EQ(a.Type, 0);  // member names match exactly, case included
  EXPECT_EQ(a.Value, 0);
  EXPECT_EQ(a.Title, "TXT_NO_9");
  EXPECT_EQ(a.Desc, "");
}

TEST_F(ConfigsTest, IntegerIdsAreFoundByTheirDecimalText) {
  Put("Player", R"([{"ID": 7, "Exp": 70}, {"ID": -2, "Exp": 1}, {"Exp": 3}])");
  ASSERT_TRUE(Load().ok);
  EXPECT_TRUE(Configs::TPlayers.ContainsKey("7"));
  // The key is the text of the parsed integer, and lookups compare text, so "07" misses 7.
  // ContainsKey and Find tell an absent record from one full of zeros; At does not.
  EXPECT_FALSE(Configs::TPlayers.ContainsKey("07"));
  EXPECT_EQ(Configs::TPlayers.Find("07"), nullptr);
  EXPECT_EQ(Configs::TPlayers.At("7").Exp, 70);
  EXPECT_EQ(Configs::TPlayers.At("-2").Exp, 1);
  EXPECT_EQ(Configs::TPlayers.At("0").Exp, 3);  // a record without ID sits under "0"
  EXPECT_EQ(Configs::TPlayers.At("8").Exp, 0);  // absent: a default record, not a crash
  EXPECT_TRUE(Configs::TLifes.empty());         // an empty array gives an empty table
}

TEST_F(ConfigsTest, ErrorsNameTheResourceAndTheReason) {
  // Records are counted from 1. The two out-of-range IDs lie one step beyond the limits 2147483647
  // and -2147483648. Columns count from 1 too and point at the character that breaks the syntax:
  // in the second line of the first G003 case the brace after the comma is the 12th character, and
  // the unclosed array of 10 characters fails at column 11, its end.
  const struct {
    const char* resource;
    const char* json;   // nullptr: the file is missing
    const char* error;  // the expected message, or its start when it ends with "..."
  } cases[] = {
      {"Player", nullptr, "Config/Player: cannot read ..."},
      {"Life", R"([{"ID": 1}, {"ID": 2}, {"ID": 3, "Percent": "x"}])",
       "Config/Life: record 3: member Percent must be an integer"},
      {"Life", R"([{"ID": 1, "Percent": 1.5}])", "Config/Life: record 1: member Percent must be an integer"},
      {"Life", R"([{"ID": 1, "Percent": null}])", "Config/Life: record 1: member Percent must be an integer"},
      {"Life2", R"([{"ID": 2147483648}])",
       "Config/Life2: record 1: member ID is outside the 32-bit integer range"},
      {"Life2", R"([{"ID": -2147483649}])",
       "Config/Life2: record 1: member ID is outside the 32-bit integer range"},
      {"Achive", R"([{"ID": 1, "Desc": 5}])", "Config/Achive: record 1: member Desc must be a text"},
      {"Sound", R"([{"ID": 5}])", "Config/Sound: record 1: member ID must be a text"},
      {"Task", R"({"ID": 1})", "Config/Task: the top level is not an array"},
      {"Activity", R"([{"ID": 1}, 2])", "Config/Activity: record 2: not an object"},
      {"G003", "[\n  {\"ID\": 1,}\n]", "Config/G003: not valid JSON at line 2, column 12: ..."},
      {"G003", "", "Config/G003: not valid JSON at line 1, column 1: ..."},
      {"G003", "[{\"ID\": 1}", "Config/G003: not valid JSON at line 1, column 11: ..."},
      {"G00301", R"([], "Array": [{"ID": 1}])", "Config/G00301: not valid JSON at line 1, column 3: ..."},
      {"Language", "[{\"ID\": \"\xff\"}]", "Config/Language: not valid JSON at line 1, column 10: ..."},
      // Found by fuzzing: well-formed, but no double holds it.
      {"Player", "[{\"ID\": 12e337}]", "Config/Player: not valid JSON: number overflow parsing '12e337'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json ? c.json : "(missing)");
    // Restores the file that the previous case broke or removed, whose error could otherwise be
    // reported in place of the expected one.
    SetUp();
    const std::string file = dir_.path() + "/Config/" + c.resource + ".json";
    if (c.json)
      Put(c.resource, c.json);
    else
      std::filesystem::remove(file);
    const ConfigLoadResult result = Load();
    EXPECT_FALSE(result.ok);
    const std::string expected = c.error;
    // The dots are a marker and not part of the message: for the missing Player file the first 27
    // of 30 characters are compared.
    if (expected.ends_with("...")) {
      EXPECT_EQ(result.error.substr(0, expected.size() - 3), expected.substr(0, expected.size() - 3))
          << result.error;
      // Some detail has to follow the prefix, so a message that ends right after it fails.
      EXPECT_GT(result.error.size(), expected.size() - 3);
    } else {
      EXPECT_EQ(result.error, expected);
    }
    EXPECT_EQ(result.error.find('\n'), std::string::npos) << "one line";
  }
}

// Sound and Language are both broken, but only Sound is reported because it is loaded first. These
// checks depend on the load order inside Configs.
TEST_F(ConfigsTest, TheLoadStopsAtTheFirstBrokenTableInLoadOrder) {
  Put("Player", R"([{"ID": 1, "Exp": 100}])");
  Put("Activity", R"([{"ID": 1}])");
  Put("Sound", "not json");
  Put("Language", "also not json");
  Put("G00301", R"([{"ID": 1001}])");
  const ConfigLoadResult result = Load();
  EXPECT_FALSE(result.ok);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(result.error.rfind("Config/Sound: ", 0), 0u) << result.error;
  EXPECT_EQ(Configs::TPlayers.size(), 1u);  // loaded before
  EXPECT_EQ(Configs::TActivitys.size(), 1u);
  EXPECT_TRUE(Configs::TG00301.empty());  // never reached
}

TEST_F(ConfigsTest, ReloadingStartsFromEmptyTables) {
  Put("Task", R"([{"ID": 1}, {"ID": 2}])");
  Put("G00301", R"([{"ID": 1001}])");
  ASSERT_TRUE(Load().ok);
  Put("Task", R"([{"ID": 3}])");
  ASSERT_TRUE(Load().ok);
  EXPECT_EQ(Configs::TTasks.keys(), std::vector<std::string>{"3"});
  // The G00301 file still holds its valid record. Its table must come out empty although the load
  // stops at Player, before reading that file.
  Put("Player", "[");
  EXPECT_FALSE(Load().ok);
  EXPECT_TRUE(Configs::TG00301.empty());  // no stale table from the earlier load survives a failure
}

TEST_F(ConfigsTest, LoadConfigReadsThroughTheCurrentWorld) {
  Put("Sound", R"([{"ID": "sound_eff_button", "Path": "sounds/button"}])");
  // Nothing passes this world to LoadConfig: while it exists as a local, it is the current one.
  engine::World world;
  world.resources = std::make_unique<engine::Resources>(dir_.path());
  const ConfigLoadResult result = Configs::LoadConfig();
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(Configs::TSounds.At("sound_eff_button").Path, "sounds/button");
}

// Runs without the fixture and without a world. The missing resources must come back as a failed
// result with a message, not as a crash.
TEST(ConfigsWithoutWorldTest, LoadingWithoutResourcesFails) {
  const ConfigLoadResult result = Configs::LoadConfig();
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
}

}  // namespace
}  // namespace trio
