// Resuming the column-drop game after the process was killed: which saved game is this game's,
// how a move cut short between its steps is finished, and which stored values are impossible.
//
// The store commits the writes of one frame together, and the screen calls one model step a
// frame, so a kill leaves the store as the last finished step left it:
//   - before a shot, or with the shot in flight (AddBock and AddLife save nothing): the game
//     as the last move left it; it resumes as it is and the shot is lost whole;
//   - after a merge (Delete, or AutoDelete in a chain), before its pack: the absorbed cells
//     are empty, so columns may have holes, and the merged number may already touch an equal
//     one; the resume packs and runs the chain to its end;
//   - after a pack, before the chain looked for its next merge: packed, but groups may rest on
//     the board; the resume runs the chain to its end;
//   - after a shot without a merge, a chain's end, a continue's cleared rows or a new game: at
//     rest; it resumes as it is.
// The coin is never stored, so no resume brings one back.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/store/memory_store.h"
#include "tests/games/drop/drop_world.h"

namespace trio {
namespace {

using testing::Rows;

// At rest: no holes and no group. A 2 shot into column 1 lands under the 2 of the top row
// beside the 2 of column 0: three 2s make an 8 and leave a hole in column 0; packed, the 8
// meets the 8 of the top row, whose 16 then meets the 16 beside it, which leaves no hole.
const Rows kBeforeShot{{
    {4, 2, 8, 16, 0},  // row 6
    {2, 0, 0, 0, 0},   // row 5
    {16, 0, 0, 0, 0},  // row 4
    {},
    {},
    {},
    {},
}};
constexpr int kShotColumn = 1;

// What a player can see of a game and what the move wrote: the board, the next number, the
// scores, and every stored value the move touches.
struct GameState {
  Rows board;
  std::vector<int> slots;
  int score;
  int record;
  std::map<std::string, std::string> stored;
  bool operator==(const GameState&) const = default;
};

void PrintTo(const GameState& s, std::ostream* os) {
  *os << "score " << s.score << ", record " << s.record << ", stored:";
  for (const auto& [key, value] : s.stored) *os << "\n  " << key << " = " << value;
}

class M002ResumeTest : public testing::DropWorld {
 protected:
  M002ResumeTest() { FinishStoredGuide(); }

  // An empty store whose player has finished the guide; the tables stay.
  void NewInstallation() {
    store().DeleteAll();
    engine::DevLog::ClearRecent();
    FinishStoredGuide();
  }

  struct Frame {
    std::string after;
    engine::MemoryStore store;
  };

  engine::MemoryStore& Memory() { return static_cast<engine::MemoryStore&>(store()); }

  std::map<std::string, std::string> StoredValues() {
    std::map<std::string, std::string> values;
    auto put = [&](const StoredKey& key) {
      const std::string name(key.name());
      if (key.kind == StoredKind::Integer) values[name] = std::to_string(store().GetInt(name, -12345));
      if (key.kind == StoredKind::Float) values[name] = std::to_string(store().GetFloat(name, -12345));
      if (key.kind == StoredKind::String) values[name] = store().GetString(name, "<missing>");
    };
    for (const StoredKey& key : StoredKeys::AllFixed()) put(key);
    for (int type : {2, 5, 6}) put(StoredKeys::Achive(type));
    for (int task : {100101, 100104}) put(StoredKeys::Task(task));
    return values;
  }

  GameState State() { return {Board(), m().bloodList, m().m_score, m().m_maxScore, StoredValues()}; }

  // A new process on the store as `frame` left it.
  GameState ResumeFrom(const Frame& frame) {
    Memory() = frame.store;
    Restart();
    m().Start();
    EXPECT_FALSE(m().isPlaying);
    // The screen is not there yet, so nothing is announced for it to animate.
    EXPECT_TRUE(deletes_.empty() && drops_.empty());
    return State();
  }

  // One shot through its whole chain as the screen drives it, one step a frame, keeping the
  // store as it stands at the end of each frame.
  std::vector<Frame> PlayShot() {
    std::vector<Frame> frames;
    auto keep = [&](const std::string& after) { frames.push_back({after, Memory()}); };
    keep("before the shot");
    const int row = m().AddBock(kShotColumn);
    m().AddLife();
    keep("the shot in flight");
    m().Delete(M002::GetIndex(row, kShotColumn));
    keep("the shot's merge");
    for (int step = 1;; ++step) {
      const size_t merges = deletes_.size();
      m().Down();
      keep("pack " + std::to_string(step));
      m().AutoDelete();
      if (deletes_.size() == merges) break;
      keep("merge " + std::to_string(step) + " of the chain");
    }
    keep("the chain's end");
    return frames;
  }
};

TEST_F(M002ResumeTest, AKillBetweenTheStepsOfAMoveResumesToWhatTheFinishedMoveReached) {
  StoreSavedGame(BoardText(kBeforeShot), "0,0,2,0,0", 120);
  store().SetString("LocalData_Record_Score", "0,150,0");
  store().SetFloat("LocalData_OldPosY", -200);
  m().Start();
  ASSERT_EQ(Board(), kBeforeShot);

  const std::vector<Frame> frames = PlayShot();
  // The fixture shows both faults: a hole after the first merge, a resting group after a pack.
  ASSERT_EQ(deletes_.size(), 3u);
  ASSERT_FALSE(drops_.front().empty());
  const GameState uninterrupted = State();

  const GameState beforeShot = ResumeFrom(frames.front());
  const GameState finished = ResumeFrom(frames.back());
  EXPECT_EQ(finished, uninterrupted);
  EXPECT_EQ(finished.board, (Rows{{{4, 0, 0, 32, 0}, {16, 0, 0, 0, 0}, {}, {}, {}, {}, {}}}));
  EXPECT_EQ(finished.score, 210);
  EXPECT_EQ(finished.record, 210);
  EXPECT_NE(finished, beforeShot);
  for (const Frame& frame : frames) {
    SCOPED_TRACE("killed after " + frame.after);
    const bool shotStored = frame.after != "before the shot" && frame.after != "the shot in flight";
    EXPECT_EQ(ResumeFrom(frame), shotStored ? finished : beforeShot);
    EXPECT_EQ(store().GetFloat("LocalData_OldPosY", 0), -200);
    EXPECT_EQ(LogLinesWith("M002"), 0u);
  }
}

TEST_F(M002ResumeTest, ASaveAtRestResumesAsItWasSaved) {
  // Rows 6 to 2 hold no group; the shot 32 lands in row 1 of column 4, beside no equal number.
  const Rows full{{
      {2, 4, 2, 4, 2},
      {4, 2, 4, 2, 4},
      {2, 4, 2, 4, 2},
      {4, 2, 4, 2, 4},
      {2, 4, 2, 4, 2},
      {},
      {},
  }};
  struct Case {
    const char* name;
    std::function<void(M002&)> move;
  };
  const Case cases[] = {
      {"a shot without a merge",
       [](M002& m) {
         m.bloodList = {0, 0, 32, 0, 0};
         m.Delete(M002::GetIndex(m.AddBock(4), 4));
       }},
      {"a continue's cleared rows", [](M002& m) { m.Use(M002::GetIndex(2, 0), 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewInstallation();
    SetLife2({{32, 1}});
    StoreSavedGame(BoardText(full), "0,0,32,0,0", 120);
    store().SetString("LocalData_Record_Score", "0,120,0");
    Restart();
    m().Start();
    c.move(m());
    const GameState saved = State();

    EXPECT_EQ(ResumeFrom(Frame{c.name, Memory()}), saved);
    EXPECT_EQ(LogLinesWith("M002"), 0u);
  }
}

TEST_F(M002ResumeTest, ABoardAtRestWithoutANextNumberResumesWithANewOne) {
  StoreSavedGame(BoardText(kBeforeShot), "", 120);
  store().SetString("LocalData_Record_Score", "0,120,0");
  SetLife2({{16, 1}});

  m().Start();

  EXPECT_EQ(Board(), kBeforeShot);
  EXPECT_EQ(m().bloodList, (std::vector<int>{0, 0, 16, 0, 0}));
  EXPECT_EQ(m().m_score, 120);
  EXPECT_EQ(Stored("LocalData_OldLife"), "0,0,16,0,0");
  EXPECT_EQ(LogLinesWith("LocalData_OldLife"), 1u);
}

TEST_F(M002ResumeTest, OnlyASaveUnderGameTwosIdIsResumed) {
  for (int id : {1, 3, 4, -1}) {
    SCOPED_TRACE(id);
    NewInstallation();
    StoreSavedGame(BoardText(kBeforeShot), "0,0,8,0,0", 120);
    store().SetInt("LocalData_GameId", id);
    Restart();

    m().Start();

    EXPECT_EQ(m().GetMapMaxNumber(), 1);
    EXPECT_EQ(m().m_score, 0);
    EXPECT_EQ(Stored("LocalData_OldScore"), "0,0,0");
    EXPECT_EQ(store().GetInt("LocalData_GameId", 0), 2);
    EXPECT_EQ(LogLinesWith("LocalData_GameId"), 1u);
  }
}

struct ImpossibleSave {
  const char* name;
  const char* life;
  const char* scores;
  const char* key;  // the key the log line names
};

TEST_F(M002ResumeTest, ASaveHoldingAValueNoGameReachesStartsANewGame) {
  const ImpossibleSave cases[] = {
      {"a number in an unused slot", "4,0,8,0,0", "0,120,0", "LocalData_OldLife"},
      {"a next number no draw gives", "0,0,1024,0,0", "0,120,0", "LocalData_OldLife"},
      {"a score no merge adds up to", "0,0,8,0,0", "0,125,0", "LocalData_OldScore"},
      {"a score past the largest", "0,0,8,0,0", "0,2147483647,0", "LocalData_OldScore"},
  };
  for (const ImpossibleSave& c : cases) {
    SCOPED_TRACE(c.name);
    NewInstallation();
    StoreSavedGame(BoardText(kBeforeShot), c.life, 0);
    store().SetString("LocalData_OldScore", c.scores);
    store().SetFloat("LocalData_OldPosY", -200);
    Restart();

    m().Start();

    EXPECT_EQ(m().GetMapMaxNumber(), 1);
    EXPECT_EQ(m().m_score, 0);
    EXPECT_EQ(Stored("LocalData_OldGame"), BoardText(Rows{}));
    EXPECT_EQ(store().GetFloat("LocalData_OldPosY", -1), 0);
    EXPECT_EQ(LogLinesWith(c.key), 1u);
  }
}

TEST_F(M002ResumeTest, ANegativeScoreListReadsAsZeroScoresAndTheBoardResumes) {
  // The profile refuses the whole score list (no score is negative) and reports it; the game
  // then resumes its board at score 0, as game 1 does.
  StoreSavedGame(BoardText(kBeforeShot), "0,0,8,0,0", 0);
  store().SetString("LocalData_OldScore", "0,-50,0");
  Restart();

  m().Start();

  EXPECT_EQ(Board(), kBeforeShot);
  EXPECT_EQ(m().m_score, 0);
  EXPECT_EQ(LogLinesWith("LocalData_OldScore"), 1u);
}

struct ImpossiblePosition {
  const char* name;
  float x;
  float y;
  const char* key;
  float wantX;
  float wantY;
};

TEST_F(M002ResumeTest, ABoardPositionTheDescentNeverReachesGoesBackToTheTop) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const ImpossiblePosition cases[] = {
      {"y infinitely low", 0, -kInf, "LocalData_OldPosY", 0, 0},
      {"y infinitely high", 0, kInf, "LocalData_OldPosY", 0, 0},
      {"y above the top", 0, 5, "LocalData_OldPosY", 0, 0},
      {"y far below the end line", 0, -5000, "LocalData_OldPosY", 0, 0},
      {"x moved sideways", 30, -200, "LocalData_OldPosX", 0, -200},
      {"x infinite", kInf, -200, "LocalData_OldPosX", 0, -200},
  };
  for (const ImpossiblePosition& c : cases) {
    SCOPED_TRACE(c.name);
    NewInstallation();
    StoreSavedGame(BoardText(kBeforeShot), "0,0,8,0,0", 120);
    store().SetString("LocalData_Record_Score", "0,120,0");
    store().SetFloat("LocalData_OldPosX", c.x);
    store().SetFloat("LocalData_OldPosY", c.y);
    Restart();

    m().Start();

    EXPECT_EQ(Board(), kBeforeShot);
    EXPECT_EQ(m().m_score, 120);
    EXPECT_EQ(store().GetFloat("LocalData_OldPosX", -1), c.wantX);
    EXPECT_EQ(store().GetFloat("LocalData_OldPosY", -1), c.wantY);
    EXPECT_EQ(LogLinesWith(c.key), 1u);
    EXPECT_EQ(LogLinesWith("M002"), 1u);
  }
}

TEST_F(M002ResumeTest, ARecordNoScoreReachesReadsAsNoneAndNeverLiesBelowTheScore) {
  struct Case {
    const char* records;
    int want;
    size_t lines;  // a negative record is refused by the profile, then raised by the game
  };
  for (const Case c : {Case{"0,-10,0", 120, 2}, Case{"0,155,0", 120, 1}, Case{"0,50,0", 120, 1},
                       Case{"0,500,0", 500, 0}}) {
    SCOPED_TRACE(c.records);
    NewInstallation();
    StoreSavedGame(BoardText(kBeforeShot), "0,0,8,0,0", 120);
    store().SetString("LocalData_Record_Score", c.records);
    Restart();

    m().Start();

    EXPECT_EQ(m().m_score, 120);
    EXPECT_EQ(m().m_maxScore, c.want);
    EXPECT_EQ(LogLinesWith("LocalData_Record_Score"), c.lines);
  }
}

TEST_F(M002ResumeTest, LoadBloodRestoresOnlyThisGamesSavedNextNumber) {
  struct Case {
    const char* name;
    int gameId;
    bool guideDone;
    const char* life;
    int want;
    size_t logLines;
  };
  const Case cases[] = {
      {"this game's", 2, true, "0,0,2,0,0", 2, 0},
      {"the other board game's", 1, true, "1,2,3,4,5", 4, 0},
      {"a number no draw gives", 2, true, "0,0,1024,0,0", 4, 1},
      {"while the guide runs", 2, false, "0,0,16,0,0", 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewInstallation();
    SetLife2({{4, 1}});
    store().SetInt("LocalData_GameId", c.gameId);
    store().SetString("LocalData_OldLife", c.life);
    Restart();
    m().m_isFinishGuide = c.guideDone;

    m().LoadBlood();

    EXPECT_EQ(m().bloodList, (std::vector<int>{0, 0, c.want, 0, 0}));
    EXPECT_EQ(LogLinesWith("LocalData_OldLife"), c.logLines);
  }
}

TEST_F(M002ResumeTest, AGuideFlagOtherThanZeroOrOneReadsAsAGuideNotDone) {
  store().SetInt("LocalData_guide_game02", 7);
  StoreSavedGame(BoardText(kBeforeShot), "0,0,8,0,0", 120);
  Restart();

  m().Start();

  EXPECT_FALSE(m().m_isFinishGuide);
  EXPECT_EQ(m().GetBlood(), 2);
  EXPECT_EQ(LogLinesWith("LocalData_guide_game02"), 1u);
}

TEST_F(M002ResumeTest, AScoreAtItsLargestStaysAScoreTheNextStartResumes) {
  const int largest = 2147483640;
  StoreSavedGame(BoardText(kBeforeShot), "0,0,2,0,0", largest);
  store().SetString("LocalData_Record_Score", "0," + std::to_string(largest) + ",0");
  m().Start();
  const int row = m().AddBock(kShotColumn);
  m().Delete(M002::GetIndex(row, kShotColumn));
  EXPECT_EQ(m().m_score, largest);

  Restart();
  m().Start();
  EXPECT_EQ(m().m_score, largest);
  EXPECT_EQ(m().m_maxScore, largest);
  EXPECT_EQ(LogLinesWith("M002"), 0u);
}

}  // namespace
}  // namespace trio
