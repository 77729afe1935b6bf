// The ten configuration tables, loaded once at start-up from the JSON resources under
// "Config/" and read by everyone afterwards.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/config_records.h"
#include "core/config_table.h"
#include "platform/resources/resources.h"

namespace trio {

struct ConfigLoadResult {
  bool ok = false;
  std::string error;  // one line naming the resource and the reason
};

class Configs {
 public:
  static ConfigTable<TPlayer> TPlayers;
  static ConfigTable<TLife> TLifes, TLifes2;
  static ConfigTable<TAchive> TAchives;
  static ConfigTable<TTask> TTasks;
  static ConfigTable<TActivity> TActivitys;
  static ConfigTable<TSound> TSounds;
  static ConfigTable<TLanguage> TLanguages;
  // Qualified, as the members take the names of their record types.
  static ConfigTable<trio::TG003> TG003;
  static ConfigTable<trio::TG00301> TG00301;

  // Loads every table through the current world's resources.
  static ConfigLoadResult LoadConfig();
  // Loads every table in the fixed order; the first failure stops the load and is reported.
  static ConfigLoadResult LoadConfig(const engine::Resources& resources);
  static void Clear();

 private:
  // The records of one resource's text; nullopt with `error` (without the resource name) set.
  template <class T>
  static std::optional<std::vector<T>> GetJsonArray(std::string_view text, std::string& error);
  template <class T>
  static bool LoadTable(const engine::Resources& resources, std::string_view path, ConfigTable<T>& table,
                        std::string& error);

  static bool LoadPlayers(const engine::Resources& r, std::string& error);
  static bool LoadLifes(const engine::Resources& r, std::string& error);
  static bool LoadLifes2(const engine::Resources& r, std::string& error);
  static bool LoadAchives(const engine::Resources& r, std::string& error);
  static bool LoadTasks(const engine::Resources& r, std::string& error);
  static bool LoadActivity(const engine::Resources& r, std::string& error);
  static bool LoadSound(const engine::Resources& r, std::string& error);
  static bool LoadLanguage(const engine::Resources& r, std::string& error);
  static bool LoadG003(const engine::Resources& r, std::string& error);
  static bool LoadG00301(const engine::Resources& r, std::string& error);
};

}  // namespace trio
