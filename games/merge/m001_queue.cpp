// The number queue: five slots, slot 0 placed next, 0 for an empty slot.
#include <cstdint>

#include "core/configs.h"
#include "core/gm.h"
#include "core/stored_lists.h"
#include "games/merge/m001.h"
#include "platform/time/uniform_int.h"

namespace trio {

int M001::AddLife() {
  for (size_t slot = 0; slot < bloodList.size(); ++slot) {
    if (bloodList[slot] != 0) continue;
    bloodList[slot] = RandomNonZeroBlood();
    return static_cast<int>(slot);
  }
  return -1;
}

int M001::GetBlood() {
  const int next = bloodList[0];
  if (next == 0 && IsGameOver()) return 0;
  for (size_t slot = 0; slot + 1 < bloodList.size(); ++slot) bloodList[slot] = bloodList[slot + 1];
  bloodList.back() = 0;
  return next;
}

bool M001::IsGameOver() const {
  for (const int value : bloodList)
    if (value != 0) return false;
  return true;
}

void M001::InitBlood() { bloodList.fill(0); }

void M001::FillLife(bool isNewGame) {
  InitBlood();
  for (int& slot : bloodList) slot = isNewGame ? 1 : RandomNonZeroBlood();
  SaveGame();
}

bool M001::LoadLocalLife() {
  InitBlood();
  const std::optional<std::vector<int32_t>> values = ParseIntList(GM::GetInstance().GetSavedLife());
  // A saved game always stores all five slots, so an empty text is no queue either.
  if (!values || values->empty()) return false;
  for (size_t slot = 0; slot < bloodList.size() && slot < values->size(); ++slot)
    bloodList[slot] = (*values)[slot];
  return true;
}

int M001::RandomBlood() {
  int64_t total = 0;
  for (const TLife& life : Configs::TLifes) total += life.Percent > 0 ? life.Percent : 0;
  if (total <= 0) return Configs::TLifes.empty() ? 1 : 0;
  const int64_t r = engine::UniformInt<int64_t>(rd, 1, total);
  int64_t running = 0;
  for (const TLife& life : Configs::TLifes) {
    running += life.Percent > 0 ? life.Percent : 0;
    if (running >= r) return life.Number;
  }
  return 0;
}

int M001::RandomNonZeroBlood() {
  // Without a row that can give a non-zero number the redraw would never end.
  bool drawable = false;
  for (const TLife& life : Configs::TLifes) drawable = drawable || (life.Percent > 0 && life.Number != 0);
  if (!drawable) return 1;
  for (;;) {
    if (const int number = RandomBlood(); number != 0) return number;
  }
}

}  // namespace trio
