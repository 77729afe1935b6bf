/*
 * Holds the state of a column-drop game from setup to restart, with the weighted draw of the next
 * number and the bounds-checked cell access that the moves and merges build on. Start resumes or
 * prepares a game, while StartNewGame always empties the board and then tells its listeners. A
 * drawn number passes from RandomBlood through the filter in NextNumber into the slot that AddLife
 * fills and GetBlood reads. The guide flag has to be read before that slot is filled, since it
 * decides between the fixed number and a draw.
 */
#include "games/drop/m002.h"

#include "core/configs.h"
#include "core/gm.h"
#include "core/stored_keys.h"
#include "platform/log/dev_log.h"
#include "platform/time/random_seed.h"
#include "platform/time/uniform_int.h"
#include "platform/world.h"

namespace trio {

namespace {

engine::KeyValueStore& Store() { return *engine::World::Get().store; }
}  // namespace

M002* M002::g_instance = nullptr;

M002::M002() : rd(engine::RandomSeeds::Next()) { g_instance = this; }

M002::~M002() {
  // A model destroyed after its successor was built must not unregister the successor.
  if (g_instance == this) g_instance = nullptr;
}

M002* M002::GetInstance() { return g_instance; }

void M002::Start() {
  // Read before LoadMapData, which resumes nothing while the guide is unfinished.
  m_isFinishGuide = ReadGuideFlag();
  // A resumed game comes back with its board, next number and score only.
  isPlaying = m_isStart = m_isPuase = m_isGameOver = false;
  m_coinIndex = -1;
  LoadMapData();
  SaveGame();
  GM::GetInstance().SetSavedGameID(kGameId);
}

void M002::StartNewGame() {
  GM& gm = GM::GetInstance();
  gm.SetSavedGameID(kGameId);
  gm.ResetToNewGame();
  m_isGameOver = false;
  m_isStart = false;
  m_isPuase = false;
  m_coinIndex = -1;
  m_score = 0;
  m_isFinishGuide = ReadGuideFlag();
  m_maxScore = ReadRecord(m_score);
  ClearMap();
  PrepareNewGame();
  FillLife();
  SaveGame();
  // Comes last, so listeners find the new board, score and next number in place.
  DoRefreshHandle();
}

void M002::PrepareNewGame() {
  rd.seed(engine::RandomSeeds::Next());
  GM::GetInstance().SaveGame("", "", 0, 0);
}

void M002::ClearMap() {
  for (auto& row : map) row.fill(0);
}

void M002::FinishGuide() {
  m_isFinishGuide = true;
  WriteInt(Store(), StoredKeys::GuideGame02, 1);
}

// ---- the next number

int M002::RandomBlood() {
  long long total = 0;
  for (const TLife& life : Configs::TLifes2) total += life.Percent > 0 ? life.Percent : 0;
  if (total <= 0) return 0;
  // With weights 50, 30 and 20 the total is 100; a draw of 65 passes the first running sum, 50,
  // and stops at the second, 80. Entries with a weight of zero or less are never picked.
  const long long r = engine::UniformInt<long long>(rd, 1, total);
  long long running = 0;
  for (const TLife& life : Configs::TLifes2) {
    running += life.Percent > 0 ? life.Percent : 0;
    if (running >= r) return life.Number;
  }
  return 0;
}

int M002::NextNumber() {
  if (!m_isFinishGuide) return kGuideNumber;
  // Redrawing only ends if some weighted entry can give a number; without one the smallest
  // number keeps the game playable.
  bool drawable = false;
  for (const TLife& life : Configs::TLifes2)
    drawable = drawable || (life.Percent > 0 && IsBoardNumber(life.Number));
  if (!drawable) {
    engine::DevLog::Write("M002: the table Config/Life2 gives no number; the next number is 2");
    return kGuideNumber;
  }
  // Drawing again instead of substituting a number keeps the relative weights of the usable
  // entries.
  for (;;) {
    const int number = RandomBlood();
    if (IsBoardNumber(number)) return number;
  }
}

int M002::AddLife() {
  if (bloodList.size() < kSlotCount) InitBlood();
  bloodList[kNextSlot] = NextNumber();
  return kNextSlot;
}

int M002::GetBlood() const { return bloodList.size() > kNextSlot ? bloodList[kNextSlot] : 0; }

void M002::InitBlood() { bloodList.assign(kSlotCount, 0); }

void M002::FillLife() {
  InitBlood();
  AddLife();
}

// ---- cells

int M002::GetNumber(int row, int col) const {
  if (row < 0 || row >= CONSTANT_MAP_ROW || col < 0 || col >= CONSTANT_MAP_COL) return 0;
  return map[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

int M002::GetNumber(int index) const { return IsIndex(index) ? GetNumber(GetRow(index), GetCol(index)) : 0; }

void M002::setNumber(int row, int col, int value) {
  if (row < 0 || row >= CONSTANT_MAP_ROW || col < 0 || col >= CONSTANT_MAP_COL) return;
  map[static_cast<size_t>(row)][static_cast<size_t>(col)] = value;
}

void M002::setNumber(int index, int value) {
  if (IsIndex(index)) setNumber(GetRow(index), GetCol(index), value);
}

void M002::AddNumber(int row, int col, int value) {
  // Summed in 64 bits because two cells of 1 << 30 would already overflow an int; the result is
  // then held between 0 and kMaxNumber.
  const long long sum = static_cast<long long>(GetNumber(row, col)) + value;
  setNumber(row, col, sum < 0 ? 0 : sum > kMaxNumber ? kMaxNumber : static_cast<int>(sum));
}

void M002::AddNumber(int index, int value) {
  if (IsIndex(index)) AddNumber(GetRow(index), GetCol(index), value);
}

int M002::GetMapMaxNumber() const {
  // An empty board therefore reports 1, not 0.
  int best = 1;
  for (const auto& row : map)
    for (int value : row) best = value > best ? value : best;
  return best;
}

bool M002::IsBoardNumber(int value) {
  // A power of two shares no bit with the number below it: 8 & 7 is 0, while 6 & 5 is 4.
  return value >= 2 && value <= kMaxNumber && (value & (value - 1)) == 0;
}

}  // namespace trio
