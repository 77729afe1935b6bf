// Resuming a saved game: only this game's save, only values its rules can reach, and the move
// it was saved in finished. The screen calls one step a frame and the store keeps whole frames,
// so a save may stand after a merge whose cells are not packed yet or after a pack whose chain
// has not looked for its next merge.
#include <cmath>
#include <string>

#include "core/configs.h"
#include "core/gm.h"
#include "core/stored_keys.h"
#include "games/drop/m002.h"
#include "platform/log/dev_log.h"
#include "platform/world.h"

namespace trio {

namespace {

engine::KeyValueStore& Store() { return *engine::World::Get().store; }

// One line naming the key whose stored value makes the save impossible to resume.
bool Refuse(const StoredKey& key, const std::string& text) {
  engine::DevLog::Write("M002: the saved game cannot be restored (" + std::string(key.name()) + " holds \"" +
                        text + "\"); a new game starts");
  return false;
}

void ReportPosition(const StoredKey& key, float value) {
  engine::DevLog::Write("M002: " + std::string(key.name()) + " holds " + std::to_string(value) +
                        ", which the descent never reaches; it reads as 0, where the board starts");
}

}  // namespace

bool M002::LoadMapData() {
  ClearMap();
  if (ResumeSavedGame()) return true;
  ClearMap();
  PrepareNewGame();
  FillLife();
  // A fresh board cannot carry the score of a game that is not resumed.
  m_score = 0;
  m_maxScore = ReadRecord(m_score);
  return false;
}

bool M002::ResumeSavedGame() {
  GM& gm = GM::GetInstance();
  // While the guide runs its fixed shots need an empty board, so nothing is resumed.
  if (!gm.isSavedGame() || !m_isFinishGuide) return false;
  // The board and slot texts stay behind when another game is saved.
  if (const int id = gm.GetSavedGameID(); id != kGameId)
    return Refuse(StoredKeys::GameId, std::to_string(id));
  if (!LoadLocalData()) return Refuse(StoredKeys::OldGame, gm.GetSavedGameMap());
  const int score = gm.GetScore(kGameId);
  if (!IsScore(score)) return Refuse(StoredKeys::OldScore, ReadString(Store(), StoredKeys::OldScore));
  if (gm.GetSavedLife().empty()) {
    // Every save writes the slots with the board, so only damage loses them; the board itself is
    // a finished move, which would have drawn the next number.
    engine::DevLog::Write("M002: LocalData_OldLife holds no next number; the resumed game draws a new one");
    FillLife();
  } else if (!LoadLocalLife()) {
    return Refuse(StoredKeys::OldLife, gm.GetSavedLife());
  }
  m_score = score;
  m_maxScore = ReadRecord(score);
  CheckSavedPosition();
  CompleteMove();
  return true;
}

void M002::LoadBlood() {
  GM& gm = GM::GetInstance();
  if (m_isFinishGuide && gm.GetSavedGameID() == kGameId) {
    if (LoadLocalLife()) return;
    engine::DevLog::Write("M002: the saved next number cannot be restored (LocalData_OldLife holds \"" +
                          gm.GetSavedLife() + "\"); a new one is drawn");
  }
  FillLife();
}

void M002::CompleteMove() {
  // Each merge empties at least one cell, so the chain ends.
  for (;;) {
    PackColumns();
    const int target = ChainTarget();
    if (target < 0) break;
    // The screen is not showing the game yet, so nothing is announced for it to animate.
    Collapse(GetMergeGroup(target), target);
  }
}

bool M002::ReadGuideFlag() const {
  const int flag = ReadInt(Store(), StoredKeys::GuideGame02);
  if (flag != 0 && flag != 1)
    engine::DevLog::Write("M002: LocalData_guide_game02 holds " + std::to_string(flag) +
                          ", neither 0 nor 1; the guide reads as not finished");
  return flag == 1;
}

int M002::ReadRecord(int score) const {
  GM& gm = GM::GetInstance();
  const int record = gm.GetScoreRecord(kGameId);
  if (IsScore(record) && record >= score) return record;
  engine::DevLog::Write("M002: LocalData_Record_Score holds " + std::to_string(record) +
                        " for this game, which is no record of the score " + std::to_string(score) +
                        "; the record reads as that score");
  // Raises a record stored below the score; one stored above it stays as it is.
  gm.SaveScoreRecord(kGameId, score);
  return score;
}

void M002::CheckSavedPosition() const {
  const engine::Vec2 pos = GM::GetInstance().GetSavedPos();
  // The descent moves the board straight down, never sideways and never above its start.
  const bool xReached = std::isfinite(pos.x) && pos.x == 0;
  const bool yReached = std::isfinite(pos.y) && pos.y <= 0 && pos.y >= kLowestBoardY;
  if (!xReached) ReportPosition(StoredKeys::OldPosX, pos.x);
  if (!yReached) ReportPosition(StoredKeys::OldPosY, pos.y);
  if (!xReached || !yReached)
    GM::GetInstance().SaveGame("", "", xReached ? GM::kKeepPos : 0, yReached ? GM::kKeepPos : 0);
}

bool M002::IsNextNumber(int value) const {
  if (value == kGuideNumber) return true;
  for (const TLife& life : Configs::TLifes2)
    if (life.Percent > 0 && life.Number == value && IsBoardNumber(value)) return true;
  return false;
}

}  // namespace trio
