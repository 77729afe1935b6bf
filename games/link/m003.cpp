/*
 * Answers questions about levels and their checkpoints from two configuration tables and passes
 * the launch of a checkpoint on as a page event. Start has to run first, since the table pointers
 * are null until LoadConfig sets them; the queries then count nothing. Progress is copied from GM
 * into m_lv_score, so a later change there shows only after another LoadScore.
 */
#include "games/link/m003.h"

#include "core/configs.h"
#include "core/global_event_handle.h"
#include "core/gm.h"
#include "platform/log/dev_log.h"

namespace trio {

M003* M003::g_instance = nullptr;

M003::M003() { g_instance = this; }

M003::~M003() {
  // A newer catalogue may already have taken the place, and then it must stay registered.
  if (g_instance == this) g_instance = nullptr;
}

M003* M003::GetInstance() { return g_instance; }

void M003::Start() {
  // Comes before LoadScore so that the scores read there already include the first level's record.
  GM::GetInstance().SaveG003ScoreRecord(kFirstLv, 0);
  LoadConfig();
  LoadScore();
}

void M003::LoadConfig() {
  m_config_G003 = &Configs::TG003;
  m_config_G00301 = &Configs::TG00301;
}

void M003::LoadScore() {
  m_lv_score.clear();
  if (!m_config_G003) return;
  GM& gm = GM::GetInstance();
  for (const TG003& lv : *m_config_G003) m_lv_score[std::to_string(lv.ID)] = gm.GetG003ScoreRecord(lv.ID);
}

std::vector<std::string> M003::GetcheckPointByLv(int lv) const {
  std::vector<std::string> keys;
  if (!m_config_G00301) return keys;
  const std::vector<std::string>& all = m_config_G00301->keys();
  size_t i = 0;
  for (const TG00301& checkPoint : *m_config_G00301) {
    if (checkPoint.G003 == lv) keys.push_back(all[i]);
    // Counts skipped checkpoints too, so that `i` stays in step with the key list.
    ++i;
  }
  return keys;
}

int M003::GetCheckPointCount(int lv) const {
  if (lv == 0) return m_config_G00301 ? static_cast<int>(m_config_G00301->size()) : 0;
  return static_cast<int>(GetcheckPointByLv(lv).size());
}

int M003::GetLvCount() const { return m_config_G003 ? static_cast<int>(m_config_G003->size()) : 0; }

bool M003::StartNewGame(std::string_view idx) {
  const TG00301* checkPoint = m_config_G00301 ? m_config_G00301->Find(idx) : nullptr;
  if (!checkPoint) {
    engine::DevLog::Write("Colour-link checkpoint \"" + std::string(idx) + "\" is missing; not opened");
    return false;
  }
  GlobalEventHandle::EmitClickPageButtonHandle("Game03", checkPoint->ID);
  return true;
}

void M003::UnlockLv(int lv) { GM::GetInstance().SaveG003ScoreRecord(lv, 0); }

int M003::GetGameBoxHeight(int lv) const {
  return GetCheckPointCount(lv) / CHECK_POINT_ROW * CHECK_POINT_CELL_HEIGHT;
}

int M003::GetGameBoxHeightEx(int lv) const {
  const int n = GetCheckPointCount(lv);
  // One row more than the checkpoints need: 8 give 3 rows and a height of 450, 10 give 4 rows and
  // 600.
  const int rows = n % CHECK_POINT_ROW == 0 ? n / CHECK_POINT_ROW + 1 : n / CHECK_POINT_ROW + 2;
  return rows * CHECK_POINT_CELL_HEIGHT;
}

int M003::GetLvBoxHeight() const { return GetLvCount() * LV_CELL_HEIGHT; }

}  // namespace trio
