#include "games/link/link_symbols.h"

#include "core/stored_keys.h"
#include "platform/world.h"

namespace trio {

namespace {

// Letters that no other letter of the list resembles at a glance (no I beside L, no O beside D).
constexpr const char* kLetters = "ABCEFHKMPSX";
constexpr int kLetterCount = 11;

StoredValueReport& Report() {
  static StoredValueReport report;
  return report;
}

}  // namespace

bool LinkSymbols::IsOn() {
  return ReadIntInRange(*engine::World::Get().store, StoredKeys::LinkSymbols, {0, 1}, Report()) == 1;
}

void LinkSymbols::SetOn(bool on) {
  WriteInt(*engine::World::Get().store, StoredKeys::LinkSymbols, on ? 1 : 0);
}

std::string LinkSymbols::Letter(int color) {
  if (color < 1 || color > kLetterCount) return {};
  return std::string(1, kLetters[color - 1]);
}

}  // namespace trio
