// The player profile over an in-memory store and a set clock: defaults, diamonds, experience
// and levels, the saved game, scores and records, first-time flags, the installation date
// and the skins.
#include "core/gm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/time/calendar.h"
#include "support/profile_world.h"

namespace trio {
namespace {

using testing::ProfileWorld;

// Drives the GM singleton through its public calls and checks both what its getters return and
// what ends up under the LocalData_ keys of the in-memory store. Most tests write raw values to
// the store, call Init or another method, then compare getters, stored text, raised events and log
// lines. Diamonds, level, experience, game id and skin id are held in the instance and loaded by
// Init, so a value written to the store shows there after the next Init. Scores, records, skin
// statuses and trial dates follow the store without one. The clock stands at 2026-12-23 until a
// test moves it with SetNow.
class GMTest : public ProfileWorld {
 protected:
  GM& gm() { return GM::GetInstance(); }
};

TEST_F(GMTest, AFreshStoreGivesTheStartValuesAndStoresTheInstallationDate) {
  EXPECT_TRUE(gm().Init());
  EXPECT_EQ(gm().Diamond(), 0);
  EXPECT_EQ(gm().Lv(), 1);
  EXPECT_EQ(gm().Exp(), 0);
  EXPECT_EQ(gm().GameId(), 0);
  EXPECT_EQ(gm().SkinID(), 1);
  EXPECT_EQ(gm().ConsumeCount(), 0);
  EXPECT_FALSE(gm().isSavedGame());
  EXPECT_EQ(gm().GetSavedGameMap(), "");
  EXPECT_EQ(gm().GetSavedLife(), "");
  EXPECT_EQ(gm().GetSavedPos(), engine::Vec2(0, 0));
  for (int game = 1; game <= 3; ++game) {
    EXPECT_EQ(gm().GetScore(game), 0);
    EXPECT_EQ(gm().GetScoreRecord(game), 0);
  }
  // -1 stands for a level with no record and differs from a record of 0, which SaveG003ScoreRecord
  // can store.
  EXPECT_EQ(gm().GetG003ScoreRecord(301), -1);
  // One status per skin, skin 1 first. Skin 1 has status 0 and skin 2 has status 1, which is the
  // locked one.
  EXPECT_EQ(gm().GetSkinData(), (std::vector<int>{0, 1}));
  EXPECT_EQ(gm().GetLocalSkinID(), 1);
  EXPECT_TRUE(gm().isFirstGame());
  EXPECT_TRUE(gm().IsFirstFinishGame());
  EXPECT_TRUE(gm().isFirstShare());
  EXPECT_EQ(Stored("LocalData_InitTime"), "2026-12-23");
  // Missing keys are the normal state of a fresh store, so reading the defaults must not be
  // reported as damage.
  EXPECT_TRUE(engine::DevLog::Recent().empty());
}

TEST_F(GMTest, CreationReadsNothingAndInitLoadsTheStoredProfile) {
  store().SetInt("LocalData_Diamond", 42);
  store().SetInt("LocalData_Lv", 7);
  store().SetInt("LocalData_Exp", 33);
  store().SetInt("LocalData_GameId", 2);
  store().SetInt("LocalData_SkinID", 2);
  // Needed for the SkinID check below: with this key missing, skin 2 would count as locked and
  // Init would give skin 1.
  store().SetString("LocalData_SkinData", "0,0");
  store().SetString("LocalData_InitTime", "2026-1-5");
  // The store already holds 42, yet the getter gives its start value, because nothing has been
  // loaded so far.
  EXPECT_EQ(gm().Diamond(), 0);
  EXPECT_EQ(gm().Lv(), 1);

  gm().Init();
  EXPECT_EQ(gm().Diamond(), 42);
  EXPECT_EQ(gm().Lv(), 7);
  EXPECT_EQ(gm().Exp(), 33);
  EXPECT_EQ(gm().GameId(), 2);
  EXPECT_EQ(gm().SkinID(), 2);
  EXPECT_EQ(Stored("LocalData_InitTime"), "2026-1-5");  // a stored date is kept as it is

  // After the store is erased, Init gives the defaults again and a new installation date.
  SetNow({2027, 2, 1, 8, 0, 0});
  store().DeleteAll();
  // The instance still holds 42 diamonds and level 7 here. Init has to put the defaults over them
  // and not merely skip the missing keys.
  gm().Init();
  EXPECT_EQ(gm().Diamond(), 0);
  EXPECT_EQ(gm().Lv(), 1);
  EXPECT_EQ(gm().SkinID(), 1);
  EXPECT_EQ(Stored("LocalData_InitTime"), "2027-02-01");
}

// Status 1 locks a skin, while 0 and 2 let it be used. With "0,1" a stored skin 2 falls back to
// skin 1, and with "0,2" it stays. Skin 1 with its status 0 needs no correction.
TEST_F(GMTest, AStoredSkinInUseThatIsLockedReadsAsSkinOne) {
  struct Case {
    const char* states;
    int stored;
    int inUse;
  };
  for (const Case c : {Case{"0,1", 2, 1}, Case{"0,0", 2, 2}, Case{"0,2", 2, 2}, Case{"0,1", 1, 1}}) {
    SCOPED_TRACE(std::string(c.states) + " " + std::to_string(c.stored));
    // The line count at the end of the loop is for this case alone, so lines from the previous
    // round have to go first.
    engine::DevLog::ClearRecent();
    store().SetString("LocalData_SkinData", c.states);
    store().SetInt("LocalData_SkinID", c.stored);
    gm().Init();
    EXPECT_EQ(gm().SkinID(), c.inUse);
    EXPECT_EQ(gm().GetLocalSkinID(), c.inUse);
    // A corrected skin gives exactly one line, although the skin has been asked for twice since
    // Init. A skin that is kept gives none.
    EXPECT_EQ(engine::DevLog::Recent().size(), c.inUse == c.stored ? 0u : 1u);
  }
}

// The events carry the amount of one call and not the balance: adding 10 and then 5 announces 10
// and 5, while the balance and the stored value become 15. The flag given to AddDiamond is passed
// on unchanged.
TEST_F(GMTest, DiamondsAreStoredAndAnnouncedAsTheAmountMoved) {
  gm().Init();
  std::vector<std::pair<int, bool>> added;
  std::vector<int> spent;
  GlobalEventHandle::AddGetDiamondHandle([&](int n, bool ani) { added.emplace_back(n, ani); });
  GlobalEventHandle::AddConsumeDiamondHandle([&](int n) { spent.push_back(n); });

  gm().AddDiamond(10, false);
  EXPECT_EQ(gm().AddDiamond(5, true), 15);
  EXPECT_EQ(store().GetInt("LocalData_Diamond", -1), 15);
  EXPECT_EQ(added, (std::vector<std::pair<int, bool>>{{10, false}, {5, true}}));

  // Spending the whole balance is the lower edge: 15 - 15 leaves 0, and the 0 is stored as a value
  // instead of the key being removed.
  gm().ConsumeGEM(15);
  EXPECT_EQ(gm().Diamond(), 0);
  EXPECT_EQ(store().GetInt("LocalData_Diamond", -1), 0);
  EXPECT_EQ(spent, std::vector<int>{15});

  // A balance never wraps around.
  gm().AddDiamond(INT_MAX, false);
  // The balance is already INT_MAX after the first gain, so a plain addition would overflow a
  // signed int. The sum has to stop at INT_MAX.
  gm().AddDiamond(INT_MAX, false);
  EXPECT_EQ(gm().Diamond(), INT_MAX);
}

TEST_F(GMTest, AffordingNeedsAtLeastThePrice) {
  gm().Init();
  gm().AddDiamond(20, false);
  EXPECT_TRUE(gm().isFullGEM(20));
  EXPECT_FALSE(gm().isFullGEM(21));
  // With 19 diamonds left, the price of 20 that was affordable before is now refused, and 19
  // itself is still accepted.
  gm().ConsumeGEM(1);
  EXPECT_FALSE(gm().isFullGEM(20));
  EXPECT_TRUE(gm().isFullGEM(19));
}

// Levels 1 to 120 with thresholds 100, 110, 120, ... (level 120: 1290), except that level 60
// has no record: leaving level 60 then takes the threshold of level 59 (680).
class GMExpTest : public GMTest {
 protected:
  // The thresholds follow 100 + 10 * (id - 1), so level 59 has 680, level 119 has 1280 and level
  // 120 has 1290. The skipped id 60 leaves a gap that the cases below step over.
  void SetUp() override {
    for (int id = 1; id <= GM::kMaxLv; ++id)
      if (id != 60) PutPlayer(id, 100 + 10 * (id - 1));
    // Record 101 is the one that the stored achievement text in the table test refers to. Level
    // gains are counted on that achievement.
    PutAchive(101, 1, 0, 1000);
    AchiveData::GetInstance().Initialize();
    // The argument is false for the gain itself and true for a level-up, so the recorded sequence
    // shows both the number and the order of the announcements.
    GlobalEventHandle::AddAddExpHandle([this](bool up) { events_.push_back(up); });
  }
  std::vector<bool> events_;
};

// The field levelled is the expected return value of AddExp. It is not the same as lv differing
// from wantLv: a stored level 125 ends as 120 with levelled false.
struct ExpCase {
  const char* name;
  int lv, exp, gain;
  bool levelled;
  int wantLv, wantExp;
};

TEST_F(GMExpTest, AGainLeavesALevelOnlyPastItsThreshold) {
  // A level is left while the experience is greater than its threshold, which is then taken off.
  // From level 1, a gain of 215 leaves 115 at level 2 and then 5 at level 3, whereas 210 leaves
  // 110 at level 2, which is not more than 110. From level 59, a gain of 1365 leaves 685 at level
  // 60; the kept threshold of 680 applies again, giving level 61 with 5. Starting on level 60
  // there is no earlier threshold to keep, so 5000 stays whole.
  const ExpCase cases[] = {
      {"the threshold itself is not enough", 1, 0, 100, false, 1, 100},
      {"one point past it is", 1, 100, 1, true, 2, 1},
      {"two thresholds at once", 1, 0, 100 + 110 + 5, true, 3, 5},
      {"ending exactly on the second threshold", 1, 0, 100 + 110, true, 2, 110},
      {"a level without a record keeps the last threshold", 59, 0, 680 + 20, true, 60, 20},
      {"and is left past that threshold", 59, 0, 680 + 680 + 5, true, 61, 5},
      {"no record for the current level", 60, 0, 5000, false, 60, 5000},
      {"the last level keeps at most its threshold", 120, 1200, 500, false, 120, 1290},
      {"a stored level past the last comes back to it", 125, 0, 1, false, 120, 1},
      {"a huge gain stops at the last level", 118, 0, 1000000, true, 120, 1290},
  };
  for (const ExpCase& c : cases) {
    SCOPED_TRACE(c.name);
    store().SetInt("LocalData_Lv", c.lv);
    store().SetInt("LocalData_Exp", c.exp);
    // The achievement is written again and its singleton rebuilt in each round. Otherwise the
    // levels gained in one case would still be counted in the next.
    store().SetString("LocalData_Achive_1", "1,1,101,-1");
    AchiveData::ResetInstance();
    AchiveData::GetInstance().Initialize();
    gm().Init();
    // Cleared after Init, so that the comparison below sees just the events of the one AddExp
    // call.
    events_.clear();

    EXPECT_EQ(gm().AddExp(c.gain), c.levelled);
    EXPECT_EQ(gm().Lv(), c.wantLv);
    EXPECT_EQ(gm().Exp(), c.wantExp);
    EXPECT_EQ(store().GetInt("LocalData_Exp", -1), c.wantExp);
    EXPECT_EQ(store().GetInt("LocalData_Lv", -1), c.wantLv);
    // However many levels are gained at once, there is a single true, and it comes after the false
    // of the gain.
    EXPECT_EQ(events_, (c.levelled ? std::vector<bool>{false, true} : std::vector<bool>{false}));
    // Guarded by levelled because the case that comes back from 125 to 120 would otherwise expect
    // a progress of -5.
    const int levelsGained = c.levelled ? c.wantLv - c.lv : 0;
    EXPECT_EQ(AchiveData::GetInstance().Get(1).value, 1 + levelsGained);
  }
}

// Level 119 has the threshold 1280, so 1281 is the smallest gain that reaches level 120, with 1
// point left. After that each gain of 5000 is cut to the threshold of 1290 and reports no
// level-up.
TEST_F(GMExpTest, TheLastLevelNeverGoesFurther) {
  store().SetInt("LocalData_Lv", 119);
  gm().Init();
  EXPECT_TRUE(gm().AddExp(1280 + 1));
  EXPECT_EQ(gm().Lv(), 120);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(gm().AddExp(5000));
    EXPECT_EQ(gm().Lv(), 120);
    EXPECT_EQ(gm().Exp(), 1290);
  }
}

TEST_F(GMTest, AThresholdThatIsNotPositiveIsNeverLeft) {
  // With a threshold of 0, the 5 points would count as past it, and taking 0 off would leave 5
  // again, round after round.
  PutPlayer(1, 0);
  gm().Init();
  EXPECT_FALSE(gm().AddExp(5));  // and returns: the level-up loop would never end
  EXPECT_EQ(gm().Lv(), 1);
  EXPECT_EQ(gm().Exp(), 5);
}

TEST_F(GMTest, TheSavedGameKeepsWhatIsNotReplaced) {
  gm().Init();
  // Sets the property and the stored id together, unlike SetGameId further down, which changes the
  // property alone.
  gm().SetSavedGameID(2);
  EXPECT_EQ(gm().GameId(), 2);
  EXPECT_TRUE(gm().isSavedGame());
  EXPECT_EQ(gm().GetSavedGameID(), 2);

  // The property alone does not touch the store.
  gm().SetGameId(3);
  EXPECT_EQ(gm().GetSavedGameID(), 2);
  // Game id 0 means that there is no saved game, so storing 0 is how a saved game is dropped.
  gm().SetSavedGameID(0);
  EXPECT_FALSE(gm().isSavedGame());

  // An empty text and kKeepPos both mean "leave the stored part as it is". Here the two texts are
  // written and the position keys are not even created.
  gm().SaveGame("1,2,3", "0,0,8,0,0", GM::kKeepPos, GM::kKeepPos);
  EXPECT_EQ(gm().GetSavedGameMap(), "1,2,3");
  EXPECT_EQ(gm().GetSavedLife(), "0,0,8,0,0");
  EXPECT_FALSE(store().HasKey("LocalData_OldPosX"));

  gm().SaveGame("", "", 12.5f, -30.25f);
  EXPECT_EQ(gm().GetSavedGameMap(), "1,2,3");
  EXPECT_EQ(gm().GetSavedLife(), "0,0,8,0,0");
  // Exact comparison works because 12.5 and -30.25 have exact float values.
  EXPECT_EQ(gm().GetSavedPos(), engine::Vec2(12.5f, -30.25f));

  // Each coordinate is kept or replaced on its own: x stays 12.5 while y becomes 7.
  gm().SaveGame("4", "", GM::kKeepPos, 7.0f);
  EXPECT_EQ(gm().GetSavedGameMap(), "4");
  EXPECT_EQ(gm().GetSavedPos(), engine::Vec2(12.5f, 7.0f));
}

// One attempt to write value at a position, which is the game number counted from 1, together with
// the stored list before and after it.
struct ListCase {
  const char* name;
  const char* stored;  // nullptr: missing
  int position, value;
  const char* want;  // nullptr: still missing
};

TEST_F(GMTest, SavingAScoreWritesOneElementOfTheThreeGameList) {
  // The length is checked before the list is filled up. "5,6" accepts position 2 and is written
  // back as "5,9,0", but position 3 is refused and the text stays as it was. An empty text is a
  // list without positions, whereas a missing key reads as "0,0,0". One bad element discards the
  // whole list, so "1,x,3" becomes "0,9,0" and loses its 1 and 3.
  const ListCase cases[] = {
      {"game 3 on the default list", nullptr, 3, 30001, "0,0,30001"},
      {"game 1 on a stored list", "5,6,7", 1, 9, "9,6,7"},
      {"a short list is completed when written", "5,6", 2, 9, "5,9,0"},
      {"a position past a short list writes nothing", "5,6", 3, 9, "5,6"},
      {"an empty list writes nothing", "", 1, 9, ""},
      {"no game 4", "1,2,3", 4, 9, "1,2,3"},
      {"no game 0", "1,2,3", 0, 9, "1,2,3"},
      {"a damaged list reads as the default", "1,x,3", 2, 9, "0,9,0"},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Lets the case without a stored list start from a missing key. There is no Init between the
    // cases, so SaveScore has to work from the store as it stands.
    store().DeleteAll();
    if (c.stored) store().SetString("LocalData_OldScore", c.stored);
    gm().SaveScore(c.position, c.value);
    EXPECT_EQ(Stored("LocalData_OldScore"), c.want ? c.want : "<missing>");
  }
}

TEST_F(GMTest, AScoreOfAGameBeyondTheListReadsZero) {
  store().SetString("LocalData_OldScore", "5,6");
  EXPECT_EQ(gm().GetScore(2), 6);
  // Reading accepts the short list as well: game 3 has no element and reads 0, as does game 0,
  // which lies below the first position.
  EXPECT_EQ(gm().GetScore(3), 0);
  EXPECT_EQ(gm().GetScore(0), 0);
}

TEST_F(GMTest, ARecordIsRaisedOnlyByAHigherScoreAndAnnouncedWithTheWholeList) {
  std::vector<GlobalEventHandle::MaxScoreTexts> announced;
  GlobalEventHandle::OnRefreshMaxScoreHandle.Add(
      [&](const GlobalEventHandle::MaxScoreTexts& texts) { announced.push_back(texts); });
  store().SetString("LocalData_Record_Score", "40,30,0");

  gm().SaveScoreRecord(2, 50);
  EXPECT_EQ(Stored("LocalData_Record_Score"), "40,50,0");
  // An assertion that stops the test, since the next check reads element 0 of the vector.
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0], (GlobalEventHandle::MaxScoreTexts{"40", "50", "0"}));
  EXPECT_EQ(gm().GetScoreRecord(2), 50);

  // A lower score, an equal score and a game outside the list each leave the store and the
  // listeners alone.
  gm().SaveScoreRecord(2, 20);
  gm().SaveScoreRecord(2, 50);
  gm().SaveScoreRecord(4, 99);
  EXPECT_EQ(Stored("LocalData_Record_Score"), "40,50,0");
  EXPECT_EQ(announced.size(), 1u);

  // A list too short for the game is left alone, and nothing is announced.
  store().SetString("LocalData_Record_Score", "40");
  gm().SaveScoreRecord(3, 30005);
  EXPECT_EQ(Stored("LocalData_Record_Score"), "40");
  EXPECT_EQ(gm().GetScoreRecord(3), 0);
  EXPECT_EQ(announced.size(), 1u);
}

TEST_F(GMTest, AColourLinkLevelRecordOnlyRises) {
  EXPECT_EQ(gm().GetG003ScoreRecord(301), -1);
  // A first score of 0 is still a raise, because a level without a record reads -1. This is how a
  // level goes from locked to opened.
  gm().SaveG003ScoreRecord(301, 0);
  EXPECT_EQ(Stored("LocalData_G003_Record_Score_301"), "0");
  gm().SaveG003ScoreRecord(301, 30005);
  EXPECT_EQ(gm().GetG003ScoreRecord(301), 30005);
  // Neither 0 nor 30004 is above the stored 30005, so opening a level again cannot wipe its best
  // score.
  gm().SaveG003ScoreRecord(301, 0);
  gm().SaveG003ScoreRecord(301, 30004);
  EXPECT_EQ(Stored("LocalData_G003_Record_Score_301"), "30005");
  EXPECT_EQ(gm().GetG003ScoreRecord(302), -1);
  // Asking for a record must not create its key.
  EXPECT_FALSE(store().HasKey("LocalData_G003_Record_Score_302"));

  // A damaged record reads as locked, is reported once and is written over by the next raise.
  store().SetString("LocalData_G003_Record_Score_303", "3x");
  EXPECT_EQ(gm().GetG003ScoreRecord(303), -1);
  EXPECT_EQ(gm().GetG003ScoreRecord(303), -1);
  // The damaged text counts as -1, so even 0 is higher and replaces it.
  gm().SaveG003ScoreRecord(303, 0);
  EXPECT_EQ(Stored("LocalData_G003_Record_Score_303"), "0");
  EXPECT_EQ(LogLinesWith("LocalData_G003_Record_Score_303"), 1u);
}

TEST_F(GMTest, PaidContinuesAreCountedInMemoryOnly) {
  gm().AddConsumeCount();
  gm().AddConsumeCount();
  EXPECT_EQ(gm().ConsumeCount(), 2);
  gm().ResetConsumeCount();
  EXPECT_EQ(gm().ConsumeCount(), 0);
  // The count belongs to the instance, so no key may appear after two additions and a reset.
  EXPECT_FALSE(store().HasKey("LocalData_ConsumeCount"));
}

TEST_F(GMTest, FirstTimeFlags) {
  EXPECT_TRUE(gm().isFirstGame());
  gm().SetFristGame();
  EXPECT_FALSE(gm().isFirstGame());
  // The stored 1 means that the first game is over, the reverse of what isFirstGame returns.
  EXPECT_EQ(store().GetInt("LocalData_FirstGame", -1), 1);

  std::vector<bool> firstFinish;
  // Each round reads the flag before counting one more finished game, so element i is the answer
  // after i games. Twelve rounds go past the stored count's limit of 10, where it stops.
  for (int i = 0; i < 12; ++i) {
    firstFinish.push_back(gm().IsFirstFinishGame());
    gm().SetFirstFinishGame();
  }
  EXPECT_EQ(store().GetInt("LocalData_IsFirstFinish", -1), 10);
  EXPECT_EQ(std::count(firstFinish.begin(), firstFinish.end(), true), 2);  // counts 0 and 1
  EXPECT_TRUE(firstFinish[1]);
  EXPECT_FALSE(firstFinish[2]);

  EXPECT_TRUE(gm().isFirstShare());
  // The argument is stored as "already shared": 1 ends the first-share state and 0 brings it back.
  gm().ResetFirstShare(1);
  EXPECT_FALSE(gm().isFirstShare());
  gm().ResetFirstShare(0);
  EXPECT_TRUE(gm().isFirstShare());
}

TEST_F(GMTest, AUserIsNewOnTheDayOfInstallationOnly) {
  gm().Init();
  EXPECT_TRUE(gm().IsNewUser());
  // The calendar date decides, not the hours passed. One second separates this moment from the
  // next one set below, yet the answer changes at midnight.
  SetNow({2026, 12, 23, 23, 59, 59});
  EXPECT_TRUE(gm().IsNewUser());
  SetNow({2026, 12, 24, 0, 0, 0});
  EXPECT_FALSE(gm().IsNewUser());
  // A later Init keeps the first date.
  gm().Init();
  EXPECT_EQ(Stored("LocalData_InitTime"), "2026-12-23");
  EXPECT_FALSE(gm().IsNewUser());
}

TEST_F(GMTest, ADamagedInstallationDateIsReplacedByTodayAndReportedOnce) {
  // Month 13 and day 40 do not exist, so the text has the right shape but is no date. It is read
  // before and after Init, and still one log line is expected.
  store().SetString("LocalData_InitTime", "2026-13-40");
  EXPECT_TRUE(gm().IsNewUser());  // reads as now
  gm().Init();
  EXPECT_EQ(Stored("LocalData_InitTime"), "2026-12-23");
  EXPECT_TRUE(gm().IsNewUser());
  EXPECT_EQ(LogLinesWith("LocalData_InitTime"), 1u);
}

TEST_F(GMTest, ChoosingASkinStoresItAndTellsTheSkinnedWidgets) {
  // Counts the events to show that one choice redraws the skinned widgets once. Both getters must
  // give the new skin without an Init in between.
  int transforms = 0;
  GlobalEventHandle::DoTransiformSkin.Add([&] { ++transforms; });
  gm().SetLocalSkinID(2);
  EXPECT_EQ(gm().SkinID(), 2);
  EXPECT_EQ(gm().GetLocalSkinID(), 2);
  EXPECT_EQ(transforms, 1);
}

TEST_F(GMTest, SkinStatusesAreATwoElementList) {
  // The first argument is the skin, counted from 1, and the second its status. Writing skin 2 on
  // an empty store starts from the default 0,1 and gives "0,2".
  gm().SetSkinData(2, 2);
  EXPECT_EQ(Stored("LocalData_SkinData"), "0,2");
  gm().SetSkinData(3, 0);  // no skin 3
  EXPECT_EQ(Stored("LocalData_SkinData"), "0,2");
  EXPECT_EQ(gm().GetSkinData(), (std::vector<int>{0, 2}));

  store().SetString("LocalData_SkinData", "0;2");
  EXPECT_EQ(gm().GetSkinData(), (std::vector<int>{0, 1}));
  // The wrong separator makes the whole list read as 0,1. The write starts from that default,
  // which turns the damaged text into "0,0".
  gm().SetSkinData(2, 0);
  EXPECT_EQ(Stored("LocalData_SkinData"), "0,0");
  EXPECT_EQ(LogLinesWith("LocalData_SkinData"), 1u);
}

TEST_F(GMTest, SettingATrialDateWritesEveryEntryAsADate) {
  EXPECT_EQ(gm().GetSkinFreeTime(2), kToday);  // "-1" reads as now
  gm().SetSkinFreeTime(2, {2026, 3, 1, 17, 30, 0});
  // Writing one entry rewrites both: the unset date of skin 1 reads as now and is stored as
  // today's date, and the 17:30 of skin 2 is dropped.
  EXPECT_EQ(Stored("LocalData_SkinFreeTime"), "2026-12-23,2026-03-01");
  EXPECT_EQ(gm().GetSkinFreeTime(2), (engine::LocalDateTime{2026, 3, 1}));
  EXPECT_EQ(gm().GetSkinFreeTime(1), (engine::LocalDateTime{2026, 12, 23}));
  gm().SetSkinFreeTime(3, {2026, 3, 2});
  EXPECT_EQ(Stored("LocalData_SkinFreeTime"), "2026-12-23,2026-03-01");

  // A damaged list reads as "-1,-1", is reported once, and the next write repairs it.
  store().SetString("LocalData_SkinFreeTime", "2026-03-01,someday");
  EXPECT_EQ(gm().GetSkinFreeTime(1), kToday);
  // The first entry was a good date, but the list is rejected as a whole. Skin 1 therefore gets
  // today's date here and not its former 2026-03-01.
  gm().SetSkinFreeTime(2, {2026, 3, 5});
  EXPECT_EQ(Stored("LocalData_SkinFreeTime"), "2026-12-23,2026-03-05");
  EXPECT_EQ(LogLinesWith("LocalData_SkinFreeTime"), 1u);
}

struct TrialCase {
  const char* name;
  engine::LocalDateTime now;
  bool ended;
};

TEST_F(GMTest, ATrialEndsAtTheFirstDayChangeFromTheFourthDayOn) {
  // Skin 2 taken on trial on day D = 2026-12-20 (at any time: only the date is kept).
  const TrialCase cases[] = {
      {"day D+3 late evening", {2026, 12, 23, 23, 59, 59}, false},
      {"day D+4 at midnight", {2026, 12, 24, 0, 0, 0}, true},
      {"a week later", {2026, 12, 30, 9, 0, 0}, true},
      {"the clock set back", {2026, 12, 1, 9, 0, 0}, false},
  };
  for (const TrialCase& c : cases) {
    SCOPED_TRACE(c.name);
    store().DeleteAll();
    SetNow(kToday);
    // The store has been emptied, but the instance would still hold the skin id of the previous
    // case.
    GM::ResetInstance();
    gm().SetSkinData(2, 2);
    gm().SetSkinFreeTime(2, {2026, 12, 20, 15, 0, 0});
    gm().SetLocalSkinID(2);
    int transforms = 0;
    // Added after SetLocalSkinID, which raises the same event and would be counted too.
    const EventToken token = GlobalEventHandle::DoTransiformSkin.Add([&] { ++transforms; });
    SetNow(c.now);

    gm().ResetSkinFreeTime();
    // An ended trial puts status 2 back to 1, so the skin is locked again. As it was in use, skin
    // 1 takes its place and the widgets are told once.
    EXPECT_EQ(gm().GetSkinData(), (std::vector<int>{0, c.ended ? 1 : 2}));
    EXPECT_EQ(gm().SkinID(), c.ended ? 1 : 2);
    EXPECT_EQ(gm().GetLocalSkinID(), c.ended ? 1 : 2);
    EXPECT_EQ(transforms, c.ended ? 1 : 0);
    // The handler refers to the counter of this round. Left in place, it would write to a variable
    // that no longer exists when the next round chooses its skin.
    GlobalEventHandle::DoTransiformSkin.Remove(token);
  }
}

TEST_F(GMTest, AnEndedTrialOfASkinNotInUseChangesOnlyItsStatus) {
  gm().Init();
  store().SetString("LocalData_SkinData", "0,2");
  // Both dates are long past, but skin 1 has status 0. Only the status 2 of skin 2 marks a running
  // trial that can end.
  store().SetString("LocalData_SkinFreeTime", "2026-12-01,2026-12-01");
  int transforms = 0;
  GlobalEventHandle::DoTransiformSkin.Add([&] { ++transforms; });
  gm().ResetSkinFreeTime();
  EXPECT_EQ(Stored("LocalData_SkinData"), "0,1");
  EXPECT_EQ(gm().SkinID(), 1);
  EXPECT_EQ(transforms, 0);
  // The skin in use did not change, so its id is not written to the store.
  EXPECT_FALSE(store().HasKey("LocalData_SkinID"));
}

TEST_F(GMTest, TheChanceIsADrawFrom1To99BelowTheValue) {
  // With the value 50, the draws 1 to 49 out of 99 succeed, about 990 of 2000. The limits 700 and
  // 1300 lie so far from this that a fair draw practically cannot miss them. The values 0, 1 and
  // 100 leave nothing to chance.
  int trueAt50 = 0;
  for (int i = 0; i < 2000; ++i) {
    EXPECT_FALSE(gm().IsRandomStatus(1));
    EXPECT_TRUE(gm().IsRandomStatus(100));
    EXPECT_FALSE(gm().IsRandomStatus(0));
    trueAt50 += gm().IsRandomStatus(50) ? 1 : 0;
  }
  // 49 chances in 99: far from never and from always.
  EXPECT_GT(trueAt50, 700);
  EXPECT_LT(trueAt50, 1300);
}

// A stored value that the rules could never have written, and what the profile reads instead.
struct ImpossibleCase {
  const char* name;
  const char* key;
  std::optional<int> storedInt;           // stored as an integer...
  std::optional<std::string> storedText;  // ...or as a text
  // Reads through the getter that belongs to the key. Flags are turned into 1 or 0 so that one int
  // can hold each expected result.
  std::function<int(GM&)> read;
  int want;  // what a fresh store reads
};

TEST_F(GMTest, ImpossibleStoredValuesReadAsTheirDefaultsAndAreReportedOnceNamingTheKey) {
  // A list that is too short gives -99, which no case expects, so the check fails instead of
  // reading past the end.
  const auto listElement = [](std::vector<int> list, size_t i) { return i < list.size() ? list[i] : -99; };
  // One bad element spoils its whole list: with "5,-3,0" the score of game 1 reads 0 and not 5.
  // Level 121 is the one case that goes to the cap of 120 and not to a default.
  const ImpossibleCase cases[] = {
      {"negative diamonds", "LocalData_Diamond", -5, {}, [](GM& g) { return g.Diamond(); }, 0},
      {"diamonds kept as a text", "LocalData_Diamond", {}, "12", [](GM& g) { return g.Diamond(); }, 0},
      {"level 0", "LocalData_Lv", 0, {}, [](GM& g) { return g.Lv(); }, 1},
      {"level past the last, which the cap brings back",
       "LocalData_Lv",
       121,
       {},
       [](GM& g) { return g.Lv(); },
       120},
      {"the smallest level", "LocalData_Lv", INT_MIN, {}, [](GM& g) { return g.Lv(); }, 1},
      {"negative experience", "LocalData_Exp", -1, {}, [](GM& g) { return g.Exp(); }, 0},
      {"experience past the level's threshold", "LocalData_Exp", 101, {}, [](GM& g) { return g.Exp(); }, 0},
      {"no such game", "LocalData_GameId", 4, {}, [](GM& g) { return g.GameId(); }, 0},
      {"no such game, asked again", "LocalData_GameId", -1, {}, [](GM& g) { return g.GetSavedGameID(); }, 0},
      {"no such skin", "LocalData_SkinID", 3, {}, [](GM& g) { return g.SkinID(); }, 1},
      {"no such skin, asked again", "LocalData_SkinID", 0, {}, [](GM& g) { return g.GetLocalSkinID(); }, 1},
      {"a first-game flag of 5",
       "LocalData_FirstGame",
       5,
       {},
       [](GM& g) { return g.isFirstGame() ? 1 : 0; },
       1},
      {"more finished games than counted",
       "LocalData_IsFirstFinish",
       11,
       {},
       [](GM& g) { return g.IsFirstFinishGame() ? 1 : 0; },
       1},
      {"a share flag kept as a text",
       "LocalData_FirstShare",
       {},
       "1",
       [](GM& g) { return g.isFirstShare() ? 1 : 0; },
       1},
      {"a negative saved score", "LocalData_OldScore", {}, "5,-3,0", [](GM& g) { return g.GetScore(1); }, 0},
      {"a negative best score",
       "LocalData_Record_Score",
       {},
       "7,0,-1",
       [](GM& g) { return g.GetScoreRecord(1); },
       0},
      {"no such skin state",
       "LocalData_SkinData",
       {},
       "0,7",
       [listElement](GM& g) { return listElement(g.GetSkinData(), 1); },
       1},
      {"a colour-link record below locked",
       "LocalData_G003_Record_Score_302",
       {},
       "-5",
       [](GM& g) { return g.GetG003ScoreRecord(302); },
       -1},
  };
  for (const ImpossibleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Some keys occur in two cases, and each case expects its own single report. Held values and
    // earlier reports therefore have to be gone before the next one.
    ResetAll();
    store().DeleteAll();
    // Gives level 1 the threshold 100, which makes the stored experience of 101 impossible by one
    // point.
    PutPlayer(1, 100);
    if (c.storedInt) store().SetInt(c.key, *c.storedInt);
    if (c.storedText) store().SetString(c.key, *c.storedText);
    ASSERT_TRUE(gm().Init());
    EXPECT_EQ(c.read(gm()), c.want);
    // The second read checks that the value stays the same and that asking again adds no further
    // log line.
    EXPECT_EQ(c.read(gm()), c.want);
    EXPECT_EQ(LogLinesWith(c.key), 1u);
  }
}

TEST_F(GMTest, PossibleStoredValuesAtTheEdgesOfTheirRangesAreKept) {
  // Makes 5000 the threshold of level 120, so the stored experience sits exactly on the most that
  // this level may hold.
  PutPlayer(120, 5000);
  store().SetInt("LocalData_Diamond", INT_MAX);
  store().SetInt("LocalData_Lv", 120);
  store().SetInt("LocalData_Exp", 5000);
  store().SetInt("LocalData_GameId", 3);
  store().SetInt("LocalData_SkinID", 2);
  store().SetString("LocalData_SkinData", "0,2");  // skin 2 in use during its trial
  store().SetInt("LocalData_IsFirstFinish", 10);
  store().SetString("LocalData_G003_Record_Score_301", "0");
  ASSERT_TRUE(gm().Init());
  EXPECT_EQ(gm().Diamond(), INT_MAX);
  EXPECT_EQ(gm().Lv(), 120);
  EXPECT_EQ(gm().Exp(), 5000);
  EXPECT_EQ(gm().GameId(), 3);
  EXPECT_EQ(gm().SkinID(), 2);
  // 10 is the highest count that is stored, and it is valid. The flag is false because of the
  // count itself, whereas an impossible 11 would read as a first finish.
  EXPECT_FALSE(gm().IsFirstFinishGame());
  EXPECT_EQ(gm().GetG003ScoreRecord(301), 0);
  EXPECT_TRUE(engine::DevLog::Recent().empty());
  // The largest balance neither wraps on a gain nor on a spend.
  EXPECT_EQ(gm().AddDiamond(1, false), INT_MAX);
}

}  // namespace
}  // namespace trio
