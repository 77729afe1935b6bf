// Game 3's part of the kill storm: from the colour-link card's Play to a level and one of its
// open checkpoints (or straight onto the checkpoint a restart resumes), then random drags, part
// of the solution or all of it, computed from the checkpoint's map text; after a solve the
// result panel's next or home, or nothing; an unsolved board is left now and then through the
// pause dialog's home, restart or continue. Half the solving runs are killed the moment the solve
// is on disk, which must hold its award too. Every restart must bring back the checkpoint in
// play, or show the cards with the solved count when none is in play; the solved records and the
// diamonds never go backwards, and the diamonds grow only by the awards of first solves (and the
// rewards of the levels gained, should a drag confirm a level-up dialog).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/kill_storm_games.h"
#include "app/link_solution.h"
#include "app/merge_screen.h"
#include "app/process.h"
#include "app/stored_db.h"

namespace trio::testing {

namespace {

constexpr int kLevel = 301;
// The checkpoint buttons the first screen of the level's list shows (five rows of four).
constexpr size_t kButtonsShown = 20;
const char* kOpenLevel =
    "drag 500 600 100 600 0.3\nwait 1\ndrag 500 600 100 600 0.3\nwait 1\n"
    "tap panel_content/gamelist/gamelist/strip/card2/panel/btn_play\nwait 1\n"
    "tap panel_content/G003/panel/ScrollViewLv/gamebox_LV/G00305\nwait 1\n";
const std::string kBoard = "gamelist/content/G00301/board/gameBox";

std::vector<CellPoint> CentresOf(const std::vector<std::string>& tree, const std::string& pathEnd) {
  std::vector<CellPoint> points;
  for (const std::string& l : tree)
    if (Path(l).ends_with(pathEnd)) points.push_back({Number(l, "x"), Number(l, "y")});
  return points;
}

std::string TextOf(const std::vector<std::string>& tree, const std::string& pathEnd) {
  for (const std::string& l : tree)
    if (Path(l).ends_with(pathEnd)) return Text(l);
  return "<none>";
}

// Position from 1 of checkpoint `id` in the table (of level `lv` only, when given); 0 for none.
int PositionOf(int id, int lv = 0) {
  int n = 0;
  for (const LinkCheckpoint& cp : LinkCheckpoints()) {
    if (lv != 0 && cp.lv != lv) continue;
    ++n;
    if (cp.id == id) return n;
  }
  return 0;
}

// The diamonds first solves pay for raising the game record from `from` to `to`.
int AwardsBetween(int from, int to) {
  int sum = 0;
  for (const LinkCheckpoint& cp : LinkCheckpoints())
    if (cp.id > from && cp.id <= to) sum += cp.award;
  return sum;
}

struct Snapshot {
  int gameId = 0;
  int checkPoint = 0;  // the checkpoint in play (game 3's score)
  int record = 0;      // the highest checkpoint solved
  int levelRecord = 0;
  int diamonds = 0;
  int lv = 1;

  static Snapshot Read(const std::string& db) {
    Snapshot s;
    s.gameId = std::atoi(ReadKey(db, "LocalData_GameId").value.c_str());
    s.checkPoint = ListItem(ReadKey(db, "LocalData_OldScore").value, 2);
    s.record = ListItem(ReadKey(db, "LocalData_Record_Score").value, 2);
    s.levelRecord =
        std::atoi(ReadKey(db, "LocalData_G003_Record_Score_" + std::to_string(kLevel)).value.c_str());
    s.diamonds = std::atoi(ReadKey(db, "LocalData_Diamond").value.c_str());
    const std::string lv = ReadKey(db, "LocalData_Lv").value;
    s.lv = lv.empty() ? 1 : std::atoi(lv.c_str());
    return s;
  }
  std::string Describe() const {
    return "game id " + std::to_string(gameId) + ", checkpoint " + std::to_string(checkPoint) + ", record " +
           std::to_string(record) + ", level record " + std::to_string(levelRecord) + ", diamonds " +
           std::to_string(diamonds) + ", level " + std::to_string(lv);
  }
};

// The rewards of the player levels above `from` up to `to`.
int LevelRewards(int from, int to) {
  std::ifstream in(std::string(TRIO_SOURCE_ASSETS) + "/Config/Player.json");
  int sum = 0;
  for (const nlohmann::json& r : nlohmann::json::parse(in)) {
    const int id = r.at("ID").get<int>();
    if (id > from && id <= to) sum += r.at("Item").get<int>();
  }
  return sum;
}

class LinkStorm : public StormGame {
 public:
  LinkStorm(StormSite& site, FaultLog& faults)
      : site_(site),
        notResumed_(faults.Add("checkpoint in play not resumed")),
        solvedShownDiffers_(faults.Add("solved count shown differs")),
        recordBackwards_(faults.Add("solved record backwards")),
        diamondsBackwards_(faults.Add("diamonds backwards")),
        awardTwice_(faults.Add("award paid twice")),
        awardLost_(faults.Add("award lost")) {}

  // Where the checkpoint buttons of the level and the cells of a board sit: the first level's
  // first checkpoint opened once.
  void Prepare() override {
    const std::string stages = site_.File("stages.jsonl"), board = site_.File("board.jsonl");
    std::ofstream(site_.File("prepare.txt"))
        << "wait 2.5\n"
        << kOpenLevel << "tree " << stages << "\ntap panel_content/G003/panel/ScrollView/gamebox/G00300\n"
        << "wait 1.5\ntree " << board << "\nquit\n";
    EXPECT_EQ(RunTrio(site_.Args(site_.File("prepare.txt"))).exitStatus, 0);
    buttons_ = CentresOf(TreeLines(stages), "ScrollView/gamebox/G00300");
    cells_ = CentresOf(TreeLines(board), kBoard + "/game_block/G00302");
    EXPECT_GE(buttons_.size(), kButtonsShown) << "the checkpoint buttons of the first level";
    EXPECT_EQ(cells_.size(), 25u) << "the cells of the first checkpoint";
    buttons_.resize(std::min(buttons_.size(), kButtonsShown));
  }

  PlayRun Plan() override {
    before_ = Snapshot::Read(site_.Db());
    PlayRun run;
    std::ostringstream s;
    s << "wait 2.5\n";
    // A checkpoint in play opens at start; otherwise the player picks one of the level.
    int id = before_.checkPoint;
    if (before_.gameId != 3 || !FindLinkCheckpoint(id)) {
      run.newGame = true;
      const int button = PickButton();
      id = LinkCheckpoints()[static_cast<size_t>(button)].id;
      const CellPoint at = buttons_.empty() ? CellPoint{0, 0} : buttons_[static_cast<size_t>(button)];
      s << kOpenLevel << "tap " << at.x << " " << at.y << "\nwait 1.5\n";
    }
    const bool solves = PlayBoard(id, s);
    if (solves) s << AfterSolve(id);
    if (!solves && site_.OneIn(4)) s << PauseChoice();
    s << "wait 600\n";
    run.script = s.str();
    run.span = SpanOf(run.script);
    solving_ += solves ? 1 : 0;
    if (solves && site_.OneIn(2)) {
      const std::string db = site_.Db();
      const int record = before_.record;
      run.killNow = [db, record] {
        return ListItem(ReadKey(db, "LocalData_Record_Score").value, 2) > record;
      };
    }
    return run;
  }

  void Killed(int kill, const PlayRun& run) override {
    killed_ = Snapshot::Read(site_.Db());
    newGames_ += run.newGame ? 1 : 0;
    CheckProgress(kill, before_, killed_, "during play");
  }

  void Restarted(int kill, const std::vector<std::string>& tree) override {
    const Snapshot resumed = Snapshot::Read(site_.Db());
    CheckProgress(kill, killed_, resumed, "across the restart");
    CheckAwards(kill, before_, resumed);
    solved_ += resumed.record > before_.record ? 1 : 0;
    if (resumed.gameId == 3) {
      ++boards_;
      CheckResumedBoard(kill, resumed, tree);
    } else if (HasNode(tree, "card2/panel/m_txt_maxScore03")) {
      ++cards_;
      const std::string shown = TextOf(tree, "card2/panel/m_txt_maxScore03");
      const std::string solved = std::to_string(PositionOf(resumed.record)) + "/";
      if (!shown.starts_with(solved))
        solvedShownDiffers_.Saw(kill, "the card shows " + shown + " with " + resumed.Describe());
    }
  }

  std::string Counts() const override {
    std::ostringstream s;
    s << "restarts showing the checkpoint in play " << boards_ << ", the cards " << cards_
      << "; checkpoints opened " << newGames_ << "; runs solving " << solving_ << "; first solves kept "
      << solved_;
    return s.str();
  }

 private:
  // A button of the level's first screen: mostly the newest open checkpoint, else any open one.
  int PickButton() {
    const int open = std::min(PositionOf(before_.levelRecord, kLevel), static_cast<int>(buttons_.size()) - 1);
    return site_.OneIn(2) ? std::max(open, 0) : site_.Between(0, std::max(open, 0));
  }

  // Random drags, part of the solution or all of it; true for all of it.
  bool PlayBoard(int id, std::ostringstream& s) {
    const LinkCheckpoint* cp = FindLinkCheckpoint(id);
    if (!cp || cells_.empty() || static_cast<size_t>(cp->row * cp->col) != cells_.size()) return false;
    std::vector<int> colors(static_cast<size_t>(cp->target));
    for (int c = 1; c <= cp->target; ++c) colors[static_cast<size_t>(c - 1)] = c;
    // The tutorial checkpoint's guide takes the colours in their order.
    if (cp->id != LinkCheckpoints().front().id) std::shuffle(colors.begin(), colors.end(), site_.Rng());
    const int mode = site_.Between(0, 2);
    const int solvedColors = mode == 0 ? cp->target : mode == 1 ? site_.Between(1, cp->target - 1) : 0;
    if (mode != 0) RandomDrags(s);
    for (int k = 0; k < solvedColors; ++k)
      s << DragsFor(SolutionOf(*cp, colors[static_cast<size_t>(k)]), cells_) << "wait "
        << site_.Uniform(0.1, 0.4) << "\n";
    if (mode == 1) RandomDrags(s);
    return mode == 0;
  }

  void RandomDrags(std::ostringstream& s) {
    const int last = static_cast<int>(cells_.size()) - 1;
    for (int n = site_.Between(1, 5); n > 0; --n) {
      const CellPoint a = cells_[static_cast<size_t>(site_.Between(0, last))];
      const CellPoint b = cells_[static_cast<size_t>(site_.Between(0, last))];
      s << "drag " << a.x << " " << a.y << " " << b.x << " " << b.y << " " << site_.Uniform(0.2, 0.8)
        << "\nwait " << site_.Uniform(0.1, 0.5) << "\n";
    }
  }

  // The wave and the result panel; the back key closes a level-up dialog above the panel unpaid
  // (the panel itself ignores it); then the next checkpoint of the level, home, or nothing.
  std::string AfterSolve(int id) {
    std::ostringstream s;
    s << "wait 2.5\nback\nwait 0.5\n";
    const LinkCheckpoint* cp = FindLinkCheckpoint(id);
    const LinkCheckpoint* next = cp ? FindLinkCheckpoint(cp->next) : nullptr;
    switch (site_.Between(0, 2)) {
      case 0:
        if (!next || next->lv != kLevel) break;
        s << "tap panel_dialog/cover/G00303/m_btn_next\nwait 1.5\n";
        if (site_.OneIn(2)) PlayBoard(next->id, s);
        break;
      case 1:
        s << "tap panel_dialog/cover/G00303/m_btn_home\nwait 1.5\n";
        break;
      default:
        break;
    }
    return s.str();
  }

  // The back key's pause dialog, left by home, restart or continue.
  std::string PauseChoice() {
    const char* buttons[] = {"m_btn_home", "m_btn_refresh", "m_btn_continue"};
    return std::string("back\nwait 1\ntap panel_dialog/cover/pause/") + buttons[site_.Between(0, 2)] +
           "\nwait 1.5\n";
  }

  void CheckProgress(int kill, const Snapshot& from, const Snapshot& to, const char* when) {
    const std::string what = std::string(when) + ", from " + from.Describe() + " to " + to.Describe();
    if (to.record < from.record || to.levelRecord < from.levelRecord) recordBackwards_.Saw(kill, what);
    if (to.diamonds < from.diamonds) diamondsBackwards_.Saw(kill, what);
  }

  // Over a run and its restart, the diamonds grow by the awards of the checkpoints first solved,
  // and by no more than the rewards of the player levels gained besides.
  void CheckAwards(int kill, const Snapshot& from, const Snapshot& to) {
    const int awards = AwardsBetween(from.record, to.record);
    const int gained = to.diamonds - from.diamonds;
    const std::string what = "diamonds grew by " + std::to_string(gained) + ", first solves award " +
                             std::to_string(awards) + ", from " + from.Describe() + " to " + to.Describe();
    if (gained > awards + LevelRewards(from.lv, to.lv)) awardTwice_.Saw(kill, what);
    if (gained < awards) awardLost_.Saw(kill, what);
  }

  void CheckResumedBoard(int kill, const Snapshot& resumed, const std::vector<std::string>& tree) {
    const LinkCheckpoint* cp = FindLinkCheckpoint(resumed.checkPoint);
    const std::string stage = TextOf(tree, "G00301/header/txt_stage");
    if (!cp || !HasNode(tree, kBoard) || stage != "Stage " + std::to_string(cp->level))
      notResumed_.Saw(kill, "the board shows \"" + stage + "\" with " + resumed.Describe());
  }

  StormSite& site_;
  std::vector<CellPoint> buttons_, cells_;
  Snapshot before_, killed_;
  int boards_ = 0, cards_ = 0, newGames_ = 0, solving_ = 0, solved_ = 0;
  Fault &notResumed_, &solvedShownDiffers_, &recordBackwards_, &diamondsBackwards_, &awardTwice_, &awardLost_;
};

}  // namespace

std::unique_ptr<StormGame> MakeLinkStorm(StormSite& site, FaultLog& faults) {
  return std::make_unique<LinkStorm>(site, faults);
}

}  // namespace trio::testing
