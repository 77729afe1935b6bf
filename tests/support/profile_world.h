// A fresh world for the profile and the record stores: an in-memory store, a clock set to
// 2026-12-23 10:00, empty hub lists, no instances, and tables that each test fills itself.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "core/configs.h"
#include "app/game_services.h"
#include "core/global_event_handle.h"
#include "core/gm.h"
#include "platform/log/dev_log.h"
#include "platform/store/memory_store.h"
#include "platform/time/set_clock.h"
#include "platform/world.h"
#include "services/achive_data.h"
#include "services/task_data.h"

namespace trio::testing {

// Gives each test its own store and clock and empties the global services, tables and log both
// before and after it. The Put helpers fill the static Configs tables, which outlive a fixture, so
// the reset at both ends keeps one test's rows from reaching the next.
class ProfileWorld : public ::testing::Test {
 protected:
  static constexpr engine::LocalDateTime kToday{2026, 12, 23, 10, 0, 0};

  ProfileWorld() {
    world_.store = std::make_unique<engine::MemoryStore>();
    auto clock = std::make_unique<engine::SetClock>(kToday);
    // Kept before the clock moves into world_, so that SetNow() can reach it. It is valid as long
    // as world_ holds that clock.
    clock_ = clock.get();
    world_.clock = std::move(clock);
    ResetAll();
  }
  // The body runs before the members are destroyed, so the store and the clock still exist during
  // the reset.
  ~ProfileWorld() override { ResetAll(); }

  static void ResetAll() {
    ResetGameServices();
    Configs::Clear();
    engine::DevLog::ClearRecent();
  }

  engine::KeyValueStore& store() { return *world_.store; }
  // The default tells an absent key from one stored as an empty string.
  std::string Stored(std::string_view key) { return store().GetString(key, "<missing>"); }
  void SetNow(const engine::LocalDateTime& t) { clock_->Set(t); }

  // Developer log lines that mention `text`.
  static size_t LogLinesWith(std::string_view text) {
    const auto& lines = engine::DevLog::Recent();
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find(text) != std::string::npos;
    }));
  }

  // Rows are keyed by the id as text, so id 3 is found under "3", and a repeated id uses the same
  // key.
  static void PutAchive(int id, int type, int next, int value, int item = 10) {
    Configs::TAchives.Put(std::to_string(id), TAchive{id, type, next, value, item, "", ""});
  }
  static void PutTask(int id, int value, int item = 10) {
    Configs::TTasks.Put(std::to_string(id), TTask{id, value, item, ""});
  }
  static void PutPlayer(int id, int exp, int item = 5) {
    Configs::TPlayers.Put(std::to_string(id), TPlayer{id, exp, item});
  }

  engine::World world_;
  engine::SetClock* clock_ = nullptr;
};

}  // namespace trio::testing
