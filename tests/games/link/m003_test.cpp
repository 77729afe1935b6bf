/*
 * Checks the level and checkpoint catalogue of the link game against small tables put into the
 * static Configs and against stored score records. The fixture fills the tables, but the catalogue
 * sees them only after LoadConfig or Start, so a test calls one of these before it asks for
 * heights or opens a board. Scores pass from the profile store through LoadScore into m_lv_score,
 * and a started game reports its page through the global click handler into pages.
 */
#include "games/link/m003.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/configs.h"
#include "core/global_event_handle.h"
#include "core/gm.h"
#include "support/profile_world.h"

namespace trio::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Three levels: 301 with 9 checkpoints, 302 with 8, 303 with none; 302's checkpoints are
// listed between 301's in the table to show that table order is kept.
class M003Test : public ProfileWorld {
 protected:
  M003Test() {
    for (int lv : {301, 302, 303})
      Configs::TG003.Put(std::to_string(lv), TG003{lv, lv - 300, 1, 0, "TXT_NO_73301"});
    // Ids run on across the three loops: 30001 to 30005 and 30014 to 30017 belong to 301, 30006 to
    // 30013 to 302.
    int id = 30001;
    for (int i = 0; i < 5; ++i) Put(id++, 301);
    for (int i = 0; i < 8; ++i) Put(id++, 302);
    for (int i = 0; i < 4; ++i) Put(id++, 301);
    GlobalEventHandle::AddOnClickPageButtonHandle(
        [this](const std::string& name, int value) { pages.emplace_back(name, value); });
  }
  static void Put(int id, int lv) {
    Configs::TG00301.Put(std::to_string(id), TG00301{id, id + 1, id - 30000, lv, 5, 5, 3, "", 5});
  }

  M003 catalogue;
  std::vector<std::pair<std::string, int>> pages;
};

TEST_F(M003Test, StartUnlocksTheFirstLevelOnly) {
  catalogue.Start();
  EXPECT_EQ(Stored("LocalData_G003_Record_Score_301"), "0");
  EXPECT_EQ(catalogue.m_lv_score.size(), 3u);
  // 0 marks a level that is open without progress, -1 one that is still locked.
  EXPECT_EQ(catalogue.m_lv_score["301"], 0);
  EXPECT_EQ(catalogue.m_lv_score["302"], -1);
  EXPECT_EQ(catalogue.m_lv_score["303"], -1);
  EXPECT_EQ(catalogue.m_config_G003, &Configs::TG003);
  EXPECT_EQ(catalogue.m_config_G00301, &Configs::TG00301);
}

TEST_F(M003Test, StartKeepsTheProgressOfTheFirstLevel) {
  // The record is saved before Start, which must not put its opening 0 over it.
  GM::GetInstance().SaveG003ScoreRecord(301, 30003);
  catalogue.Start();
  EXPECT_EQ(Stored("LocalData_G003_Record_Score_301"), "30003");
  // Unlocking a level that is already open keeps its 30003; for 302 the call writes the first 0.
  catalogue.UnlockLv(301);
  catalogue.UnlockLv(302);
  catalogue.LoadScore();  // picks up what changed since
  EXPECT_EQ(catalogue.m_lv_score["301"], 30003);
  EXPECT_EQ(catalogue.m_lv_score["302"], 0);
  EXPECT_EQ(Stored("LocalData_G003_Record_Score_302"), "0");
}

TEST_F(M003Test, CheckPointsOfALevelKeepTableOrder) {
  catalogue.LoadConfig();
  EXPECT_THAT(catalogue.GetcheckPointByLv(301),
              ElementsAre("30001", "30002", "30003", "30004", "30005", "30014", "30015", "30016", "30017"));
  EXPECT_THAT(catalogue.GetcheckPointByLv(303), IsEmpty());
  EXPECT_EQ(catalogue.GetCheckPointCount(0), 17);
  EXPECT_EQ(catalogue.GetCheckPointCount(302), 8);
  EXPECT_EQ(catalogue.GetLvCount(), 3);
  EXPECT_EQ(catalogue.GetLvBoxHeight(), 450);
}

TEST_F(M003Test, BoxHeights) {
  catalogue.LoadConfig();
  struct Case {
    int lv, box, boxEx;
  };
  // The heights fit rows of four at 150 each: GetGameBoxHeight counts full rows, so 9 checkpoints
  // give 2 x 150 = 300, while the Ex form counts started rows plus one, (3 + 1) x 150 = 600. Level
  // 0 stands for all 17.
  for (const Case& c : {Case{301, 300, 600}, Case{302, 300, 450}, Case{303, 0, 150}, Case{0, 600, 900}}) {
    EXPECT_EQ(catalogue.GetGameBoxHeight(c.lv), c.box) << c.lv;
    EXPECT_EQ(catalogue.GetGameBoxHeightEx(c.lv), c.boxEx) << c.lv;
  }
}

TEST_F(M003Test, GridPositionsOfCheckPointButtons) {
  EXPECT_EQ(M003::GetRow(0), 0);
  EXPECT_EQ(M003::GetCol(3), 3);
  EXPECT_EQ(M003::GetRow(4), 1);
  EXPECT_EQ(M003::GetCol(4), 0);
  EXPECT_EQ(M003::GetRow(9), 2);
  EXPECT_EQ(M003::GetCol(9), 1);
}

TEST_F(M003Test, StartNewGameOpensTheBoard) {
  catalogue.LoadConfig();
  EXPECT_TRUE(catalogue.StartNewGame("30001"));
  // An unknown id returns false, adds no page and leaves one log line.
  EXPECT_FALSE(catalogue.StartNewGame("39999"));
  EXPECT_THAT(pages, ElementsAre(std::pair<std::string, int>("Game03", 30001)));
  EXPECT_EQ(LogLinesWith("39999"), 1u);
}

TEST_F(M003Test, BeforeItsTablesTheCatalogueIsEmpty) {
  // The Configs tables are filled by now; the catalogue is empty because neither LoadConfig nor
  // Start has run.
  EXPECT_EQ(catalogue.GetLvCount(), 0);
  EXPECT_EQ(catalogue.GetCheckPointCount(0), 0);
  EXPECT_FALSE(catalogue.StartNewGame("30001"));
  catalogue.LoadScore();
  EXPECT_TRUE(catalogue.m_lv_score.empty());
  EXPECT_EQ(M003::GetInstance(), &catalogue);
}

}  // namespace
}  // namespace trio::testing
