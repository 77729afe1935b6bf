/*
 * Starts, deals and saves the number-merge game, whose state is the board in map and the queue in
 * bloodList. Start resumes a saved game only when both texts can be read, while LoadMapData and
 * LoadBlood each decide for their own half. Start and StartNewGame save their result, so the
 * stored game matches what the screen is built from.
 */
#include "games/merge/m001.h"

#include "core/gm.h"
#include "core/stored_keys.h"
#include "core/stored_lists.h"
#include "platform/time/random_seed.h"

namespace trio {

namespace {
constexpr int kGameId = 1;
}  // namespace

M001* M001::m_instance = nullptr;

M001::M001() : rd(engine::RandomSeeds::Next()) { m_instance = this; }

M001::~M001() {
  // A newer model may already have registered itself, and its entry must survive the end of the
  // older one.
  if (m_instance == this) m_instance = nullptr;
}

M001* M001::GetInstance() { return m_instance; }

void M001::Start() {
  GM& gm = GM::GetInstance();
  m_score = ReadScore();
  m_maxScore = ReadMaxScore();
  m_heartIndex = -1;
  ClearMap();
  if (gm.isSavedGame() && gm.GetSavedGameID() == kGameId) {
    const std::optional<Board> board = ReadSavedMap();
    const std::optional<Queue> queue = ReadSavedLife();
    if (board && queue) {
      map = *board;
      bloodList = *queue;
      CompleteMove();
    } else {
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
  // A slot still waiting here belongs to the old queue and would make the screen build a tile for
  // it.
  m_newLifeSlot = -1;
  m_maxScore = ReadMaxScore();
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
    if (const std::optional<Board> board = ReadSavedMap("a new board is dealt")) {
      map = *board;
      SettleMap();
      return;
    }
  }
  DealMap();
}

void M001::LoadBlood() {
  GM& gm = GM::GetInstance();
  if (gm.isSavedGame() && gm.GetSavedGameID() == kGameId) {
    if (const std::optional<Queue> queue = ReadSavedLife("a new queue is dealt")) {
      bloodList = *queue;
      return;
    }
  }
  FillLife(true);
}

std::optional<M001::Board> M001::ReadSavedMap(std::string_view outcome) {
  const std::string text = GM::GetInstance().GetSavedGameMap();
  std::optional<Board> board = ParseMap(text);
  if (!board) ReportStored(StoredKeys::OldGame.name(), text, outcome);
  return board;
}

std::optional<M001::Queue> M001::ReadSavedLife(std::string_view outcome) {
  const std::string text = GM::GetInstance().GetSavedLife();
  std::optional<Queue> queue = ParseLife(text);
  if (!queue) ReportStored(StoredKeys::OldLife.name(), text, outcome);
  return queue;
}

// Start has already read the score that went with the unusable save, so it is reset along with the
// board.
void M001::DealNewGame() {
  m_score = 0;
  m_heartIndex = -1;
  ClearMap();
  DealMap();
  FillLife(true);
}

void M001::ClearMap() { map = Board{}; }

void M001::DealMap() {
  if (!IsGuideDone()) {
    for (int i = 0; i < kCellCount; ++i) setNumber(i, kTutorialBoard[static_cast<size_t>(i)]);
    return;
  }
  rd.seed(engine::RandomSeeds::Next());
  ClearMap();
  // Each cell has at most two filled neighbours (left and below), so at most two of the five
  // numbers can complete a group and the redraw always ends.
  for (int i = 0; i < kCellCount; ++i) {
    // Only the group around cell i needs testing, because any group this draw completes contains
    // i. With 2, 2 in cells 0 and 1, a 2 in cell 2 makes three and is drawn again. Cells not yet
    // dealt must be 0, hence the clearing above.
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

// Cells are written in index order, so row 1, column 3 becomes entry 8.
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

}  // namespace trio
