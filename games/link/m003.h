// The colour-link level catalogue: the levels and their checkpoints from the two tables, the
// player's progress per level, the launch of a checkpoint, and the heights of the level
// select's two scrolling boxes.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/config_records.h"
#include "core/config_table.h"

namespace trio {

class G00300;
class G00305;

class M003 {
 public:
  static constexpr int CHECK_POINT_ROW = 4;
  static constexpr int CHECK_POINT_CELL_WIDTH = 150;
  static constexpr int CHECK_POINT_CELL_HEIGHT = 150;
  static constexpr int LV_CELL_HEIGHT = 150;
  static constexpr int kFirstLv = 301;

  // The catalogue registers itself as the single instance while it lives.
  M003();
  ~M003();
  M003(const M003&) = delete;
  M003& operator=(const M003&) = delete;
  // nullptr while no level select holds a catalogue.
  static M003* GetInstance();

  // The start of the level select: the first level unlocked, the tables, the records.
  void Start();

  void LoadConfig();
  void LoadScore();
  // Key texts of the checkpoints of level `lv`, in table order.
  std::vector<std::string> GetcheckPointByLv(int lv) const;
  // Every checkpoint when `lv` is 0.
  int GetCheckPointCount(int lv) const;
  int GetLvCount() const;
  // Opens the board on checkpoint `idx` (a key text); false when there is no such checkpoint.
  bool StartNewGame(std::string_view idx);
  void UnlockLv(int lv);

  static int GetRow(int index) { return index / CHECK_POINT_ROW; }
  static int GetCol(int index) { return index % CHECK_POINT_ROW; }
  int GetGameBoxHeight(int lv) const;
  int GetGameBoxHeightEx(int lv) const;
  int GetLvBoxHeight() const;

  std::function<void(G00300*)> DoClickCheckPointHandler;
  std::function<void(G00305*)> DoClickLvHandler;
  std::map<std::string, int, std::less<>> m_lv_score;
  const ConfigTable<TG003>* m_config_G003 = nullptr;
  const ConfigTable<TG00301>* m_config_G00301 = nullptr;

 private:
  static M003* g_instance;
};

}  // namespace trio
