// A saved column-drop game comes from a file anyone can edit. Whatever its board, slot and score
// texts hold (one a line in the input), a start leaves a game the rules can reach: cells empty
// or powers of two, columns packed against the top row, no merge left, a score the merges add
// up to and a next number to shoot.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "app/game_services.h"
#include "core/configs.h"
#include "core/gm.h"
#include "games/drop/m002.h"
#include "platform/store/memory_store.h"
#include "platform/time/set_clock.h"
#include "platform/world.h"
#include "services/achive_data.h"
#include "services/task_data.h"

namespace {

std::string_view NextLine(std::string_view& input) {
  const size_t end = input.find('\n');
  const std::string_view line = input.substr(0, end);
  input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
  return line;
}

bool Reachable(const trio::M002& model) {
  for (int col = 0; col < trio::M002::CONSTANT_MAP_COL; ++col) {
    bool gap = false;
    for (int row = trio::M002::kTopRow; row >= 0; --row) {
      const int number = model.GetNumber(row, col);
      if (number == 0) {
        gap = true;
        continue;
      }
      if (gap || number < 2 || (number & (number - 1)) != 0) return false;
      if (model.GetMergeGroup(trio::M002::GetIndex(row, col)).size() > 1) return false;
    }
  }
  return model.m_score >= 0 && model.m_score % 10 == 0 && model.m_maxScore >= model.m_score &&
         model.GetBlood() >= 2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  engine::World world;
  world.store = std::make_unique<engine::MemoryStore>();
  world.clock = std::make_unique<engine::SetClock>(engine::LocalDateTime{2026, 12, 23, 10, 0, 0});
  trio::ResetGameServices();
  trio::Configs::Clear();
  trio::Configs::TLifes2.Put("1", trio::TLife{1, 4, 1});
  engine::KeyValueStore& store = *world.store;
  store.SetInt("LocalData_GameId", 2);
  store.SetInt("LocalData_guide_game02", 1);
  store.SetString("LocalData_OldGame", NextLine(input));
  store.SetString("LocalData_OldLife", NextLine(input));
  store.SetString("LocalData_OldScore", NextLine(input));
  trio::GM::GetInstance().Init();
  trio::AchiveData::GetInstance().Initialize();
  trio::TaskData::GetInstance().Initialize();
  {
    trio::M002 model;
    model.Start();
    if (!Reachable(model)) std::abort();
  }
  trio::ResetGameServices();
  return 0;
}
