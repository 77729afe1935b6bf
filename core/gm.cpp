/*
 * Keeps the player's progress in memory and in the key-value store side by side. Init puts the
 * installation date in place, then loads the profile fields through range checks that report
 * damaged values to m_report. Later gains and spendings change the field first, write the store
 * next and raise the event last, so a listener finds both already up to date. Scores, flags and
 * skin lists have no field: they are read from the store at each call. Game, skin and level ids
 * count from 1, while the lists behind them count from 0.
 */
#include "core/gm.h"

#include <algorithm>
#include <limits>

#include "core/configs.h"
#include "core/global_event_handle.h"
#include "core/stored_lists.h"
#include "platform/log/dev_log.h"
#include "platform/time/calendar.h"
#include "platform/time/random_seed.h"
#include "platform/time/uniform_int.h"
#include "platform/world.h"

namespace trio {

namespace {

engine::KeyValueStore& Store() { return *engine::World::Get().store; }
engine::LocalDateTime Now() { return engine::World::Get().clock->LocalNow(); }

// Balances and experience never wrap around.
int SaturatedAdd(int a, int64_t b) {
  // The sum is formed in 64 bits and only then clamped, since an int sum could overflow before the
  // clamp saw it: 2147483647 + 1 stays 2147483647.
  return static_cast<int>(std::clamp<int64_t>(int64_t{a} + b, std::numeric_limits<int32_t>::min(),
                                              std::numeric_limits<int32_t>::max()));
}

// The level table is keyed by the level number as text. Callers test the result for null, because
// a level may have no row.
const TPlayer* PlayerLevel(int level) { return Configs::TPlayers.Find(std::to_string(level)); }

constexpr int kMaxInt = std::numeric_limits<int32_t>::max();
// Game ids run from 1 to 3; 0 is also accepted on reading and means that no game is saved.
constexpr int kLastGameId = 3;
constexpr int kLastSkinId = 2;
constexpr int kMaxFinishCount = 10;
// Skin states: 0 owned, 1 locked, 2 on trial.
constexpr ListRules kSkinStates{{0, 2}, kAnyLength};
// Scores, best scores and checkpoint ids are never negative.
constexpr ListRules kScores{{0, kMaxInt}, kAnyLength};
// A colour-link level record: -1 locked, 0 unlocked, else a checkpoint id.
constexpr StoredRange kLevelRecord{-1, kMaxInt};

}  // namespace

std::unique_ptr<GM> GM::g_intance;

GM::GM() : m_random(engine::RandomSeeds::Next()) {}

GM& GM::GetInstance() {
  // The constructor is private, so std::make_unique could not call it; hence the plain new.
  if (!g_intance) g_intance.reset(new GM());
  return *g_intance;
}

EventList<> GM::LevelGainHandle;

void GM::ResetInstance() {
  g_intance.reset();
  LevelGainHandle.Clear();
}

bool GM::Init() {
  SaveInstallTime();
  LoadLocalData();
  return true;
}

void GM::LoadLocalData() {
  diamond = ReadChecked(StoredKeys::Diamond, {0, kMaxInt});
  // The level has to be read before the experience, because its threshold sets the upper bound
  // that the experience is checked against.
  lv = ReadChecked(StoredKeys::Lv, {1, kMaxInt});
  exp = ReadChecked(StoredKeys::Exp, ExpRange(lv));
  if (lv > kMaxLv) {
    // Past the last level the cap applies at once, for good, as the next gain would apply it.
    m_report.Damaged(StoredKeys::Lv, std::to_string(lv), "it reads as the last level");
    // Only the level is cut here. Experience beyond the last level's threshold is trimmed by the
    // next AddExp.
    lv = kMaxLv;
    WriteInt(Store(), StoredKeys::Lv, lv);
  }
  m_gameId = ReadChecked(StoredKeys::GameId, {0, kLastGameId});
  m_skinID = ReadChecked(StoredKeys::SkinID, {1, kLastSkinId});
  // A locked skin cannot be in use; the interface would wear a skin the player does not have.
  constexpr int kLocked = 1;
  const std::vector<int> skins = GetSkinData();
  // Skin id n sits at index n - 1, so skin 2 is looked up in skins[1]. A list too short to hold
  // the id leaves the choice as it is, and a skin on trial (2) passes.
  if (static_cast<size_t>(m_skinID) <= skins.size() && skins[static_cast<size_t>(m_skinID) - 1] == kLocked) {
    m_report.Damaged(StoredKeys::SkinID, std::to_string(m_skinID), "that skin is locked; skin 1 is in use");
    m_skinID = 1;
    // The store is corrected along with the field because GetLocalSkinID reads the store, not
    // m_skinID.
    WriteInt(Store(), StoredKeys::SkinID, m_skinID);
  }
}

int GM::ReadChecked(const StoredKey& key, StoredRange range) const {
  return ReadIntInRange(Store(), key, range, m_report);
}

std::vector<int> GM::ReadList(const StoredKey& key, const ListRules& rules) {
  return ReadIntList(Store(), key, m_report, rules);
}

StoredRange GM::ExpRange(int level) {
  // The threshold itself is still a legal value, since AddExp leaves a level only when it is
  // exceeded: with a threshold of 100, stored experience may be 0 to 100.
  const TPlayer* record = PlayerLevel(level);
  // Without a threshold to leave the level by, experience only gathers.
  return {0, record && record->Exp > 0 ? record->Exp : kMaxInt};
}

// ---- diamonds

int GM::AddDiamond(int value, bool isPlayAni) {
  diamond = SaturatedAdd(diamond, value);
  WriteInt(Store(), StoredKeys::Diamond, diamond);
  // Listeners get the requested amount, even when the balance was clamped and grew by less.
  GlobalEventHandle::EmitGetDiamondHandle(value, isPlayAni);
  return diamond;
}

void GM::ConsumeGEM(int value) {
  // The value is widened before the minus sign, as negating the smallest int would overflow.
  diamond = SaturatedAdd(diamond, -int64_t{value});
  WriteInt(Store(), StoredKeys::Diamond, diamond);
  GlobalEventHandle::EmitConsumeDiamondHandle(value);
}

// ---- experience

bool GM::AddExp(int value) {
  // One gain can cross several levels. With thresholds of 100, 150 and 200 for levels 1 to 3,
  // level 1 with 90 experience gaining 170 holds 260: minus 100 gives level 2 with 160, minus 150
  // gives level 3 with 10. LevelGainHandle is raised twice, while the hub announces false once and
  // then true once.
  exp = SaturatedAdd(exp, value);
  const TPlayer* last = PlayerLevel(kMaxLv);
  if (lv >= kMaxLv) {
    // A level stored past the last one is brought back for good, not only in memory.
    if (lv > kMaxLv) WriteInt(Store(), StoredKeys::Lv, kMaxLv);
    lv = kMaxLv;
    // Trimmed to the threshold, the experience cannot exceed it, so the check further down returns
    // false and the last level is never left.
    if (last && exp > last->Exp) exp = last->Exp;
  }
  // Each gain is stored and announced before levels are worked out. During this first announcement
  // the old level still stands, and the experience may exceed its threshold.
  WriteInt(Store(), StoredKeys::Exp, exp);
  GlobalEventHandle::EmitAddExpHandle(false);

  const TPlayer* record = PlayerLevel(lv);
  // A level is left only when the experience exceeds its threshold strictly. A threshold that
  // is not positive could never be worked off, so such a level is not left.
  if (!record || record->Exp <= 0 || record->Exp >= exp) return false;
  // The check above has already proved the first step, so the condition is tested only from the
  // second level on.
  do {
    ++lv;
    exp -= record->Exp;
    // Raised in the middle of the climb: the fields show the new level, but the store keeps the
    // old one until the loop is done.
    LevelGainHandle();
    // When the next level has no row, the previous threshold stays in force for it.
    if (const TPlayer* next = PlayerLevel(lv)) record = next;
  } while (lv < kMaxLv && record->Exp > 0 && record->Exp < exp);
  // The last level keeps at most its own threshold: nothing is gained past the cap.
  if (lv >= kMaxLv && last && exp > last->Exp) exp = last->Exp;

  engine::KeyValueStore& store = Store();
  WriteInt(store, StoredKeys::Exp, exp);
  WriteInt(store, StoredKeys::Lv, lv);
  GlobalEventHandle::EmitAddExpHandle(true);
  return true;
}

// ---- the saved game

bool GM::isSavedGame() const { return GetSavedGameID() != 0; }

// Reads the store, not m_gameId. SetGameId changes only the field, so the two can differ.
int GM::GetSavedGameID() const { return ReadChecked(StoredKeys::GameId, {0, kLastGameId}); }

// Setting 0 makes isSavedGame false but leaves the stored map, life and position untouched.
void GM::SetSavedGameID(int value) {
  m_gameId = value;
  WriteInt(Store(), StoredKeys::GameId, value);
}

std::string GM::GetSavedGameMap() const { return ReadString(Store(), StoredKeys::OldGame); }

std::string GM::GetSavedLife() const { return ReadString(Store(), StoredKeys::OldLife); }

engine::Vec2 GM::GetSavedPos() const {
  engine::KeyValueStore& store = Store();
  return {ReadFloat(store, StoredKeys::OldPosX), ReadFloat(store, StoredKeys::OldPosY)};
}

void GM::SaveGame(std::string_view value, std::string_view life, float x, float y) {
  engine::KeyValueStore& store = Store();
  if (!value.empty()) WriteString(store, StoredKeys::OldGame, value);
  if (!life.empty()) WriteString(store, StoredKeys::OldLife, life);
  // The exact comparison works because callers pass the constant itself, and a float holds 9999999
  // exactly. The game id is not written here; SetSavedGameID does that.
  if (x != kKeepPos) WriteFloat(store, StoredKeys::OldPosX, x);
  if (y != kKeepPos) WriteFloat(store, StoredKeys::OldPosY, y);
}

// ---- scores

void GM::SaveScore(int gameID, int score) {
  UpdateIntListElement(Store(), StoredKeys::OldScore, gameID, score, 3, m_report, kScores);
}

int GM::GetScore(int gameID) { return IntListElement(ReadList(StoredKeys::OldScore, kScores), gameID, 0); }

void GM::SaveScoreRecord(int gameID, int score) {
  const std::vector<int> list = ReadList(StoredKeys::RecordScore, kScores);
  if (gameID < 1 || static_cast<size_t>(gameID) > list.size()) return;
  // Equalling the record is no new record: with 50 stored, 50 ends here and 51 goes on.
  if (score <= list[static_cast<size_t>(gameID) - 1]) return;
  if (!UpdateIntListElement(Store(), StoredKeys::RecordScore, gameID, score, 3, m_report, kScores)) return;

  // The list is read again so that the announcement carries the stored values. The texts of all
  // three games go out, whichever one improved; texts[0] belongs to game 1.
  const std::vector<int> updated = ReadList(StoredKeys::RecordScore, kScores);
  GlobalEventHandle::MaxScoreTexts texts;
  for (size_t i = 0; i < texts.size(); ++i)
    texts[i] = std::to_string(IntListElement(updated, static_cast<int>(i) + 1, 0));
  GlobalEventHandle::OnRefreshMaxScoreHandle(texts);
}

int GM::GetScoreRecord(int gameID) {
  return IntListElement(ReadList(StoredKeys::RecordScore, kScores), gameID, 0);
}

void GM::SaveG003ScoreRecord(int LvID, int CheckPoint) {
  RaiseIntText(Store(), StoredKeys::G003RecordScore(LvID), CheckPoint, kLevelRecord, m_report);
}

int GM::GetG003ScoreRecord(int LvID) {
  return ReadIntText(Store(), StoredKeys::G003RecordScore(LvID), kLevelRecord, m_report);
}

// ---- first-time flags

bool GM::isFirstGame() const { return ReadChecked(StoredKeys::FirstGame, {0, 1}) == 0; }

void GM::SetFristGame() { WriteInt(Store(), StoredKeys::FirstGame, 1); }

bool GM::IsFirstFinishGame() const {
  // Counts 0 and 1 pass, so the answer stays true until a second finish has been counted.
  return ReadChecked(StoredKeys::IsFirstFinish, {0, kMaxFinishCount}) < 2;
}

void GM::SetFirstFinishGame() {
  const int count = ReadChecked(StoredKeys::IsFirstFinish, {0, kMaxFinishCount});
  // The last write stores 10, which keeps the counter inside the range it is read with.
  if (count <= 9) WriteInt(Store(), StoredKeys::IsFirstFinish, count + 1);
}

// Any number is a share flag: only 0 means not yet rewarded today.
bool GM::isFirstShare() const { return ReadChecked(StoredKeys::FirstShare, {}) == 0; }

void GM::ResetFirstShare(int value) { WriteInt(Store(), StoredKeys::FirstShare, value); }

// ---- installation date

void GM::SaveInstallTime() {
  const std::string text = ReadString(Store(), StoredKeys::InitTime);
  // The default text means nothing is stored yet, so a first run is not reported as damage. A
  // readable date is kept, otherwise each start would move the installation day.
  if (text != StoredKeys::InitTime.defaultText) {
    if (engine::ParseDate(text)) return;
    m_report.Damaged(StoredKeys::InitTime, text, "today is stored as the installation date");
  }
  WriteStoredDate(Store(), StoredKeys::InitTime, Now());
}

// Only reads, without repairing the store. A missing or unreadable date comes back as now, which
// makes IsNewUser true.
engine::LocalDateTime GM::GetInstallTime() {
  const engine::LocalDateTime now = Now();
  const std::string text = ReadString(Store(), StoredKeys::InitTime);
  if (text == StoredKeys::InitTime.defaultText) return now;
  if (std::optional<engine::LocalDateTime> date = engine::ParseDate(text)) return *date;
  m_report.Damaged(StoredKeys::InitTime, text, "the installation date reads as now");
  return now;
}

bool GM::IsNewUser() { return engine::WholeDaysBetween(GetInstallTime(), Now()) == 0; }

// ---- skins

int GM::GetLocalSkinID() const { return ReadChecked(StoredKeys::SkinID, {1, kLastSkinId}); }

// Takes the id as given, with no check that the skin is owned. Field and store are both set before
// the event, so listeners may read either.
void GM::SetLocalSkinID(int id) {
  m_skinID = id;
  WriteInt(Store(), StoredKeys::SkinID, id);
  GlobalEventHandle::DoTransiformSkin();
}

std::vector<int> GM::GetSkinData() { return ReadList(StoredKeys::SkinData, kSkinStates); }

// Changes the status alone; the skin in use stays the same, so ResetSkinFreeTime has to switch it
// separately.
void GM::SetSkinData(int skinID, int status) {
  UpdateIntListElement(Store(), StoredKeys::SkinData, skinID, status, 2, m_report, kSkinStates);
}

engine::LocalDateTime GM::GetSkinFreeTime(int skinID) {
  const engine::LocalDateTime now = Now();
  const std::vector<engine::LocalDateTime> dates =
      ReadDateList(Store(), StoredKeys::SkinFreeTime, now, m_report);
  if (skinID < 1 || static_cast<size_t>(skinID) > dates.size()) return now;
  return dates[static_cast<size_t>(skinID) - 1];
}

void GM::SetSkinFreeTime(int skinID, const engine::LocalDateTime& time) {
  WriteDateListEntry(Store(), StoredKeys::SkinFreeTime, skinID, time, Now(), m_report);
}

void GM::ResetSkinFreeTime() {
  constexpr int kTrialDays = 3;
  const std::vector<int> skins = GetSkinData();
  for (size_t i = 1; i <= skins.size(); ++i) {
    if (skins[i - 1] != 2) continue;
    const int skinID = static_cast<int>(i);
    // The trial date is a midnight: the trial ends once a whole day has passed after three.
    const engine::LocalDateTime end = engine::AddDays(GetSkinFreeTime(skinID), kTrialDays);
    // A trial dated 1 March has its end at 4 March 00:00. During 4 March the difference is 0 and
    // the trial goes on; from 5 March 00:00 it is 1 and the skin is locked.
    if (engine::WholeDaysBetween(end, Now()) <= 0) continue;
    SetSkinData(skinID, 1);
    // A player wearing the expired skin falls back to skin 1. The skin is already locked when the
    // event is raised.
    if (skinID == m_skinID) {
      m_skinID = 1;
      WriteInt(Store(), StoredKeys::SkinID, 1);
      GlobalEventHandle::DoTransiformSkin();
    }
  }
}

// ---- chance

bool GM::IsRandomStatus(int value) { return engine::UniformInt(m_random, 1, 99) < value; }

}  // namespace trio
