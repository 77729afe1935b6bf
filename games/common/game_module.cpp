/*
 * Owns the game modules in one map by id; a pointer from Find holds until Clear or another
 * Register with that id.
 */
#include "games/common/game_module.h"

#include <map>

namespace trio {

namespace {

std::map<int, std::unique_ptr<GameModule>>& Modules() {
  // Built on first use, so registration may come early.
  static std::map<int, std::unique_ptr<GameModule>> modules;
  return modules;
}

}  // namespace

void GameModules::Register(std::unique_ptr<GameModule> module) {
  if (!module) return;
  const int id = module->Id();
  Modules()[id] = std::move(module);
}

GameModule* GameModules::Find(int id) {
  auto found = Modules().find(id);
  return found == Modules().end() ? nullptr : found->second.get();
}

void GameModules::Clear() { Modules().clear(); }

}  // namespace trio
