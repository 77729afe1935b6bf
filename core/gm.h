// The player profile: diamonds, level and experience, the saved unfinished game, scores and
// records per game, colour-link level records, first-time flags, the installation date and
// the skins. Every change is written to the store at once and announced on the event hub
// where other screens react to it.
#pragma once

#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/event_list.h"
#include "core/stored_keys.h"
#include "core/stored_lists.h"
#include "platform/geometry.h"
#include "platform/time/clock.h"

namespace trio {

class GM {
 public:
  static constexpr int kMaxLv = 120;
  // Passed to SaveGame for a board position that must stay as stored.
  static constexpr float kKeepPos = -9999999.0f;

  // Created on first use with the start values; creation reads nothing from the store.
  static GM& GetInstance();
  // Forgets the instance (a fresh world in tests).
  static void ResetInstance();

  // Raised once for every level a gain of experience crosses (the level achievement counts
  // them). It outlives a re-created profile; ResetInstance empties it.
  static EventList<> LevelGainHandle;

  // The installation date first (stored when missing), then the profile values. Always true.
  bool Init();
  void InitEvent() {}
  // The games call it whenever a game restarts or is left; there is nothing to reset.
  void ResetToNewGame() {}

  // Properties: the fields alone, the store is not touched.
  int Diamond() const { return diamond; }
  void SetDiamond(int value) { diamond = value; }
  int Lv() const { return lv; }
  void SetLv(int value) { lv = value; }
  int Exp() const { return exp; }
  void SetExp(int value) { exp = value; }
  int ConsumeCount() const { return m_consumeCount; }
  void SetConsumeCount(int value) { m_consumeCount = value; }
  int GameId() const { return m_gameId; }
  void SetGameId(int value) { m_gameId = value; }
  int SkinID() const { return m_skinID; }
  void SetSkinID(int value) { m_skinID = value; }

  // ---- diamonds
  // Adds to the balance, stores it, announces the amount added; returns the new balance.
  int AddDiamond(int value, bool isPlayAni);
  // Spends without checking the balance: callers ask isFullGEM first.
  void ConsumeGEM(int value);
  bool isFullGEM(int value) const { return diamond >= value; }

  // ---- experience: true when at least one level was gained
  bool AddExp(int value);

  // ---- the saved game (one unfinished game of any of the three)
  bool isSavedGame() const;
  int GetSavedGameID() const;
  void SetSavedGameID(int value);
  std::string GetSavedGameMap() const;
  std::string GetSavedLife() const;
  engine::Vec2 GetSavedPos() const;
  // An empty text, or kKeepPos, leaves that stored value as it is.
  void SaveGame(std::string_view value, std::string_view life, float x, float y);

  // ---- scores per game (1 to 3); game 3 keeps checkpoint ids
  void SaveScore(int gameID, int score);
  int GetScore(int gameID);
  void SaveScoreRecord(int gameID, int score);
  int GetScoreRecord(int gameID);
  // Raises the highest checkpoint of colour-link level `LvID`; 0 unlocks a locked level.
  void SaveG003ScoreRecord(int LvID, int CheckPoint);
  // -1 while the level is locked.
  int GetG003ScoreRecord(int LvID);

  // ---- paid continues of the current game
  void ResetConsumeCount() { m_consumeCount = 0; }
  void AddConsumeCount() { ++m_consumeCount; }

  // ---- first-time flags
  bool isFirstGame() const;
  void SetFristGame();
  bool IsFirstFinishGame() const;
  // Counts finished games up to 10.
  void SetFirstFinishGame();
  bool isFirstShare() const;
  void ResetFirstShare(int value);

  // ---- installation date
  void SaveInstallTime();
  // True on the day of installation.
  bool IsNewUser();

  // ---- skins (ids 1 and 2; status 0 owned, 1 locked, 2 on trial)
  int GetLocalSkinID() const;
  void SetLocalSkinID(int id);
  // Position = skin id.
  std::vector<int> GetSkinData();
  void SetSkinData(int skinID, int status);
  // The trial start date of a skin; now when none is stored.
  engine::LocalDateTime GetSkinFreeTime(int skinID);
  void SetSkinFreeTime(int skinID, const engine::LocalDateTime& time);
  // Ends the trials whose time is up (run on each new day).
  void ResetSkinFreeTime();

  // A draw from 1 to 99 below `value`: 1 is never, 100 always.
  bool IsRandomStatus(int value);

 private:
  GM();
  void LoadLocalData();
  engine::LocalDateTime GetInstallTime();
  // The stored integers and lists, checked against what the rules let them hold.
  int ReadChecked(const StoredKey& key, StoredRange range) const;
  std::vector<int> ReadList(const StoredKey& key, const ListRules& rules);
  // Experience never exceeds the threshold of its level: at that point the level is left.
  static StoredRange ExpRange(int level);

  static std::unique_ptr<GM> g_intance;

  int diamond = 0;
  int lv = 1;
  int exp = 0;
  int m_consumeCount = 0;
  int m_gameId = 0;
  int m_skinID = 1;
  std::mt19937 m_random;
  // Damaged stored values, reported once per key. Reads from const operations report too.
  mutable StoredValueReport m_report;
};

}  // namespace trio
