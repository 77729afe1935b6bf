// The saved forms of the game: the 35 cells in index order and the five next-number slots,
// each a list of decimal integers joined by ",".
#include "core/gm.h"
#include "core/stored_lists.h"
#include "games/drop/m002.h"

namespace trio {

std::string M002::MapText() const {
  std::vector<int32_t> cells;
  cells.reserve(kCellCount);
  for (const auto& row : map) cells.insert(cells.end(), row.begin(), row.end());
  return JoinIntList(cells);
}

std::string M002::LifeText() const { return JoinIntList(bloodList); }

void M002::SaveGame() {
  GM& gm = GM::GetInstance();
  gm.SaveGame(MapText(), LifeText(), GM::kKeepPos, GM::kKeepPos);
  gm.SaveScore(kGameId, m_score);
}

bool M002::LoadLocalData() {
  const std::optional<std::vector<int32_t>> cells = ParseIntList(GM::GetInstance().GetSavedGameMap());
  if (!cells || cells->size() != static_cast<size_t>(kCellCount)) return false;
  for (int32_t value : *cells)
    if (value != 0 && !IsBoardNumber(value)) return false;
  for (int i = 0; i < kCellCount; ++i) setNumber(i, (*cells)[static_cast<size_t>(i)]);
  return true;
}

bool M002::LoadLocalLife() {
  const std::optional<std::vector<int32_t>> items = ParseIntList(GM::GetInstance().GetSavedLife());
  // A shot carries the next number, so slots without one are no game to resume; the other
  // slots are never used.
  if (!items || items->size() <= static_cast<size_t>(kNextSlot) || !IsNextNumber((*items)[kNextSlot]))
    return false;
  for (size_t i = 0; i < items->size() && i < static_cast<size_t>(kSlotCount); ++i)
    if (i != static_cast<size_t>(kNextSlot) && (*items)[i] != 0) return false;
  InitBlood();
  for (size_t i = 0; i < items->size() && i < bloodList.size(); ++i) bloodList[i] = (*items)[i];
  return true;
}

}  // namespace trio
