#include "games/merge/m001.h"

#include "core/gm.h"
#include "core/stored_keys.h"
#include "core/stored_lists.h"
#include "platform/log/dev_log.h"
#include "platform/time/random_seed.h"
#include "platform/world.h"

namespace trio {

namespace {
constexpr int kGameId = 1;

engine::KeyValueStore& Store() { return *engine::World::Get().store; }
}  // namespace

M001* M001::m_instance = nullptr;

M001::M001() : rd(engine::RandomSeeds::Next()) { m_instance = this; }

M001::~M001() {
  if (m_instance == this) m_instance = nullptr;
}

M001* M001::GetInstance() { return m_instance; }

void M001::Start() {
  GM& gm = GM::GetInstance();
  m_score = gm.GetScore(kGameId);
  m_maxScore = gm.GetScoreRecord(kGameId);
  m_heartIndex = -1;
  ClearMap();
  if (gm.isSavedGame() && gm.GetSavedGameID() == kGameId) {
    const std::optional<Board> board = ParseMap(gm.GetSavedGameMap());
    const bool queueRead = LoadLocalLife();
    if (board && queueRead) {
      map = *board;
      // A game saved in the middle of a merge still has its emptied cells.
      SettleMap();
    } else {
      engine::DevLog::Write("M001: the saved game cannot be read (board \"" + gm.GetSavedGameMap() +
                            "\", queue \"" + gm.GetSavedLife() + "\"); a new game is dealt");
      DealNewGame();
    }
  } else {
    DealMap();
    FillLife(true);
  }
  SaveGame();
  gm.SetSavedGameID(kGameId);
}

void M001::StartNewGame() {
  GM& gm = GM::GetInstance();
  gm.SetSavedGameID(kGameId);
  m_score = 0;
  m_heartIndex = -1;
  m_maxScore = gm.GetScoreRecord(kGameId);
  ClearMap();
  DealMap();
  FillLife(true);
  SaveGame();
  DoRefreshHandle();
}

void M001::LoadMapData() {
  GM& gm = GM::GetInstance();
  ClearMap();
  if (gm.isSavedGame() && gm.GetSavedGameID() == kGameId) {
    if (const std::optional<Board> board = ParseMap(gm.GetSavedGameMap())) {
      map = *board;
      SettleMap();
      return;
    }
    engine::DevLog::Write("M001: the saved board \"" + gm.GetSavedGameMap() +
                          "\" cannot be read; a new board is dealt");
  }
  DealMap();
}

void M001::LoadBlood() {
  GM& gm = GM::GetInstance();
  if (gm.isSavedGame() && gm.GetSavedGameID() == kGameId) {
    if (LoadLocalLife()) return;
    engine::DevLog::Write("M001: the saved queue \"" + gm.GetSavedLife() +
                          "\" cannot be read; a new queue is dealt");
  }
  FillLife(true);
}

void M001::DealNewGame() {
  m_score = 0;
  m_heartIndex = -1;
  ClearMap();
  DealMap();
  FillLife(true);
}

void M001::ClearMap() { map = Board{}; }

void M001::DealMap() {
  if (ReadInt(Store(), StoredKeys::GuideGame0102) == 0) {
    for (int i = 0; i < kCellCount; ++i) setNumber(i, kTutorialBoard[static_cast<size_t>(i)]);
    return;
  }
  rd.seed(engine::RandomSeeds::Next());
  ClearMap();
  // Each cell has at most two filled neighbours (left and below), so at most two of the five
  // numbers can complete a group and the redraw always ends.
  for (int i = 0; i < kCellCount; ++i) {
    do {
      setNumber(i, RandomCell());
    } while (GetDeletList(i).size() >= kMinGroup);
  }
}

void M001::SaveGame() {
  GM& gm = GM::GetInstance();
  gm.SaveGame(MapText(), LifeText(), GM::kKeepPos, GM::kKeepPos);
  gm.SaveScore(kGameId, m_score);
}

std::string M001::MapText() const {
  std::array<int32_t, kCellCount> cells{};
  for (int i = 0; i < kCellCount; ++i) cells[static_cast<size_t>(i)] = GetNumber(i);
  return JoinIntList(cells);
}

std::string M001::LifeText() const {
  std::array<int32_t, kSlotCount> slots{};
  for (size_t i = 0; i < slots.size(); ++i) slots[i] = bloodList[i];
  return JoinIntList(slots);
}

std::optional<M001::Board> M001::ParseMap(std::string_view text) {
  const std::optional<std::vector<int32_t>> values = ParseIntList(text);
  if (!values || values->size() != static_cast<size_t>(kCellCount)) return std::nullopt;
  Board board{};
  for (int i = 0; i < kCellCount; ++i) {
    const int32_t v = (*values)[static_cast<size_t>(i)];
    if (v < 0) return std::nullopt;
    board[static_cast<size_t>(GetRow(i))][static_cast<size_t>(GetCol(i))] = v;
  }
  return board;
}

}  // namespace trio
